#pragma once
#include "engine/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

// The wheel's suspension spring (N/m), damper (N s/m) and rest point within the travel (0..1).
struct WheelSuspensionSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

// Tyre grip, simplified to a stiffness that scales the grip of the road.
struct WheelFrictionCurve {
    float stiffness = 1.0f;
};

// A wheel of a vehicle: a suspension ray cast from center along the body's down axis, with tyre
// grip, motor and brake. All wheels under one rigid body form one Bullet raycast vehicle, made when
// the first of them wakes; the wheel itself has no collision shape.
class WheelCollider : public Collider {
public:
    WheelCollider();
    ~WheelCollider() override;
    WheelCollider(const WheelCollider& other);
    WheelCollider& operator=(const WheelCollider& other);

    float mass = 20.0f;
    float radius = 0.5f;
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0.0f;
    Vector3 center{0.0f};  // in the transform's local space
    WheelSuspensionSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    float steerAngle = 0.0f;   // degrees, positive turns right
    float motorTorque = 0.0f;  // N m, positive drives forwards
    float brakeTorque = 0.0f;  // N m

    bool isGrounded() const;
    // Turning speed of the wheel in revolutions per minute.
    float rpm() const;
    // The wheel's centre and rotation (steering and spin) in world space.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::unique_ptr<btCollisionShape> CreateCollisionShape(const Vector3& lossyScale) const override;

private:
    friend class VehicleSystem;
    bool grounded = false;
    float spinDegrees = 0.0f;
    float turnRpm = 0.0f;
    Vector3 contactCenter{0.0f};
    bool hasPose = false;
};

}  // namespace engine
