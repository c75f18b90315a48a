/*
 * Update reads the hinge's local y angle, calls OnHingeChange when it differs from the last frame
 * and, when snapping, OnSnapChange when the rounded step differs. The last values start at 0, so a
 * hinge that starts at another angle reports it on its first frame. The two virtual handlers raise
 * the events themselves, so an override must call the base to keep the listeners informed.
 */
#include "controls/HingeHelper.h"

#include <cmath>

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"

namespace Torvik {

using engine::Vector3;

void HingeHelper::Start() {
    hingeBody = GetComponent<engine::Rigidbody>();
}

void HingeHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(SnapGraphics);
    map.Remap(LabelToUpdate);
    lastHingeAngle = lastSnapAngle = 0.0f;
}

float HingeHelper::SnappedAngle(float angle) {
    // When the guard rejects the step size, the dial reads as step 0 instead of dividing by it.
    if (!stepGuard.Check(SnapDegrees, *this, "the hinge's SnapDegrees")) return 0.0f;
    // With steps of 5, 12.4 gives 10 and 17.5 gives 20; a tie goes to the even step, so 12.5 gives
    // 10.
    float s = engine::RoundHalfToEven(angle / SnapDegrees) * SnapDegrees;
    // 358 rounds to 360, which is the same position as 0; folding it avoids a second click as the
    // dial crosses the top.
    return s == 360.0f ? 0.0f : s;
}

void HingeHelper::Update() {
    float a = transform().localEulerAngles().y;
    if (a == 360.0f) a = 0.0f;
    if (a != lastHingeAngle) OnHingeChange(a);
    lastHingeAngle = a;

    float s = SnappedAngle(a);
    if (SnapToDegrees) {
        if (s != lastSnapAngle) OnSnapChange(s);
        lastSnapAngle = s;
    }
    if (engine::Text* label = LabelToUpdate.get()) label->text = engine::FormatN0(SnapToDegrees ? s : a);
}

void HingeHelper::OnHingeChange(float angle) {
    onHingeChange.Invoke(angle);
}

void HingeHelper::OnSnapChange(float angle) {
    if (engine::Transform* graphics = SnapGraphics.get()) {
        Vector3 e = graphics->localEulerAngles();
        graphics->SetLocalEulerAngles(Vector3(e.x, angle, e.z));
    }
    if (SnapSound)
        VRUtils::Instance().PlaySpatialClipAt(SnapSound, transform().position(), 1.0f, 1.0f, RandomizePitch);
    // The tick goes to the hand that grabbed the dial; without one there is none.
    Grabbable* g = grab.get();
    Grabber* hand = thisGrabber.get();
    if (g && g->BeingHeld && SnapHaptics > 0.0f && hand)
        if (InputBridge* bridge = input.get())
            bridge->VibrateController(0.5f, SnapHaptics, 0.01f, hand->HandSide);
    onHingeSnapChange.Invoke(angle);
}

void HingeHelper::OnRelease() {
    if (engine::Rigidbody* body = hingeBody.get()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
    GrabbableEvents::OnRelease();
}

}  // namespace Torvik
