/*
 * Drives the demonstration scene from lists of weak references to shots, ammunition, loose items
 * and spinning cubes. Start records item poses and finds the cubes; Update keeps the cubes
 * turning, and the remaining operations run when scene events call them. An object may vanish
 * between calls, so references are checked before use.
 */
#include "input/DemoScript.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableRingHelper.h"
#include "grab/Grabber.h"
#include "grab/RingHelper.h"
#include "input/VRUtils.h"
#include "weapons/ProjectileLauncher.h"

namespace Torvik {
namespace {
using engine::Vector3;

// Ammunition handed out beyond this many: the oldest, if it lies loose, goes.
constexpr int kMostAmmo = 4;

struct Cube {
    const char* name;
    Vector3 spin;  // radians per second
};
constexpr float kSpin = 0.2f;
// The fourth cube turns about all three axes at once, so its total speed is 0.2 times the root of
// 3, about 0.35 radians per second.
const Cube kCubes[] = {{"GravityCube 1", Vector3(kSpin, 0.0f, 0.0f)},
                       {"GravityCube 2", Vector3(0.0f, kSpin, 0.0f)},
                       {"GravityCube 3", Vector3(0.0f, 0.0f, kSpin)},
                       {"GravityCube 4", Vector3(kSpin, kSpin, kSpin)}};

// The whole part of a shown value, its fraction dropped; a value that is not finite or beyond an int
// (which has no whole part to show) shows 0.
int WholePart(float value) {
    // Working in double keeps the comparison with the int limits exact, since float can't hold the
    // largest int. For example -3.7 gives -3, and NaN gives 0.
    const double truncated = std::trunc(static_cast<double>(value));
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() ||
        truncated > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(truncated);
}
}  // namespace

void DemoScript::Start() {
    launched.clear();
    VRUtils& utils = VRUtils::Instance();
    utils.Log("Output text here by using VRUtils.Log(\"Message Here\");");
    utils.Log("Click the Menu button to toggle this menu.");
    SaveItemPoses();
    FindGravityCubes();
}

void DemoScript::SaveItemPoses() {
    engine::Transform* holder = ItemsHolder.get();
    if (!holder) return;
    // Poses are saved in world space, matching SetPositionAndRotation in ResetGrabbables.
    for (Grabbable* item : holder->GetComponentsInChildren<Grabbable>(false))
        savedPoses.emplace_back(item, SavedPose{item->transform().position(), item->transform().rotation()});
}

void DemoScript::FindGravityCubes() {
    for (const Cube& cube : kCubes)
        if (engine::GameObject* object = engine::World::Current().Find(cube.name))
            if (auto* body = object->GetComponent<engine::Rigidbody>())
                spinningCubes.emplace_back(body, cube.spin);
}

void DemoScript::Update() {
    // The spin is set anew each frame, so damping or a collision can't slow a cube for long.
    for (const auto& [body, spin] : spinningCubes)
        if (engine::Rigidbody* cube = body.get()) cube->SetAngularVelocity(spin);
}

void DemoScript::ShootLauncher() {
    ProjectileLauncher* launcher = DemoLauncher.get();
    if (!launcher) return;
    // The test runs before the new shot is added: with a limit of 5, six shots may be remembered,
    // and the seventh call removes the oldest. The empty check guards front() when the limit is
    // negative.
    if (static_cast<int>(launched.size()) > MaxLaunchedObjects && !launched.empty()) {
        // The entry is erased even if its object is already gone.
        if (engine::GameObject* oldest = launched.front().get()) engine::Destroy(oldest);
        launched.erase(launched.begin());
    }
    if (engine::GameObject* shot = launcher->ShootProjectile(launcher->ProjectileForce))
        launched.emplace_back(shot);
}

void DemoScript::GrabAmmo(Grabber* grabber) {
    if (!grabber) return;
    // Drops at most one vanished entry per call, from the front of the list. This also clears the
    // entry of ammunition destroyed by an earlier call, which isn't erased at that point.
    if (!ammo.empty() && !ammo.front()) ammo.erase(ammo.begin());
    const engine::GameObject* original = AmmoObject.get();
    if (!original) return;
    // Held objects are not parented either: the oldest goes even from a hand.
    if (static_cast<int>(ammo.size()) > kMostAmmo)
        if (Grabbable* oldest = ammo.front().get(); oldest && !oldest->transform().parent())
            engine::Destroy(&oldest->gameObject());

    engine::Transform& hand = grabber->transform();
    engine::GameObject& copy = engine::Instantiate(*original, hand.position(), hand.rotation());
    Grabbable* grabbable = copy.GetComponent<Grabbable>();
    // The first kind of ring loses just its component, the second its whole object.
    if (auto* ring = copy.GetComponentInChildren<GrabbableRingHelper>()) engine::Destroy(ring);
    if (auto* ring = copy.GetComponentInChildren<RingHelper>()) engine::Destroy(&ring->gameObject());
    // A copy without a Grabbable stays in the scene but is neither tracked nor grabbed.
    if (!grabbable) return;
    // Placed so that its grab point sits in the hand, then let go of the hand again.
    copy.transform().SetParent(&hand);
    // The copy already has the hand's rotation, so negating the offset brings the grab point to
    // the hand's origin. At unit scale, a grab point at z 0.1 puts the copy at z -0.1.
    copy.transform().SetLocalPosition(-grabbable->GrabPositionOffset());
    copy.transform().SetParent(nullptr);
    ammo.emplace_back(grabbable);
    grabber->GrabGrabbable(grabbable);
}

void DemoScript::ResetGrabbables() {
    // Gone, the holder is nobody's parent: a loose item at the top of the scene is not under it.
    engine::Transform* holder = ItemsHolder.get();
    if (!holder) return;
    for (const auto& [item, pose] : savedPoses) {
        Grabbable* grabbable = item.get();
        // Just direct children of the holder qualify, so an item moved under another object is
        // left there.
        if (!grabbable || grabbable->BeingHeld || grabbable->transform().parent() != holder) continue;
        grabbable->transform().SetPositionAndRotation(pose.Position, pose.Rotation);
        if (auto* body = grabbable->GetComponent<engine::Rigidbody>()) {
            // Without this the item would keep the motion it had and drift from its restored
            // place.
            body->SetVelocity(Vector3(0.0f));
            body->SetAngularVelocity(Vector3(0.0f));
        }
    }
}

void DemoScript::UpdateJoystickText(float x, float y) {
    if (engine::Text* text = JoystickText.get())
        text->text = "X : " + std::to_string(WholePart(x)) + "\nY: " + std::to_string(WholePart(y));
}

void DemoScript::UpdateSliderText(float percent) {
    if (engine::Text* text = LabelToUpdate.get())
        text->text = "Power : " + std::to_string(WholePart(percent)) + "%";
    // The force is scaled from the initial value, not the current one, so repeated slider moves
    // don't compound. At 50 percent the launcher gets half its initial force.
    if (ProjectileLauncher* launcher = DemoLauncher.get())
        launcher->ProjectileForce = percent / 100.0f * launcher->GetInitialProjectileForce();
}

void DemoScript::OnCopied(engine::CopyMap& map) {
    map.Remap(LabelToUpdate);
    map.Remap(DemoLauncher);
    map.Remap(JoystickText);
    map.Remap(ItemsHolder);
    // These lists refer to the original's objects; the copy's own Start collects poses and cubes
    // afresh.
    launched.clear();
    savedPoses.clear();
    spinningCubes.clear();
    ammo.clear();
}

}  // namespace Torvik
