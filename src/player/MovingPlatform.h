#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Torvik {

enum class MovingPlatformMethod { ParentToPlatform, PositionDifference };

// Something the player can ride: it measures how far it moved and turned since the previous frame,
// and says how a rider is to be carried (PlayerMovingPlatformSupport does the carrying).
class MovingPlatform : public engine::Behaviour {
public:
    MovingPlatformMethod MovementMethod = MovingPlatformMethod::ParentToPlatform;
    // World position now minus world position at the previous frame.
    engine::Vector3 PositionDelta{0.0f};
    // Rotation now times the inverse of the rotation at the previous frame.
    engine::Quaternion RotationDelta{1.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    void Update() override;

private:
    void TakeCurrentPose();

    // The platform's own pose when it starts, so its first delta is its first move.
    engine::Vector3 lastPosition{0.0f};
    engine::Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Torvik
