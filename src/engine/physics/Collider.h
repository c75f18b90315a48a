#pragma once
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// Base of every collider. While its component is on and its object active it is in the physics
// world: as a part of the nearest rigid body up the hierarchy (its attachedRigidbody), or else as
// a static object. Subclasses describe the shape; the world does the rest.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    // Copies the settings; the copy builds its own physics state.
    Collider& operator=(const Collider& other);

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    // Null means the default material.
    const PhysicMaterialRef& sharedMaterial() const { return material; }
    void SetSharedMaterial(PhysicMaterialRef value);

    // The body this collider is part of: on its own object or the nearest parent; null if static.
    Rigidbody* attachedRigidbody() const;
    // The point on the collider nearest to position (position itself when inside). Non-convex
    // meshes answer position unchanged.
    Vector3 ClosestPoint(const Vector3& position) const;
    // The world-space bounding box (empty at the transform's position while not in the world).
    Bounds bounds() const;

    // Creation order of colliders (fixes the order of pairs and overlap results).
    uint32_t colliderId() const { return id; }
    // The Bullet object that carries this collider now: its body, its own object, or null.
    btCollisionObject* collisionObject() const;
    bool isInWorld() const { return registered; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider(const Collider& other);

    // The shape in the collider's own frame, centred on shapeCenter(), with the transform's lossy
    // scale applied. A subclass that returns null stays out of the Bullet world.
    virtual std::unique_ptr<btCollisionShape> CreateCollisionShape(const Vector3& lossyScale) const = 0;
    // The shape's centre in the transform's local space (unscaled, like a designer's centre).
    virtual Vector3 shapeCenter() const { return Vector3(0.0f); }
    // A collider that is its own kinematic-like object (the character controller): it never joins
    // a rigid body, follows its transform, and counts as a body for contact and trigger rules.
    virtual bool isStandaloneKinematic() const { return false; }
    // Whether the shape can be part of a moving body (non-convex meshes cannot).
    virtual bool supportsDynamicBody() const { return true; }
    // Subclasses call this when a setting that shapes the collider changed.
    void ShapeChanged();
    // Pushes the transform's pose to the Bullet object now (after a controller's move).
    void SyncPoseNow();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool trigger = false;
    PhysicMaterialRef material;

    // Physics state, owned by the world while registered.
    uint32_t id = 0;
    int slot = -1;
    bool registered = false;
    bool shapeDirty = true;
    Rigidbody* body = nullptr;  // registered body this collider is part of
    int childIndex = -1;        // index in the body's compound, -1 if the body uses the shape directly
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> ownObject;  // static, trigger-on-body or standalone object
    uint64_t seenVersion = 0;
    Vector3 seenScale{1.0f};
    int seenLayer = 0;
};

}  // namespace engine
