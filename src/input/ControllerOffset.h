#pragma once
#include <string>

#include "engine/Math.h"

namespace Torvik {

// One row of the per-controller-model offsets: positions in the object's parent space, rotations
// as Euler degrees. `ControllerName` is matched as a prefix of the connected controller's name.
struct ControllerOffset {
    std::string ControllerName;
    engine::Vector3 LeftPositionOffset{0.0f};
    engine::Vector3 RightPositionOffset{0.0f};
    engine::Vector3 LeftRotationOffset{0.0f};
    engine::Vector3 RightRotationOffset{0.0f};
};

}  // namespace Torvik
