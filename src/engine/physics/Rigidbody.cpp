/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet body if there is one.
 * Drag, gravity, constraints and collision detection go straight through ApplySettingsToBody();
 * mass, centre of mass and the kinematic switch mark the body dirty in PhysicsWorld instead.
 * Forces and torques only add to pending sums, which ApplyPendingForces() hands to Bullet and
 * clears. Velocities are read from Bullet when there is a body and from stored copies otherwise,
 * while position and rotation go through the transform.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace {

// Null when there is no current world or it has no PhysicsWorld. The destructor and OnDisable()
// test for that; the setters rely on a registered body having the service.
PhysicsWorld* ExistingPhysics() {
    World* w = World::CurrentOrNull();
    return w ? w->FindService<PhysicsWorld>() : nullptr;
}

// Drag removes drag * dt of the velocity per step; Bullet's damping d keeps (1 - d)^dt.
float DampingFor(float drag, float dt) {
    // No drag means no damping, and a zero step would divide by zero below.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Each step scales the velocity by 1 / (1 + drag * dt), which stays positive however large the
    // drag. Drag 1 at dt 0.02 gives 1 / 1.02 = 0.980 per step; to the 50th power that is 0.372, so
    // d is 0.628, and Bullet's 0.372^0.02 brings back 0.980.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (registered)
        if (PhysicsWorld* pw = ExistingPhysics()) pw->Unregister(*this);
}

// Registration, the Bullet body, the collider lists and pending forces are not copied. The
// velocities come from the accessors because the stored fields can be out of date while the source
// has a live body.
Rigidbody& Rigidbody::operator=(const Rigidbody& other) {
    Component::operator=(other);
    bodyMass = other.bodyMass;
    linearDrag = other.linearDrag;
    rotationalDrag = other.rotationalDrag;
    gravity = other.gravity;
    kinematic = other.kinematic;
    interpolationMode = other.interpolationMode;
    detectionMode = other.detectionMode;
    frozen = other.frozen;
    maxSpin = other.maxSpin;
    comSet = other.comSet;
    comLocal = other.comLocal;
    storedVelocity = other.velocity();
    storedAngularVelocity = other.angularVelocity();
    return *this;
}

bool Rigidbody::AcceptVector(const Vector3& v, const char* what) const {
    return RefuseNonFinite(v, *this, what);
}

void Rigidbody::SetMass(float value) {
    // AddForce() divides impulses by this mass, so it has to stay above zero.
    bodyMass = ClampPositive(value, *this, "mass");
    if (registered) ExistingPhysics()->MarkBodyDirty(*this);
}

void Rigidbody::SetDrag(float value) {
    // The finite test must come first: std::max(NaN, 0.0f) would return the NaN.
    if (!RefuseNonFinite(value, *this, "drag")) return;
    linearDrag = std::max(value, 0.0f);
    ApplySettingsToBody();
}

void Rigidbody::SetAngularDrag(float value) {
    if (!RefuseNonFinite(value, *this, "angular drag")) return;
    rotationalDrag = std::max(value, 0.0f);
    ApplySettingsToBody();
}

void Rigidbody::SetUseGravity(bool value) {
    gravity = value;
    ApplySettingsToBody();
    // Bullet applies no gravity to a sleeping body, so without this a resting body would not react
    // to the change.
    WakeBody();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same value again must not drop a waiting move target or overwrite the stored
    // velocities.
    if (kinematic == value) return;
    if (value) {
        storedVelocity = Vector3(0.0f);
        storedAngularVelocity = Vector3(0.0f);
    } else {
        storedVelocity = velocity();
        storedAngularVelocity = angularVelocity();
    }
    kinematic = value;
    // A target given in one mode is not carried over into the other.
    hasMoveTarget = hasRotateTarget = false;
    if (registered) ExistingPhysics()->MarkBodyDirty(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    detectionMode = value;
    ApplySettingsToBody();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    frozen = value;
    ApplySettingsToBody();
}

Vector3 Rigidbody::velocity() const {
    if (body) return FromBt(body->getLinearVelocity());
    return storedVelocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!AcceptVector(value, "velocity")) return;
    storedVelocity = value;
    if (body && !kinematic) {
        // setLinearVelocity() ignores the linear factor, so frozen axes are masked here: with
        // FreezePositionY, (3, 4, 0) becomes (3, 0, 0). storedVelocity keeps the unmasked value.
        body->setLinearVelocity(ToBt(value) * body->getLinearFactor());
        WakeForVelocity(value);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (body) return FromBt(body->getAngularVelocity());
    return storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!AcceptVector(value, "angular velocity")) return;
    // Limits the length and keeps the direction: at the default limit of 7 rad/s, (0, 14, 0)
    // becomes (0, 7, 0).
    Vector3 v = ClampMagnitude(value, maxSpin);
    storedAngularVelocity = v;
    if (body && !kinematic) {
        body->setAngularVelocity(ToBt(v) * body->getAngularFactor());
        WakeForVelocity(v);
    }
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    if (!RefuseNonFinite(value, *this, "max angular velocity")) return;
    // Only stores the limit; a spin already above it is not reduced here.
    maxSpin = std::max(value, 0.0f);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Linear velocity plus spin x arm: a body turning in place at (0, 2, 0) moves a point 1 unit
    // along +X from its centre of mass at (0, 0, -2).
    return velocity() + Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::centerOfMass() const {
    if (comSet) return comLocal;
    // comScaled already contains the scale, so it is divided out: an offset of (0, 1, 0) at scale
    // 2 is (0, 0.5, 0) in local space.
    return SafeDivide(comScaled, transform().lossyScale());
}

void Rigidbody::SetCenterOfMass(const Vector3& value) {
    if (!AcceptVector(value, "centre of mass")) return;
    comSet = true;
    comLocal = value;
    if (registered) ExistingPhysics()->MarkBodyDirty(*this);
}

void Rigidbody::ResetCenterOfMass() {
    comSet = false;
    if (registered) ExistingPhysics()->MarkBodyDirty(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Only rotates and translates; TransformPoint() would apply the scale a second time.
    return transform().position() + transform().rotation() * comScaled;
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::SetPosition(const Vector3& value) {
    if (!AcceptVector(value, "position")) return;
    // Writes the transform at once, unlike MovePosition(), which leaves a target for the next
    // step.
    transform().SetPosition(value);
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::SetRotation(const Quaternion& value) {
    if (!RefuseNonFinite(value, *this, "rotation")) return;
    transform().SetRotation(value);
}

void Rigidbody::MovePosition(const Vector3& value) {
    if (!AcceptVector(value, "move position")) return;
    // One target is kept, so the last call before the step wins.
    moveTarget = value;
    hasMoveTarget = true;
    WakeBody();
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (!RefuseNonFinite(value, *this, "move rotation")) return;
    rotateTarget = Normalize(value);
    hasRotateTarget = true;
    WakeBody();
}

void Rigidbody::Sleep() {
    if (!body || kinematic) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet ignores this request for a body set to DISABLE_DEACTIVATION, as the chassis of a
    // wheeled vehicle is: such a body is stopped but stays active.
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    WakeBody();
}

bool Rigidbody::IsSleeping() const {
    return body && inBulletWorld && !kinematic && !body->isActive();
}

void Rigidbody::WakeBody() {
    // Also restarts Bullet's rest timer, so a caller that does this every step keeps the body
    // awake.
    if (body && !kinematic) body->activate(true);
}

// Stopping a body does not wake it (a sleeping body stands still already) and leaves an awake one's
// rest timer running, so a body held still can fall asleep.
void Rigidbody::WakeForVelocity(const Vector3& value) {
    if (value != Vector3(0.0f)) WakeBody();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!AcceptVector(force, "force")) return;
    if (kinematic) return;
    // Everything is reduced to a force or a velocity change, with the mass at the time of the
    // call. At mass 2, an Acceleration of 3 becomes a force of 6 and an Impulse of 10 a velocity
    // change of 5.
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            pendingForce += force * bodyMass;
            break;
        case ForceMode::Impulse:
            pendingDeltaV += force / bodyMass;
            break;
        case ForceMode::VelocityChange:
            pendingDeltaV += force;
            break;
    }
    hasPending = true;
    WakeBody();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    if (!AcceptVector(force, "force")) return;
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!AcceptVector(torque, "torque")) return;
    if (kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            // Needs no inertia, so it becomes a spin change straight away: 10 rad/s² over a 0.02 s
            // step is 0.2 rad/s.
            pendingDeltaW += torque * World::Current().fixedDeltaTime();
            break;
        case ForceMode::Impulse:
            // Kept apart from pendingDeltaW because it still needs the inverse inertia, which
            // ApplyPendingForces() reads from the body.
            pendingAngImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pendingDeltaW += torque;
            break;
    }
    hasPending = true;
    WakeBody();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    if (!AcceptVector(torque, "torque")) return;
    AddTorque(transform().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!AcceptVector(force, "force") || !AcceptVector(position, "force position")) return;
    if (kinematic) return;
    // Covers the linear part, and also sets hasPending and wakes the body for the torque added
    // below.
    AddForce(force, mode);
    Vector3 arm = position - worldCenterOfMass();
    Vector3 torque = Cross(arm, force);
    switch (mode) {
        case ForceMode::Force:
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            pendingTorque += torque * bodyMass;
            break;
        case ForceMode::Impulse:
            pendingAngImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            // The input is free of mass, so the mass is put in before the inertia is applied
            // later: mass 2, arm (1, 0, 0) and a change of (0, 3, 0) give an angular impulse of
            // (0, 0, 6).
            pendingAngImpulse += torque * bodyMass;
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!RefuseNonFinite(explosionForce, *this, "explosion force") ||
        !AcceptVector(explosionPosition, "explosion position") ||
        !RefuseNonFinite(explosionRadius, *this, "explosion radius") ||
        !RefuseNonFinite(upwardsModifier, *this, "explosion upwards modifier"))
        return;
    Vector3 target = worldCenterOfMass();
    float distance = Distance(target, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // Uses the distance to the real explosion point, not the lowered one: at radius 10 and
    // distance 4, a force of 100 acts with 60. A negative radius means no fall-off, like zero.
    float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    Vector3 centre = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    Vector3 direction = Normalized(target - centre);
    // A body exactly at the centre has no direction away from it, so it is pushed straight up.
    if (IsZero(direction)) direction = Vector3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (explosionForce * falloff), mode);
}

btRigidBody* Rigidbody::bulletBody() {
    if (!registered) return nullptr;
    // May build the body, so it has to run before the pointer is read. The component keeps
    // ownership of what is returned.
    ExistingPhysics()->EnsureBody(*this);
    return body.get();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* pw = ExistingPhysics()) pw->Unregister(*this);
}

void Rigidbody::ApplySettingsToBody() {
    if (!body) return;
    float dt = World::Current().fixedDeltaTime();
    // Damping depends on the step length, so it holds only for the fixedDeltaTime read here.
    body->setDamping(DampingFor(linearDrag, dt), DampingFor(rotationalDrag, dt));
    int flags = body->getFlags();
    if (gravity && !kinematic) {
        body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        if (PhysicsWorld* pw = ExistingPhysics()) body->setGravity(ToBt(pw->gravity()));
    } else {
        // Without the flag, Bullet would overwrite the zero below when the body is added to its
        // world or the world's gravity is set.
        body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    // 1 lets motion through and 0 blocks it: FreezePositionY alone gives the linear factor (1, 0,
    // 1).
    auto axisFree = [&](RigidbodyConstraints f) { return HasFlag(frozen, f) ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(axisFree(RigidbodyConstraints::FreezePositionX),
                                    axisFree(RigidbodyConstraints::FreezePositionY),
                                    axisFree(RigidbodyConstraints::FreezePositionZ)));
    body->setAngularFactor(btVector3(axisFree(RigidbodyConstraints::FreezeRotationX),
                                     axisFree(RigidbodyConstraints::FreezeRotationY),
                                     axisFree(RigidbodyConstraints::FreezeRotationZ)));
    if (detectionMode == CollisionDetectionMode::Discrete || kinematic) {
        // A zero threshold switches Bullet's continuous test off.
        body->setCcdMotionThreshold(0.0f);
        body->setCcdSweptSphereRadius(0.0f);
    } else if (const btCollisionShape* s = body->getCollisionShape()) {
        btVector3 lo, hi;
        s->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = (hi - lo) * 0.5f;
        // The thinnest half extent decides: a 1 x 0.2 x 2 box gives 0.1, so both values become
        // 0.05. The floor keeps a flat shape from yielding zero, which would switch the test off.
        float smallest = std::max(std::min({extent.x(), extent.y(), extent.z()}), 1e-3f);
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.5f);
    }
}

void Rigidbody::ApplyPendingForces(float /*dt*/) {
    if (!hasPending) return;
    hasPending = false;
    if (body && !kinematic) {
        // Bullet applies the freeze factors to forces and torques itself, but not in the velocity
        // setters, so the sums below multiply them in by hand.
        body->applyCentralForce(ToBt(pendingForce));
        body->applyTorque(ToBt(pendingTorque));
        btVector3 v = body->getLinearVelocity() + ToBt(pendingDeltaV) * body->getLinearFactor();
        btVector3 w = body->getAngularVelocity() +
                      (body->getInvInertiaTensorWorld() * ToBt(pendingAngImpulse) + ToBt(pendingDeltaW)) *
                          body->getAngularFactor();
        body->setLinearVelocity(v);
        body->setAngularVelocity(w);
    }
    // Cleared even when there was no dynamic body to take them, so old forces cannot surface in a
    // later step.
    pendingForce = pendingDeltaV = pendingTorque = pendingAngImpulse = pendingDeltaW = Vector3(0.0f);
}

}  // namespace engine
