#pragma once
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "hands/HandPose.h"

namespace Torvik {

// An object a sample hand can hold, and how the hand is posed on it.
class PoseableObject : public engine::Behaviour {
public:
    enum class PoseType : int32_t {
        HandPose = 0,
        AutoPoseOnce = 1,
        AutoPoseContinuous = 2,
        Animator = 3,
        Other = 4,
        None = 5
    };

    PoseType poseType = PoseType::HandPose;
    std::shared_ptr<HandPose> EquipHandPose;
    // How long auto-posing runs after the object is taken.
    float AutoPoseDuration = 0.15f;
    int HandPoseID = 0;  // an identifier for the scene's use; nothing here reads it
};

}  // namespace Torvik
