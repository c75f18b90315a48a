#pragma once
// The physics of one world: a Bullet dynamics world behind the rigid-body and collider components.
//
// For classes built on top (joints, the character controller, wheels):
// - PhysicsWorld::Current() (or World::Current().Service<PhysicsWorld>()) gives this service;
//   bulletWorld() the btDiscreteDynamicsWorld (single precision). Bullet bodies sit at the world
//   centre of mass with the transform's rotation (Rigidbody::worldCenterOfMass()).
// - Rigidbody::bulletBody() creates the btRigidBody on demand while the component is in the world;
//   it keeps its identity until the component leaves the world (switched off, deactivated,
//   destroyed). Before that, every constraint owner gets OnBodyLeaving(body) and must remove its
//   Bullet constraints that use it.
// - AddConstraintOwner/RemoveConstraintOwner register a PhysicsConstraintOwner: OnBeforePhysicsStep
//   runs after the transforms were synced, just before Bullet steps; OnAfterPhysicsStep runs after
//   the step, before contacts are delivered (check breaking there, e.g. with
//   btTypedConstraint::isEnabled() after setBreakingImpulseThreshold). Removing an owner while the
//   world iterates is safe.
// - A Collider subclass that is not part of a rigid body (the character controller) overrides
//   isStandaloneKinematic() to return true and CreateCollisionShape(): the world then keeps its own
//   kinematic-like btCollisionObject (Collider::collisionObject()) at the transform's pose (sync
//   with SyncPoseNow() after moving it), under the same layer, ignore and trigger rules; in contact
//   rules it counts as a kinematic body. Returning a null shape keeps a collider out of Bullet.
// - DeliverControllerHit() raises OnControllerColliderHit on every component of the controller's
//   object (in order, switched-off ones too). Trigger enter/stay/exit for the controller come from
//   the world's own contact walk.
// - ColliderFromBullet(object, childIndex) maps a Bullet object (plus the compound child index of a
//   contact or ray result; -1 if none) back to its collider; PassesFilter() tells whether a query
//   with a mask and trigger choice may report a collider.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/WorldService.h"
#include "engine/physics/Collision.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

// Something that owns Bullet constraints between bodies (the joints).
class PhysicsConstraintOwner {
public:
    virtual ~PhysicsConstraintOwner() = default;
    virtual void OnBeforePhysicsStep() {}
    virtual void OnAfterPhysicsStep() {}
    virtual void OnBodyLeaving(Rigidbody& /*body*/) {}
};

class PhysicsWorld : public WorldService {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics service of the current world (created on first use).
    static PhysicsWorld& Current();

    btDiscreteDynamicsWorld& bulletWorld();

    Vector3 gravity() const { return gravityValue; }
    void SetGravity(const Vector3& value);
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
    bool queriesHitTriggers = true;

    // ---- Layers (names are the world's) and the collision matrix.
    std::string LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers that collide with a layer, as bits.
    uint32_t LayerCollisionMask(int layer) const;

    // ---- Ignored collider pairs (kept while both colliders live, also across disable/enable).
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // ---- Queries. Distances are clamped to a large finite range; directions are normalised.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 int layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray once, nearest first (ties: creation order).
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       int layerMask = DefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                    float maxDistance = std::numeric_limits<float>::infinity(),
                    int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching the shape, in creation order.
    std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                      int layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings Bullet up to date with the scene: new and changed colliders and bodies, moved
    // transforms. Runs before every step and every query; it walks the colliders and bodies only
    // when something of them may have changed (Transform::physicsPoseEpoch).
    void SyncTransforms();
    // How many times SyncTransforms walked the colliders and bodies.
    int transformSyncWalks() const;

    // ---- For the classes built on top (see the note at the top of this file).
    void AddConstraintOwner(PhysicsConstraintOwner& owner);
    void RemoveConstraintOwner(PhysicsConstraintOwner& owner);
    void DeliverControllerHit(Collider& controller, const ControllerColliderHit& hit);
    Collider* ColliderFromBullet(const btCollisionObject* object, int childIndex) const;
    bool PassesFilter(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const;

    // Number of physics steps run so far.
    int stepCount() const { return steps; }
    // Contact pairs (collisions and triggers) touching after the last step.
    int activePairCount() const;

    void OnFixedStep() override;

    // Used by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void MarkShapeDirty(Collider& collider);
    void MarkBodyDirty(Rigidbody& body);
    void MarkFilterDirty(Collider& collider);
    void ForgetCollider(Collider& collider);  // on destruction: drops its ignore entries
    void EnsureBody(Rigidbody& body);
    void PushPose(Collider& collider);

    struct Impl;

private:
    void Step(float dt);

    std::unique_ptr<Impl> impl;
    Vector3 gravityValue{0.0f, -9.81f, 0.0f};
    int steps = 0;
};

}  // namespace engine
