#pragma once
#include "engine/physics/Joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };
enum class RotationDriveMode { XYAndZ, Slerp };
enum class JointProjectionMode { None, PositionAndRotation };

// A limit of a linear or angular axis (metres or degrees).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

// A spring-damper towards the target on an axis; its force is capped at maximumForce.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = Infinity;
};

// A joint with every axis configurable: each of the three linear and three angular axes (x along
// axis, y along secondaryAxis) is locked, limited or free, and drives pull free and limited axes
// towards targetPosition / targetRotation. Projection is emulated after the step by moving this body
// back when the locked axes drift beyond projectionDistance / projectionAngle.
class ConfigurableJoint : public Joint {
public:
    Vector3 secondaryAxis() const { return secondary; }
    void SetSecondaryAxis(const Vector3& value);
    // The axes are given in world space rather than this object's space.
    bool configuredInWorldSpace() const { return worldSpace; }
    void SetConfiguredInWorldSpace(bool value);
    // Exchanges the roles of the two bodies in the drive targets.
    bool swapBodies = false;

    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;

    // Limited linear axes stay within ±limit of the connected anchor.
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;  // ±limit
    SoftJointLimit angularZLimit;  // ±limit

    // In joint space (the connected frame's axes).
    Vector3 targetPosition{0.0f};
    Vector3 targetVelocity{0.0f};
    Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 targetAngularVelocity{0.0f};  // radians per second

    JointDrive xDrive;
    JointDrive yDrive;
    JointDrive zDrive;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    JointDrive slerpDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;

    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    float projectionAngle = 180.0f;

protected:
    Vector3 SecondaryAxisLocal() const override { return secondary; }
    bool SwapsBodies() const override { return swapBodies; }
    bool FramesInWorldSpace() const override { return worldSpace; }
    void ConfigureAxes(btGeneric6DofSpring2Constraint& constraint, float dt) override;
    void ApplyDrives(float dt) override;
    void AfterStep(float dt) override;

private:
    void DriveLinearAxes(float dt);
    void DriveAngularAxes(float dt);
    void Project();

    Vector3 secondary{0, 1, 0};
    bool worldSpace = false;
};

}  // namespace engine
