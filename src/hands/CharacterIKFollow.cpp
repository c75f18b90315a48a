/*
 * Keeps this transform below a tracked head and scales it to the player's height. The scale is set
 * by Start and by later height changes, and FollowPosition reads it back each frame to find how
 * far below the head the root belongs. Position is followed every frame, whereas rotation waits
 * until the rig has left the last settled heading by enough and then runs until it has caught up.
 */
#include "hands/CharacterIKFollow.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Torvik {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kSettledDegrees = 0.1f;

std::string FormatScale(const Vector3& v) {
    return "(" + engine::FormatFixed(v.x, 2) + ", " + engine::FormatFixed(v.y, 2) + ", " +
           engine::FormatFixed(v.z, 2) + ")";
}
}  // namespace

void CharacterIKFollow::SetPlayerHeight(float metres) {
    playerHeight = metres;
    if (started()) AdjustPlayerScale();
}

void CharacterIKFollow::UpdateBasePlayerHeight(float height) {
    SetPlayerHeight(height);
}

void CharacterIKFollow::AdjustPlayerScale() {
    // A height of 1.80 over the default 1.65 gives about 1.09. A model height of zero gives
    // infinity or NaN, which is turned away below together with zero and negative factors, and the
    // old scale stays.
    const float factor = playerHeight / BaseModelHeight;
    if (!std::isfinite(factor) || factor <= 0.0f) {
        engine::Debug::LogWarning("Player scale not adjusted: height " + engine::FormatFloat(playerHeight) +
                                  " over model height " + engine::FormatFloat(BaseModelHeight) +
                                  " gives no usable scale.");
        return;
    }
    transform().SetLocalScale(Vector3(factor));
    engine::Debug::Log("Player scale adjusted. New scale factor: " + engine::FormatFloat(factor) +
                       ". Applied scale: " + FormatScale(transform().localScale()));
}

void CharacterIKFollow::Start() {
    if (!FollowTransform)
        engine::Debug::LogWarning(
            "FollowTransform is not assigned. Please assign a camera or reference point.");
    if (!PlayerTransform)
        engine::Debug::LogWarning(
            "PlayerTransform is not assigned. Please assign the player's reference point.");
    if (UnparentOnStart) transform().SetParent(nullptr, true);
    if (engine::Transform* rig = PlayerTransform.get()) {
        // The rig's present heading counts as settled, so the first turn starts only once the rig
        // has left it by ChangeDegrees.
        settledRotation = rig->rotation();
        targetRotation = settledRotation;
    }
    AdjustPlayerScale();
}

void CharacterIKFollow::Update() {
    // Both are needed, as the two methods below dereference them unchecked.
    if (!FollowTransform || !PlayerTransform) return;
    FollowPosition();
    FollowRotation();
}

void CharacterIKFollow::OnCopied(engine::CopyMap& map) {
    map.Remap(FollowTransform);
    map.Remap(PlayerTransform);
}

Vector3 CharacterIKFollow::HeadOffset() const {
    // With the default angles and offsets, 67.5 degrees lies halfway from 45 to 90, so t is 0.5
    // and the z offset -0.15. Equal angles would divide by zero, so t is then 0.
    if (lookAngle <= DownLookAngle) return PositionOffset;
    const float span = MaxLookAngle - DownLookAngle;
    const float t = span == 0.0f ? 0.0f : engine::Clamp01((lookAngle - DownLookAngle) / span);
    return engine::Lerp(PositionOffset, LookDownOffset, t);
}

void CharacterIKFollow::FollowPosition() {
    const engine::Transform& head = *FollowTransform;
    const engine::Transform& rig = *PlayerTransform;
    // Has to be set before HeadOffset is called below, which reads this field.
    lookAngle = engine::Angle(head.rotation(), rig.rotation());

    // The scaled height: a scale of 1.2 turns 1.65 into 1.98, and the root goes that far down the
    // rig's up axis.
    const float modelHeight = (BaseModelHeight + YPositionOffset) * transform().localScale().y;
    const Vector3 target = head.position() + rig.rotation() * HeadOffset() - rig.up() * modelHeight;
    if (!UseLerp) {
        transform().SetPosition(target);
        return;
    }
    const Vector3 current = transform().position();
    // A 0.01 second frame at a speed of 20 covers 0.2 of the remaining way; the clamp keeps a long
    // frame from overshooting.
    const float t = engine::Clamp01(engine::World::Current().deltaTime() * LerpSpeed);
    transform().SetPosition(current + (target - current) * t);
}

void CharacterIKFollow::FollowRotation() {
    targetRotation = PlayerTransform->rotation();
    if (!turning) {
        // A turn starts at ChangeDegrees but ends only below kSettledDegrees, so small rig
        // movements leave the avatar still and a turn once begun is finished.
        if (engine::Angle(targetRotation, settledRotation) < ChangeDegrees) return;
        turning = true;
    }
    Quaternion next = targetRotation;
    if (UseLerp) {
        const float t = engine::Clamp01(engine::World::Current().deltaTime() * RotationLerpSpeed);
        next = engine::Lerp(transform().rotation(), targetRotation, t);
    }
    transform().SetRotation(next);
    // Without UseLerp the turn ends in the frame it began.
    if (engine::Angle(next, targetRotation) < kSettledDegrees) {
        turning = false;
        settledRotation = targetRotation;
    }
}

}  // namespace Torvik
