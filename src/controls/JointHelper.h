#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Torvik {

// Holds chosen axes of the object's local position, rotation and scale at their starting values,
// so that a jointed object cannot drift on them: each physics step and again after each frame.
class JointHelper : public engine::Behaviour {
public:
    bool LockXPosition = false;
    bool LockYPosition = false;
    bool LockZPosition = false;
    bool LockXScale = true;
    bool LockYScale = true;
    bool LockZScale = true;
    bool LockXRotation = false;
    bool LockYRotation = false;
    bool LockZRotation = false;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void ApplyLocks();

    engine::Vector3 lockedLocalPosition{0.0f};
    engine::Vector3 lockedLocalEuler{0.0f};
    engine::Vector3 lockedLocalScale{1.0f};
};

}  // namespace Torvik
