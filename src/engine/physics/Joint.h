#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/PhysicsWorld.h"

class btRigidBody;
class btGeneric6DofSpring2Constraint;
struct btJointFeedback;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// Angular range of a hinge, in degrees from the pose the joint was connected in.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
};

// Pulls a hinge towards targetPosition (degrees).
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

// Drives a hinge at targetVelocity (degrees per second) with at most force; with freeSpin the motor
// only accelerates and never brakes.
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;
};

// Base of every joint: ties this object's rigid body to connectedBody, or to a fixed point of the
// world when there is none. The pair is held by one Bullet 6-dof constraint; each joint type sets its
// axes and adds its springs and drives (solved implicitly here, so stiff values stay stable).
// The attachment is captured when the joint connects: at that moment the joint's frames coincide
// in rotation, so angles and target rotations count from the pose the bodies had then.
class Joint : public Component, public PhysicsConstraintOwner {
public:
    struct Frame {
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
    };

    Joint();
    ~Joint() override;
    Joint(const Joint& other);
    Joint& operator=(const Joint& other);

    Rigidbody* connectedBody() const { return connected.get(); }
    // Connecting captures the current relative pose (and the connected anchor when it is automatic).
    void SetConnectedBody(Rigidbody* body);

    // In this object's local space.
    Vector3 anchor() const { return anchorLocal; }
    void SetAnchor(const Vector3& value);
    // In the connected body's local space, or in world space without a connected body.
    Vector3 connectedAnchor() const { return connectedAnchorLocal; }
    void SetConnectedAnchor(const Vector3& value);
    bool autoConfigureConnectedAnchor() const { return autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool value);
    // The primary axis in this object's local space (the hinge axis, a configurable joint's x).
    Vector3 axis() const { return primaryAxis; }
    void SetAxis(const Vector3& value);
    // Whether the two connected bodies still collide with each other.
    bool enableCollision() const { return collideConnected; }
    void SetEnableCollision(bool value);

    // Force (N) and torque (N m) above which the joint breaks; infinite by default.
    float breakForce = Infinity;
    float breakTorque = Infinity;
    // Scales of the inverse mass and inertia of each side, seen by this joint's locked and limited
    // axes, drives and springs: with a tiny connectedMassScale the connected body is all but
    // immovable to this joint.
    float massScale = 1.0f;
    float connectedMassScale = 1.0f;

    // What the joint applied to this body in the last physics step, at the anchor.
    Vector3 currentForce() const { return lastForce; }
    Vector3 currentTorque() const { return lastTorque; }
    // True while a Bullet constraint is live for this joint.
    bool isConnectedInSimulation() const;

    void OnCopied(CopyMap& map) override;

    // The physics world's hooks around each step.
    void OnBeforePhysicsStep() override;
    void OnAfterPhysicsStep() override;
    void OnBodyLeaving(Rigidbody& body) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The joint's rotation in this object's local space: x along the axis, y along the secondary axis.
    virtual Vector3 SecondaryAxisLocal() const { return Vector3(0, 1, 0); }
    virtual bool SwapsBodies() const { return false; }
    virtual bool FramesInWorldSpace() const { return false; }
    // Sets each axis of the 6-dof (locked, limited, free, motors) before a step.
    virtual void ConfigureAxes(btGeneric6DofSpring2Constraint& constraint, float dt) = 0;
    // Adds springs and drives as impulses before a step; returns nothing, records what it applied.
    virtual void ApplyDrives(float /*dt*/) {}
    // Corrections after a step (hard limits, projection).
    virtual void AfterStep(float /*dt*/) {}

    // ---- Helpers for the joint types
    btRigidBody* ownBody() const;       // this joint's body in Bullet (null when not live)
    btRigidBody* otherBody() const;     // the connected body in Bullet (null for the world)
    Frame OwnFrameWorld() const;        // the joint frame carried by this body
    Frame ConnectedFrameWorld() const;  // the joint frame carried by the connected body / world
    // Relative rotation of this body's frame in the connected frame, as a rotation vector (radians).
    Vector3 RelativeRotationVector(const Quaternion& target) const;
    Vector3 RelativeAngularVelocity() const;  // own minus connected, world space
    Vector3 RelativePointVelocity(const Vector3& worldPoint) const;
    // Applies an implicit spring-damper along a world direction between the two anchors
    // (linear) and returns the impulse applied to this body.
    float DriveLinear(const Vector3& direction, float error, float velocity, float spring, float damper,
                      float maximumForce, float dt);
    float DriveAngular(const Vector3& direction, float error, float velocity, float spring, float damper,
                       float maximumForce, float dt);
    void RecordDriveImpulse(const Vector3& linear, const Vector3& angular);
    // Moves/turns this body (when dynamic) by a correction, keeping the anchor consistent.
    void ShiftOwnBody(const Vector3& translation, const Quaternion& rotation, const Vector3& pivot);
    // The same for the connected body (when dynamic): corrects the side that can move when this
    // joint's own body is kinematic.
    void ShiftConnectedBody(const Vector3& translation, const Quaternion& rotation, const Vector3& pivot);
    bool IsDynamic(const btRigidBody* body) const;
    // Counts the Bullet constraints built for this joint: a new one needs every setting again.
    int constraintBuilds() const;
    // The rigid body on this object (looked up again only once it is gone).
    Rigidbody* OwnRigidbody();
    // Whether this joint's body sleeps and nothing awake is tied to it: the step moved nothing.
    bool AtRest() const;
    // Whether a drive may push this body by the given speed change (waking it if needed).
    bool MayPush(btRigidBody* body, float speedChange, bool linear) const;

    // Recompute the captured attachment (the frames' relative rotation).
    void Reconnect();

private:
    struct Native;
    struct NativeSlot {
        NativeSlot();
        ~NativeSlot();
        NativeSlot(const NativeSlot&);
        NativeSlot& operator=(const NativeSlot&) { return *this; }  // a copy builds its own
        std::unique_ptr<Native> p;
    };

    void CaptureConnection();
    void AutoConfigure();
    void Build();
    void Teardown();
    void ForgetContactBetween(btRigidBody& a, btRigidBody& b);
    void Break(float force);
    Frame OwnJointFrameLocal() const;

    Ref<Rigidbody> connected;
    bool connectedWasSet = false;  // a connected body was given (and may have been destroyed since)
    Vector3 anchorLocal{0.0f};
    Vector3 connectedAnchorLocal{0.0f};
    bool autoConfigure = true;
    Vector3 primaryAxis{1, 0, 0};
    bool collideConnected = false;
    Vector3 lastForce{0.0f};
    Vector3 lastTorque{0.0f};
    NativeSlot native;
    friend struct JointAccess;
};

}  // namespace engine
