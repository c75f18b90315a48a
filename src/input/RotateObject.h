#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Torvik {

// Spins the object about its own axes.
class RotateObject : public engine::Behaviour {
public:
    engine::Vector3 RotationAxis{0.0f, 1.0f, 0.0f};
    float RotateSpeed = 10.0f;  // degrees per second along the axis

    void Update() override;
};

}  // namespace Torvik
