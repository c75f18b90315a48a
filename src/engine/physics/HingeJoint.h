#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Lets this body turn about axis (through the anchor) relative to the connected body, optionally
// limited, sprung and motor-driven. Angles are degrees from the pose at connection, positive by the
// right hand about the axis.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;

    // Current angle (degrees, -180..180) and angular speed about the axis (degrees per second).
    float angle() const;
    float velocity() const;

protected:
    void ConfigureAxes(btGeneric6DofSpring2Constraint& constraint, float dt) override;
    void ApplyDrives(float dt) override;
    void AfterStep(float dt) override;

private:
    Vector3 AxisWorld() const;
};

}  // namespace engine
