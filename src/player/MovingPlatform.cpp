/*
 * Measures each frame how far its object moved and turned, by comparing its pose with the one
 * stored a frame earlier.
 */
#include "player/MovingPlatform.h"

#include "engine/Transform.h"

namespace Torvik {

void MovingPlatform::Start() {
    TakeCurrentPose();
}

void MovingPlatform::Update() {
    const engine::Transform& t = transform();
    PositionDelta = t.position() - lastPosition;
    RotationDelta = t.rotation() * engine::Inverse(lastRotation);
    // Stored last, because both deltas need the old pose.
    TakeCurrentPose();
}

void MovingPlatform::TakeCurrentPose() {
    lastPosition = transform().position();
    lastRotation = transform().rotation();
}

}  // namespace Torvik
