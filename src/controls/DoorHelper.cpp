/*
 * Each frame Update turns the door's local y rotation into an unsigned opening angle, so a door
 * swinging either way is treated alike, and the sounds, the settling and the latch work from it.
 * The order in Update matters: the handle's turn is measured before MoveBolt and the handle lock,
 * and the handle lock is decided before UpdateLatch reads it. Start must have recorded the bolt's
 * position before the bolt is first moved.
 */
#include "controls/DoorHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "input/VRUtils.h"

namespace Torvik {

using engine::Vector3;

namespace {
constexpr float kOpenSoundAngle = 10.0f;
constexpr float kCloseArmAngle = 30.0f;
constexpr float kClosedAngle = 2.0f;
constexpr float kSettleAngle = 1.0f;
constexpr float kLatchAngle = 0.02f;
constexpr float kHandleRestY = 270.0f;
constexpr float kBoltTravel = 0.025f;
constexpr float kBoltFullTurn = 55.0f;
}  // namespace

void DoorHelper::Start() {
    doorBody = GetComponent<engine::Rigidbody>();
    // The bolt's position at start counts as fully out; both ends of its travel are derived from
    // it.
    if (engine::Transform* bolt = DoorLockTransform.get()) initialLockX = bolt->localPosition().x;
}

void DoorHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(HandleFollower);
    map.Remap(DoorLockTransform);
    playedOpenSound = readyToPlayClose = handleLocked = false;
}

void DoorHelper::Update() {
    engine::Rigidbody* body = doorBody.get();
    if (body) AngularVelocity = engine::Magnitude(body->angularVelocity());
    // Rounding down makes the angle a whole number: 190.7 reads as 10 and 180.4 as 0. Below
    // kSettleAngle or kLatchAngle therefore means exactly 0, and below kClosedAngle means 0 or 1.
    float y = std::floor(transform().localEulerAngles().y);
    angle = y >= 180.0f ? y - 180.0f : 180.0f - y;

    PlaySounds();
    // A latched body is kinematic and is left alone here.
    if (body && angle < kSettleAngle && AngularVelocity <= AngularVelocitySnapDoor && !body->isKinematic())
        body->SetAngularVelocity(Vector3(0.0f));

    if (engine::Transform* handle = HandleFollower.get())
        DegreesTurned = std::abs(handle->localEulerAngles().y - kHandleRestY);
    MoveBolt();
    if (RequireHandleTurnToOpen) handleLocked = DegreesTurned < DegreesTurnToOpen;
    UpdateLatch();
}

// The open sound once per opening past 10 degrees (armed again within 2 of closed); the close
// sound once per return within 2 after having been open past 30.
void DoorHelper::PlaySounds() {
    if (angle > kOpenSoundAngle && !playedOpenSound) {
        Play(DoorOpenSound);
        playedOpenSound = true;
    }
    // A door opened only to 20 degrees and shut again plays the opening sound but no closing one.
    if (angle > kCloseArmAngle) readyToPlayClose = true;
    if (angle < kClosedAngle && playedOpenSound) playedOpenSound = false;
    if (readyToPlayClose && angle < kClosedAngle) {
        Play(DoorCloseSound);
        readyToPlayClose = false;
    }
}

// The bolt is out at its start with the handle at rest and fully in from a 27.5 degree turn on; from
// 55 degrees the ratio is infinite and the clamp keeps the bolt fully in.
void DoorHelper::MoveBolt() {
    engine::Transform* bolt = DoorLockTransform.get();
    if (!bolt) return;
    // A turn of 11 degrees gives 55 / 44 = 1.25, which draws the bolt in by 0.25 * 0.025 =
    // 0.00625. Without the min, a turn past 55 would make the ratio negative and the clamp would
    // send the bolt back out.
    lockRatio = DegreesTurned < 0.0f
                    ? 1.0f
                    : kBoltFullTurn / (kBoltFullTurn - std::min(DegreesTurned, kBoltFullTurn));
    lockPos = std::clamp(initialLockX - lockRatio * kBoltTravel + kBoltTravel, initialLockX - kBoltTravel,
                         initialLockX);
    Vector3 p = bolt->localPosition();
    bolt->SetLocalPosition(Vector3(lockPos, p.y, p.z));
}

void DoorHelper::UpdateLatch() {
    engine::Rigidbody* body = doorBody.get();
    if (!body) return;
    using Mode = engine::CollisionDetectionMode;
    Mode mode = body->collisionDetectionMode();
    if (angle < kLatchAngle && (handleLocked || DoorIsLocked)) {
        if (mode == Mode::Continuous || mode == Mode::ContinuousDynamic)
            body->SetCollisionDetectionMode(Mode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    } else {
        // A body set up as Continuous or ContinuousSpeculative ends up as ContinuousDynamic once
        // it has been unlatched.
        if (mode == Mode::ContinuousSpeculative) body->SetCollisionDetectionMode(Mode::ContinuousDynamic);
        // Runs every frame the door is not latched, so a kinematic flag set elsewhere does not
        // last.
        body->SetIsKinematic(false);
    }
}

void DoorHelper::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) VRUtils::Instance().PlaySpatialClipAt(clip, transform().position(), 1.0f, 1.0f, 0.0f);
}

}  // namespace Torvik
