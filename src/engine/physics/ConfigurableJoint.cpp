/*
 * Sets up a six-axis Bullet constraint from per-axis motions and limits, drives its unlocked axes
 * towards targets, and pulls the bodies back together when locked axes drift. Axes 0 to 2 are
 * linear and 3 to 5 angular, all measured in the connected side's frame. Limits are written to the
 * constraint, while drives work from the current relative pose and velocity. Projection runs after
 * a step, on the error that the solver left. When the bodies are swapped, drive targets are
 * mirrored so that they keep their meaning.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Multiplying by this turns degrees into radians; dividing by it turns radians back into degrees.
constexpr float Rad = 3.14159265358979f / 180.0f;

// Locked and limited axes correct a whole error in one step (Bullet's default corrects a fifth), so a
// body whose anchor is moved is held at the new anchor from the next step.
constexpr float kStopErrorReduction = 1.0f;

// Bullet reads the pair by its order: equal values lock the axis, low below high limits it, and
// low above high, as in 1 and -1, leaves it free.
void SetMotion(btGeneric6DofSpring2Constraint& c, int index, ConfigurableJointMotion motion, float low,
               float high) {
    c.setParam(BT_CONSTRAINT_STOP_ERP, kStopErrorReduction, index);
    switch (motion) {
        case ConfigurableJointMotion::Locked:
            c.setLimit(index, 0.0f, 0.0f);
            break;
        case ConfigurableJointMotion::Limited:
            c.setLimit(index, low, high);
            break;
        case ConfigurableJointMotion::Free:
            c.setLimit(index, 1.0f, -1.0f);
            break;
    }
}

Vector3 Axis(int i) {
    return Vector3(i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f);
}

}  // namespace

void ConfigurableJoint::SetSecondaryAxis(const Vector3& value) {
    // A NaN or infinity in one component makes the sum non-finite, so a single test rejects the
    // whole vector.
    if (value == secondary || !std::isfinite(value.x + value.y + value.z)) return;
    secondary = value;
    if (awoken()) Reconnect();
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool value) {
    if (value == worldSpace) return;
    worldSpace = value;
    if (awoken()) Reconnect();
}

// Bullet's y angle must stay within ±90 degrees.
void ConfigurableJoint::ConfigureAxes(btGeneric6DofSpring2Constraint& c, float /*dt*/) {
    // A negative limit becomes zero; without this, -linear would exceed linear and Bullet would
    // treat the axis as free.
    float linear = std::max(0.0f, linearLimit.limit);
    SetMotion(c, 0, xMotion, -linear, linear);
    SetMotion(c, 1, yMotion, -linear, linear);
    SetMotion(c, 2, zMotion, -linear, linear);
    // Sorting the two ends keeps reversed settings from freeing the axis: a low of 30 and a high
    // of -20 still give the range -20 to 30 degrees.
    float low = std::min(lowAngularXLimit.limit, highAngularXLimit.limit) * Rad;
    float high = std::max(lowAngularXLimit.limit, highAngularXLimit.limit) * Rad;
    SetMotion(c, 3, angularXMotion, low, high);
    // The sign is dropped before clamping, so -120 becomes 120 and then 89 degrees, just inside
    // Bullet's range for this angle.
    float y = std::clamp(std::abs(angularYLimit.limit), 0.0f, 89.0f) * Rad;
    float z = std::clamp(std::abs(angularZLimit.limit), 0.0f, 180.0f) * Rad;
    SetMotion(c, 4, angularYMotion, -y, y);
    SetMotion(c, 5, angularZMotion, -z, z);
    for (int i = 0; i < 3; ++i)
        c.setBounce(i, linearLimit.bounciness);
    // The axis has one bounce value for both ends, so the larger of the two settings applies.
    c.setBounce(3, std::max(lowAngularXLimit.bounciness, highAngularXLimit.bounciness));
    c.setBounce(4, angularYLimit.bounciness);
    c.setBounce(5, angularZLimit.bounciness);
}

void ConfigurableJoint::ApplyDrives(float dt) {
    DriveLinearAxes(dt);
    DriveAngularAxes(dt);
}

void ConfigurableJoint::DriveLinearAxes(float dt) {
    const ConfigurableJointMotion motions[3] = {xMotion, yMotion, zMotion};
    const JointDrive* drives[3] = {&xDrive, &yDrive, &zDrive};
    float sense = swapBodies ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (motions[i] == ConfigurableJointMotion::Locked) continue;
        const JointDrive& drive = *drives[i];
        // With neither spring nor damper the drive has nothing to act with, so a target or maximum
        // force alone has no effect.
        if (drive.positionSpring <= 0.0f && drive.positionDamper <= 0.0f) continue;
        Frame own = OwnFrameWorld();
        Frame other = ConnectedFrameWorld();
        Vector3 goal = other.position + other.rotation * (targetPosition * sense);
        Vector3 direction = other.rotation * Axis(i);
        // Only the part along this axis counts: an own anchor at 3 with a goal at 2 gives an error
        // of 1.
        float error = Dot(own.position - goal, direction);
        // This is the excess over the target velocity: a relative speed of 0.5 with a target of 2
        // gives -1.5.
        float speed = Dot(RelativePointVelocity(own.position), direction) - targetVelocity[i] * sense;
        DriveLinear(direction, error, speed, drive.positionSpring, drive.positionDamper, drive.maximumForce,
                    dt);
    }
}

void ConfigurableJoint::DriveAngularAxes(float dt) {
    const ConfigurableJointMotion motions[3] = {angularXMotion, angularYMotion, angularZMotion};
    bool slerp = rotationDriveMode == RotationDriveMode::Slerp;
    // Swapped bodies measure the rotation from the opposite side, hence the inverse here and the
    // negated angular velocity below.
    Quaternion target = swapBodies ? Inverse(targetRotation) : targetRotation;
    float sense = swapBodies ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (motions[i] == ConfigurableJointMotion::Locked) continue;
        // Slerp mode uses one drive for all three axes; otherwise x has its own and y and z share
        // one.
        const JointDrive& drive = slerp ? slerpDrive : (i == 0 ? angularXDrive : angularYZDrive);
        if (drive.positionSpring <= 0.0f && drive.positionDamper <= 0.0f) continue;
        Frame other = ConnectedFrameWorld();
        Vector3 direction = other.rotation * Axis(i);
        Vector3 error = RelativeRotationVector(target);
        Vector3 spin = RelativeAngularVelocity() - other.rotation * (targetAngularVelocity * sense);
        DriveAngular(direction, Dot(error, direction), Dot(spin, direction), drive.positionSpring,
                     drive.positionDamper, drive.maximumForce, dt);
    }
}

void ConfigurableJoint::AfterStep(float /*dt*/) {
    if (projectionMode == JointProjectionMode::PositionAndRotation) Project();
}

// Moves the dynamic side back onto the locked axes when it drifted further than the projection
// tolerances: this body, or the connected body when this one is kinematic (a hand holding an object).
void ConfigurableJoint::Project() {
    bool moveOwn = IsDynamic(ownBody());
    if (!moveOwn && !IsDynamic(otherBody())) return;
    // Callers describe the correction as seen from this body; moving the connected body instead
    // takes the opposite translation and rotation to close the same gap.
    auto shift = [&](const Vector3& translation, const Quaternion& rotation, const Vector3& pivot) {
        if (moveOwn)
            ShiftOwnBody(translation, rotation, pivot);
        else
            ShiftConnectedBody(-translation, Inverse(rotation), pivot);
    };
    const ConfigurableJointMotion linear[3] = {xMotion, yMotion, zMotion};
    Frame own = OwnFrameWorld();
    Frame other = ConnectedFrameWorld();
    Vector3 drift(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Movement along limited or free axes is legitimate, so it is left out of the drift.
        if (linear[i] != ConfigurableJointMotion::Locked) continue;
        Vector3 direction = other.rotation * Axis(i);
        drift += direction * Dot(own.position - other.position, direction);
    }
    float distance = Magnitude(drift);
    float allowed = std::max(0.0f, projectionDistance);
    // Corrects only down to the tolerance: a drift of 0.5 with 0.1 allowed is scaled by 1 - 0.2 =
    // 0.8, moving 0.4. The small threshold also keeps the division away from zero.
    if (distance > allowed && distance > 1e-6f)
        shift(-drift * (1.0f - allowed / distance), Quaternion(1, 0, 0, 0),
              moveOwn ? own.position : other.position);

    bool rotationLocked = angularXMotion == ConfigurableJointMotion::Locked &&
                          angularYMotion == ConfigurableJointMotion::Locked &&
                          angularZMotion == ConfigurableJointMotion::Locked;
    // One unlocked angular axis is enough to skip the rotation correction altogether.
    if (!rotationLocked) return;
    Vector3 turn = RelativeRotationVector(Quaternion(1, 0, 0, 0));
    float angle = Magnitude(turn) / Rad;
    float allowedAngle = std::max(0.0f, projectionAngle);
    // Turns back only the excess: 10 degrees with 4 allowed gives -6 about the error axis. The
    // pivot is read afresh because the linear shift may have moved it.
    if (angle > allowedAngle && angle > 1e-4f)
        shift(Vector3(0.0f), AngleAxis(-(angle - allowedAngle), turn / Magnitude(turn)),
              moveOwn ? OwnFrameWorld().position : ConnectedFrameWorld().position);
}

}  // namespace engine
