#pragma once
#include "engine/Math.h"

namespace engine {

// One piece of bake geometry in world space: an oriented box that is either a walkable floor or
// an obstacle carved out of the walkable area.
struct NavBakeBox {
    Vector3 center{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 halfExtents{0.5f};
    bool walkable = true;
};

}  // namespace engine
