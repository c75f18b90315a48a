/*
 * A button press or a DoSpin call starts a coroutine that turns the graphics a full circle over
 * several frames and leaves them at zero rotation.
 */
#include "weapons/WeaponSpinner.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik {

namespace {
constexpr float kFullTurn = 360.0f;
}

void WeaponSpinner::OnCopied(engine::CopyMap& map) {
    map.Remap(GraphicsTransform);
    // The copy has no spin routine of its own running, so a copied true would block its button for
    // good.
    isSpinning = false;
}

void WeaponSpinner::OnButton1Down() {
    if (SpinOnButton1 && !isSpinning && GraphicsTransform) StartCoroutine(SpinGunRoutine());
    GrabbableEvents::OnButton1Down();
}

void WeaponSpinner::DoSpin() {
    if (!graphics.Check(GraphicsTransform != nullptr, *this)) return;
    StartCoroutine(SpinGunRoutine());
}

engine::Routine WeaponSpinner::SpinGunRoutine() {
    isSpinning = true;
    float total = 0.0f;
    if (engine::Transform* g = GraphicsTransform.get()) g->SetLocalEulerAngles(engine::Vector3(0.0f));
    // Before the first grab there is no hand to follow: the spin goes forwards.
    float direction = 1.0f;
    if (Grabber* hand = thisGrabber.get(); hand && input)
        direction = input->GetControllerAngularVelocity(hand->HandSide).x < 0.0f ? -1.0f : 1.0f;
    while (total < kFullTurn) {
        // The last step is cut to what remains, so the turn totals exactly 360 degrees. At 720
        // degrees per second and 72 frames per second, a step is 10 degrees and the spin takes 36
        // frames.
        float step = std::min(SpinSpeed * engine::Time::deltaTime(), kFullTurn - total);
        if (engine::Transform* g = GraphicsTransform.get())
            g->Rotate(engine::Vector3(1, 0, 0), direction * step, engine::Space::Self);
        total += step;
        co_await engine::WaitForEndOfFrame();
    }
    if (engine::Transform* g = GraphicsTransform.get()) g->SetLocalEulerAngles(engine::Vector3(0.0f));
    isSpinning = false;
}

}  // namespace Torvik
