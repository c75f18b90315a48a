#pragma once
#include "engine/Math.h"

namespace engine {

// A position and rotation, in whatever space the producer states (tracked poses: tracking space).
struct Pose {
    Vector3 position{0.0f, 0.0f, 0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
