#pragma once
#include <optional>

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

    // The limits last handed to Bullet, so an unchanged hinge is not configured again every step.
    struct Configured {
        int build = -1;  // of the constraint they went to
        bool useLimits = false;
        JointLimits limits;
        bool motorOn = false;
    };
    Configured configured;
    // The spring that last found the body asleep and left it so.
    std::optional<JointSpring> restingSpring;
};

}  // namespace engine
