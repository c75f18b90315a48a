#pragma once
#include "engine/Component.h"

namespace game {

// Which tracked pose an object follows: a device of the XR layer or a body-tracked foot.
enum class TrackedPoseSource { Headset, LeftController, RightController, LeftFoot, RightFoot };

// Moves its object with a tracked pose, as the platform moves the rig's camera, hands and foot
// trackers: the pose is written as the local pose, so the parent stands for the tracking space.
// The poses are copied at the start of every frame (before the physics and frame steps) and again
// just before rendering. A source that reports nothing leaves the object where it is.
class TrackedPoseFollower : public engine::Behaviour {
public:
    TrackedPoseSource source = TrackedPoseSource::Headset;

    // Copies the source's current pose now.
    void UpdatePose();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
