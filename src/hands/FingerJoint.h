#pragma once
#include <string>

#include "engine/Math.h"

namespace Torvik {

// One joint of a stored hand pose, relative to the joint's parent.
struct FingerJoint {
    std::string TransformName;
    engine::Vector3 LocalPosition{0.0f};
    engine::Quaternion LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Torvik
