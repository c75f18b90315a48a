// The scene queries of PhysicsWorld.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
using namespace physics_detail;

namespace {
// An infinite distance is cut to this before the far end of the cast is computed, since origin +
// unit * infinity would give Bullet no usable point.
constexpr float kMaxQueryDistance = 1e5f;

// One candidate in world space; fraction runs from 0 at the start of the cast to 1 at its far end.
struct Hit {
    Collider* collider;
    float fraction;
    Vector3 point, normal;
};

// For a compound shape Bullet reports the child's index in m_triangleIndex. Without shape info the
// result is -1, which the collider lookup answers with the body's first part.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Accepts a Bullet object when any of its layers is in the mask; colliders are checked one by one.
bool ProxyInMask(const btBroadphaseProxy* proxy, int layerMask) {
    // The filter group holds one bit per layer of the object's colliders: a body with parts on
    // layers 3 and 5 has group 40, so a mask of 8 lets it through and Accept then drops the part
    // on layer 5.
    return (proxy->m_collisionFilterGroup & layerMask) != 0;
}

// What a ray or sweep keeps of the hits Bullet reports: every hit, or only the nearest so far.
struct HitCollector {
    HitCollector(const PhysicsWorld& w, int mask, QueryTriggerInteraction q, bool all)
        : world(w), layerMask(mask), triggers(q), collectAll(all) {}
    const PhysicsWorld& world;
    int layerMask;
    QueryTriggerInteraction triggers;
    bool collectAll;
    // A null collider means nothing was hit; the casts test that instead of the fraction, because
    // a hit at the far end also has fraction 1.
    Hit best{nullptr, 1.0f, {}, {}};
    std::vector<Hit> hits;

    // Turns Bullet's object and child index into a collider and applies the exact layer and
    // trigger rules; null tells the callback to pass over this hit.
    Collider* Accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shape) const {
        Collider* c = world.ColliderFromBullet(object, ChildIndexOf(shape));
        return c && world.PassesFilter(*c, layerMask, triggers) ? c : nullptr;
    }
    // Returns the fraction Bullet should clip further hits to.
    btScalar Add(const Hit& h, btScalar closest) {
        // Handing back the old limit keeps Bullet from clipping, so hits behind this one are still
        // reported.
        if (collectAll) {
            hits.push_back(h);
            return closest;
        }
        // No comparison is needed, because the returned fraction becomes Bullet's new limit: after
        // a hit at 0.6 one at 0.3 is still reported and replaces it, while one at 0.8 is not.
        best = h;
        return h.fraction;
    }
};

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool normalInWorldSpace) {
    // A local normal only needs the object's rotation, since scale is built into the shapes and
    // not into Bullet's transforms.
    return (normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal).normalized();
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld& w, int mask, QueryTriggerInteraction q, bool all, btVector3 from,
                btVector3 to)
        : collect(w, mask, q, all), from(from), to(to) {
        // The default convex ray test misses a shape whose surface lies within its collision
        // margin of the ray's start (a few centimetres for a box): GJK finds those hits exactly.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Replaces Bullet's default test, which also consults the object's own collision mask; a query
    // therefore finds objects whatever the layer collision matrix says.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyInMask(proxy, collect.layerMask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = collect.Accept(r.m_collisionObject, r.m_localShapeInfo);
        // Leaving the limit unchanged makes a rejected collider transparent: a filtered trigger in
        // front does not hide the wall behind it.
        if (!c) return m_closestHitFraction;
        btVector3 n = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        Hit h{c, r.m_hitFraction, FromBt(from.lerp(to, r.m_hitFraction)), FromBt(n)};
        if (!collect.collectAll) m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = collect.Add(h, m_closestHitFraction);
        return m_closestHitFraction;
    }
    HitCollector collect;
    btVector3 from, to;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld& w, int mask, QueryTriggerInteraction q, bool all)
        : collect(w, mask, q, all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyInMask(proxy, collect.layerMask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = collect.Accept(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        btVector3 n = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        // In spite of its name m_hitPointLocal is in world space for a sweep, so it is stored
        // without a transform; the normal does depend on the flag.
        Hit h{c, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n)};
        m_closestHitFraction = collect.Add(h, m_closestHitFraction);
        return m_closestHitFraction;
    }
    HitCollector collect;
};

// Gathers the colliders touching a probe object. Bullet calls addSingleResult for each contact
// point, so one collider can turn up several times and is kept once.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorld& w, const btCollisionObject* probe, int mask,
                    QueryTriggerInteraction q)
        : world(w), probe(probe), layerMask(mask), triggers(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyInMask(proxy, layerMask); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the probe on either side, and the child index has to be taken from the
        // same side as the other object.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = world.ColliderFromBullet(other, probeFirst ? index1 : index0);
        if (c && world.PassesFilter(*c, layerMask, triggers) &&
            std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0.0f;
    }
    const PhysicsWorld& world;
    const btCollisionObject* probe;
    int layerMask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*> found;
};

RaycastHit ToRaycastHit(const Hit& h, float length) {
    RaycastHit out;
    out.point = h.point;
    out.normal = h.normal;
    // The length must be the distance after PrepareCast has clamped it, as the fraction refers to
    // that: 0.25 of a cast of 40 is a distance of 10. For a sphere it is the way its centre
    // travelled.
    out.distance = h.fraction * length;
    out.collider = Ref<Collider>(h.collider);
    out.rigidbody = Ref<Rigidbody>(h.collider->attachedRigidbody());
    out.transform = Ref<Transform>(&h.collider->transform());
    return out;
}

// Nearest first; one hit per collider; ties in creation order.
std::vector<RaycastHit> SortedHits(std::vector<Hit>& hits, float length) {
    // The id settles equal fractions, so the order of the result does not depend on the order in
    // which Bullet visits its objects.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->colliderId() < b.collider->colliderId();
    });
    std::vector<RaycastHit> out;
    std::vector<const Collider*> seen;
    for (const Hit& h : hits) {
        // A mesh can report several triangles for one collider. As the hits are already sorted,
        // the first one met is the nearest, and later ones are dropped.
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
        seen.push_back(h.collider);
        out.push_back(ToRaycastHit(h, length));
    }
    return out;
}

// Clamps a query to something Bullet can take; false when the input is unusable.
bool PrepareCast(const Vector3& origin, const Vector3& direction, float& maxDistance, Vector3& unit) {
    // Distance is tested for NaN alone, because infinity is a valid request for the longest
    // possible cast and is clamped below.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Debug::LogWarning("Physics: a query with a non-finite origin, direction or distance was refused");
        return false;
    }
    unit = Normalized(direction);
    // A zero direction or a distance of zero or less counts as a plain miss, without a warning.
    if (IsZero(unit) || maxDistance <= 0.0f) return false;
    // The caller's variable is changed on purpose: it sets the far end of the cast and later
    // scales the fractions.
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

std::vector<Collider*> InCreationOrder(std::vector<Collider*> found) {
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->colliderId() < b->colliderId(); });
    return found;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!PrepareCast(origin, direction, maxDistance, unit)) return false;
    // Brings poses and shapes changed since the last sync into Bullet, so the ray sees them
    // without waiting for a step. It comes after the input check, so a refused query costs no
    // sync.
    SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    RayCallback cb(*this, layerMask, triggers, false, from, to);
    bulletWorld().rayTest(from, to, cb);
    // On a miss the caller's hit is left as it was; a null hit is allowed when just the answer
    // matters.
    if (!cb.collect.best.collider) return false;
    if (hit) *hit = ToRaycastHit(cb.collect.best, maxDistance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!PrepareCast(origin, direction, maxDistance, unit)) return {};
    SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    RayCallback cb(*this, layerMask, triggers, true, from, to);
    bulletWorld().rayTest(from, to, cb);
    return SortedHits(cb.collect.hits, maxDistance);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    // Written as !(radius > 0) so that NaN is refused along with zero and negative values; a bad
    // radius gives no warning.
    if (!PrepareCast(origin, direction, maxDistance, unit) || !(radius > 0.0f) || !std::isfinite(radius))
        return false;
    SyncTransforms();
    btSphereShape sphere(radius);
    // A sphere looks the same in every orientation, so both ends use the identity rotation and the
    // sweep is a pure translation.
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * maxDistance));
    SweepCallback cb(*this, layerMask, triggers, false);
    bulletWorld().convexSweepTest(&sphere, from, to, cb);
    if (!cb.collect.best.collider) return false;
    if (hit) *hit = ToRaycastHit(cb.collect.best, maxDistance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!PrepareCast(origin, direction, maxDistance, unit) || !(radius > 0.0f) || !std::isfinite(radius))
        return {};
    SyncTransforms();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * maxDistance));
    // With collectAll set, the limit stays at 1 and the whole path is reported; SortedHits then
    // reduces it to the nearest hit for each collider.
    SweepCallback cb(*this, layerMask, triggers, true);
    bulletWorld().convexSweepTest(&sphere, from, to, cb);
    return SortedHits(cb.collect.hits, maxDistance);
}

namespace {
// Shared by the overlap queries: syncs, tests a temporary object against the world and returns the
// colliders by ascending id.
std::vector<Collider*> Overlap(PhysicsWorld& pw, btCollisionShape& shape, const btTransform& pose,
                               int layerMask, QueryTriggerInteraction triggers) {
    pw.SyncTransforms();
    // The probe is never added to the world, so it can live on the stack with the caller's shape
    // and leaves no pairs behind.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(pw, &probe, layerMask, triggers);
    pw.bulletWorld().contactTest(&probe, cb);
    return InCreationOrder(std::move(cb.found));
}
}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return {};
    btSphereShape sphere(radius);
    return Overlap(*this, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                   triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction triggers) {
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(orientation)) return {};
    // Negative extents are mirrored and flat ones thickened: (0, -1, 2) becomes (0.0001, 1, 2),
    // which gives Bullet a box with volume.
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(kMinimumSize));
    btBoxShape box(ToBt(half));
    Quaternion q = Normalize(orientation);
    return Overlap(*this, box, btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(center)), layerMask,
                   triggers);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    // Does the full overlap query, so unusable input gives an empty list and therefore false.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace engine
