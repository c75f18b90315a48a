#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

namespace {
constexpr float Rad = 3.14159265358979f / 180.0f;
}

Vector3 HingeJoint::AxisWorld() const {
    return OwnFrameWorld().rotation * Vector3(1, 0, 0);
}

namespace {

bool SameSpring(const JointSpring& a, const JointSpring& b) {
    return a.spring == b.spring && a.damper == b.damper && a.targetPosition == b.targetPosition;
}

// The angle (degrees, -180..180) of the own frame about its x axis in the connected frame.
float AngleBetween(const Joint::Frame& own, const Joint::Frame& connected) {
    Quaternion relative = Inverse(connected.rotation) * own.rotation;
    float a = 2.0f * std::atan2(relative.x, relative.w) / Rad;
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

}  // namespace

float HingeJoint::angle() const {
    return AngleBetween(OwnFrameWorld(), ConnectedFrameWorld());
}

float HingeJoint::velocity() const {
    return Dot(RelativeAngularVelocity(), AxisWorld()) / Rad;
}

void HingeJoint::ConfigureAxes(btGeneric6DofSpring2Constraint& constraint, float /*dt*/) {
    bool fresh = configured.build != constraintBuilds();
    bool limitsChanged = fresh || configured.useLimits != useLimits || configured.limits.min != limits.min ||
                         configured.limits.max != limits.max ||
                         configured.limits.bounciness != limits.bounciness;
    if (limitsChanged) {
        for (int i = 0; i < 3; ++i)
            constraint.setLimit(i, 0.0f, 0.0f);
        constraint.setLimit(4, 0.0f, 0.0f);
        constraint.setLimit(5, 0.0f, 0.0f);
        if (useLimits && limits.min <= limits.max)
            constraint.setLimit(3, limits.min * Rad, limits.max * Rad);
        else
            constraint.setLimit(3, 1.0f, -1.0f);
        constraint.setBounce(3, limits.bounciness);
        configured.build = constraintBuilds();
        configured.useLimits = useLimits;
        configured.limits = limits;
    }
    bool drive = useMotor && motor.force > 0.0f;
    if (drive && motor.freeSpin) {
        float v = velocity();
        bool ahead = motor.targetVelocity >= 0.0f ? v >= motor.targetVelocity : v <= motor.targetVelocity;
        drive = !ahead;
    }
    if (drive || configured.motorOn || fresh) constraint.enableMotor(3, drive);
    configured.motorOn = drive;
    if (drive) {
        constraint.setTargetVelocity(3, motor.targetVelocity * Rad);
        constraint.setMaxMotorForce(3, motor.force);
    }
}

// A body asleep on a hinge tied to the world keeps its pose, so a spring that left it asleep once
// leaves it asleep until the body wakes or the spring changes.
void HingeJoint::ApplyDrives(float dt) {
    if (!useSpring) return;
    bool resting = AtRest() && !otherBody();
    if (resting && restingSpring && SameSpring(*restingSpring, spring)) return;
    restingSpring.reset();
    Frame own = OwnFrameWorld();
    Vector3 axis = own.rotation * Vector3(1, 0, 0);
    float error = (AngleBetween(own, ConnectedFrameWorld()) - spring.targetPosition) * Rad;
    DriveAngular(axis, error, Dot(RelativeAngularVelocity(), axis), spring.spring, spring.damper, Infinity,
                 dt);
    if (resting && AtRest()) restingSpring = spring;
}

// Bullet corrects a passed limit only over the following steps; the hinge is turned back at once so
// the limit holds at every step, and the speed that pushes outwards is taken away.
void HingeJoint::AfterStep(float /*dt*/) {
    if (!useLimits || limits.min > limits.max) return;
    btRigidBody* body = ownBody();
    if (!IsDynamic(body) || !body->isActive()) return;
    Frame own = OwnFrameWorld();
    float a = AngleBetween(own, ConnectedFrameWorld());
    float excess = a > limits.max ? a - limits.max : (a < limits.min ? a - limits.min : 0.0f);
    if (excess == 0.0f) return;
    Vector3 axis = own.rotation * Vector3(1, 0, 0);
    ShiftOwnBody(Vector3(0.0f), AngleAxis(-excess, axis), own.position);
    btVector3 w = body->getAngularVelocity();
    btVector3 a3(axis.x, axis.y, axis.z);
    float outward = w.dot(a3);
    if ((excess > 0.0f && outward > 0.0f) || (excess < 0.0f && outward < 0.0f))
        body->setAngularVelocity(w - a3 * outward);
}

}  // namespace engine
