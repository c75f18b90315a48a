#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Axes a body may not move along or turn about (world axes), as combinable flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// A simulated body. Its colliders are those on its object and on children that have no nearer
// body. The Bullet body sits at the world centre of mass with the transform's rotation; after each
// step its pose is written back to the transform, and a transform moved by hand moves the body.
// Non-finite input is refused with a warning and the body keeps its last good state.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    // Copies the settings (and velocities); the copy builds its own Bullet body.
    Rigidbody& operator=(const Rigidbody& other);

    float mass() const { return bodyMass; }
    void SetMass(float value);
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationalDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    RigidbodyInterpolation interpolation() const { return interpolationMode; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolationMode = value; }
    CollisionDetectionMode collisionDetectionMode() const { return detectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    RigidbodyConstraints constraints() const { return frozen; }
    void SetConstraints(RigidbodyConstraints value);

    // For a kinematic body: the motion of its last move.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    float maxAngularVelocity() const { return maxSpin; }
    void SetMaxAngularVelocity(float value);
    // The velocity at the start of the last physics step, after that step's forces (a kinematic
    // body: the velocity of its move). Contact callbacks see velocities after the impact, about zero
    // after a head-on hit; the speed a body struck with is read here. Zero before the first step.
    Vector3 velocityBeforeStep() const { return preStepVelocity; }
    // The velocity of the body at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Centre of mass in the transform's local space: computed from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& value);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // The body's pose (the transform's world pose).
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    // Moves at the next step; a kinematic body sweeps there and pushes dynamic bodies on its way.
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Forces and torques collect until the next step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from position that falls off linearly to zero at radius (radius 0: no fall-off);
    // upwardsModifier lowers the apparent centre to lift the body.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // The Bullet body, created on demand while the component is in the world (null otherwise).
    // It keeps its identity until the component leaves the world.
    btRigidBody* bulletBody();
    // The Bullet body if it exists already (never creates one): what a joint compares against the
    // body it was built on, each step, without going through the physics service.
    btRigidBody* existingBulletBody() const { return registered ? body.get() : nullptr; }
    bool isInWorld() const { return registered; }
    const std::vector<Collider*>& attachedColliders() const { return colliders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    bool AcceptVector(const Vector3& v, const char* what) const;
    void ApplySettingsToBody();
    void ApplyPendingForces(float dt);
    void WakeBody();
    void WakeForVelocity(const Vector3& value);

    // Settings.
    float bodyMass = 1.0f;
    float linearDrag = 0.0f;
    float rotationalDrag = 0.05f;
    bool gravity = true;
    bool kinematic = false;
    RigidbodyInterpolation interpolationMode = RigidbodyInterpolation::None;
    CollisionDetectionMode detectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints frozen = RigidbodyConstraints::None;
    float maxSpin = 7.0f;
    bool comSet = false;
    Vector3 comLocal{0.0f};
    // Velocities kept while the body is not in Bullet (before its first step, when copied).
    Vector3 storedVelocity{0.0f};
    Vector3 storedAngularVelocity{0.0f};

    // Physics state.
    int slot = -1;
    bool registered = false;
    bool shapeDirty = true;
    bool inBulletWorld = false;
    std::vector<Collider*> colliders;  // attached colliders in registration order
    std::vector<Collider*> parts;      // colliders whose shapes the body carries (child index order)
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape>
        compound;             // compound or empty shape when not using a collider's directly
    Vector3 comScaled{0.0f};  // centre of mass offset in world units, transform frame
    uint64_t seenVersion = 0;
    bool hasMoveTarget = false, hasRotateTarget = false;
    Vector3 moveTarget{0.0f};
    Quaternion rotateTarget{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 pendingForce{0.0f}, pendingDeltaV{0.0f}, pendingTorque{0.0f}, pendingAngImpulse{0.0f},
        pendingDeltaW{0.0f};
    bool hasPending = false;
    bool moved = false;  // a kinematic move ran this step
    Vector3 preStepVelocity{0.0f}, preStepAngularVelocity{0.0f};
};

}  // namespace engine
