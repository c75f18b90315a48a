#pragma once
#include "engine/Math.h"

namespace Torvik {

// A world position and rotation, kept to put an object back where it was.
struct SavedPose {
    engine::Vector3 Position{0.0f};
    engine::Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Torvik
