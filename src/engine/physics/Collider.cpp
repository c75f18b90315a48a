/*
 * Ties a collider's life cycle and settings to the physics world and answers geometric questions
 * about its shape. Enabling registers the collider and disabling unregisters it; setting changes
 * and pose pushes reach the world only while it is registered. Closest-point and bounds queries
 * use the stored shape, or build a temporary one from the transform's scale when there is none.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
uint32_t nextColliderId = 1;

// Gives null when there is no current world or it has no physics service, so teardown and setters
// simply skip their call.
PhysicsWorld* ExistingPhysics() {
    World* w = World::CurrentOrNull();
    return w ? w->FindService<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider::Collider() : id(nextColliderId++) {}
// Registration, shape and Bullet objects keep their member defaults here, so the copy starts
// unregistered and dirty under a fresh id.
Collider::Collider(const Collider& other) : Component(other), id(nextColliderId++) {
    trigger = other.trigger;
    material = other.material;
}

Collider::~Collider() {
    if (registered)
        if (PhysicsWorld* pw = ExistingPhysics()) pw->Unregister(*this);
}

Collider& Collider::operator=(const Collider& other) {
    Component::operator=(other);
    trigger = other.trigger;
    material = other.material;
    return *this;
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    ShapeChanged();
}

void Collider::SetSharedMaterial(PhysicMaterialRef value) {
    material = std::move(value);
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!registered || isStandaloneKinematic()) return nullptr;
    // The walk starts at the collider's own object; a body that is not in the world is passed over
    // and the search goes on upwards.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->isInWorld()) return rb;
    return nullptr;
}

btCollisionObject* Collider::collisionObject() const {
    if (ownObject) return ownObject.get();
    if (body) return body->body.get();
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* pw = ExistingPhysics()) pw->Unregister(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* pw = ExistingPhysics()) pw->ForgetCollider(*this);
}

void Collider::ShapeChanged() {
    if (!registered) return;
    if (PhysicsWorld* pw = ExistingPhysics()) pw->MarkShapeDirty(*this);
}

void Collider::SyncPoseNow() {
    if (!registered) return;
    if (PhysicsWorld* pw = ExistingPhysics()) pw->PushPose(*this);
}

namespace {
// The centre goes through the transform's point mapping, but the frame carries only rotation and
// position, because the shape already has the scale applied.
btTransform ShapeFrame(const Transform& t, const Vector3& localCenter) {
    Vector3 p = t.TransformPoint(localCenter);
    Quaternion q = t.rotation();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}
Vector3 ToVector(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
}  // namespace

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* s = shape.get();
    if (!s) {
        temporary = CreateCollisionShape(transform().lossyScale());
        s = temporary.get();
    }
    if (!s || !s->isConvex()) return position;
    // Zero radius and zero margin make the sphere a bare point, so the measured distance is to the
    // position itself.
    btSphereShape point(0.0f);
    point.setMargin(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(s), &point, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ShapeFrame(transform(), shapeCenter());
    input.m_transformB =
        btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z));
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    if (!out.m_hasResult || out.m_distance <= 0.0f) return position;
    // The result point lies on the query sphere and the normal runs from it towards the shape. For
    // a box face at x = 1 and position x = 3, the normal is -1 and the distance 2, giving 3 - 2 =
    // 1.
    return ToVector(out.m_pointInWorld + out.m_normalOnBInWorld * out.m_distance);
}

Bounds Collider::bounds() const {
    Bounds result(transform().position(), Vector3(0.0f));
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* s = shape.get();
    if (!s) {
        temporary = CreateCollisionShape(transform().lossyScale());
        s = temporary.get();
    }
    if (!s || !isActiveAndEnabled()) return result;
    btVector3 lo, hi;
    s->getAabb(ShapeFrame(transform(), shapeCenter()), lo, hi);
    result.SetMinMax(ToVector(lo), ToVector(hi));
    return result;
}

}  // namespace engine
