#pragma once
#include <string>

#include "hands/HandPoseDefinition.h"

namespace Torvik {

// A named, stored hand pose. Poses are registered as assets (engine::Resources::RegisterAsset),
// shared by std::shared_ptr and told apart by their names.
struct HandPose {
    std::string PoseName;
    HandPoseDefinition Joints;
};

}  // namespace Torvik
