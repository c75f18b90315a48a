#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Torvik {

// Put on a grabbable: the local position and rotation it takes inside any snap zone.
class SnapZoneOffset : public engine::Behaviour {
public:
    engine::Vector3 LocalPositionOffset{0.0f};
    // Euler angles, degrees.
    engine::Vector3 LocalRotationOffset{0.0f};
};

}  // namespace Torvik
