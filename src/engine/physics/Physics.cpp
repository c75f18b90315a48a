/*
 * Forwards static calls to whichever PhysicsWorld is current. The world is looked up on every call
 * and no reference is kept, so a setting changes only the world that is current at that moment,
 * and a query runs against that same one. The overloads differ just in how they unpack a ray, turn
 * two points into a direction and length, or pass a null hit pointer when the caller wants only a
 * yes or no.
 */
#include "engine/physics/Physics.h"

namespace engine {

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}
// Acts on the current world alone; if another world becomes current, its gravity is whatever was
// set on that one.
void Physics::SetGravity(const Vector3& value) {
    PhysicsWorld::Current().SetGravity(value);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Current().queriesHitTriggers;
}
// Written straight to a public field of the world, so no other work happens on a change.
void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Current().queriesHitTriggers = value;
}

// The flag is passed through, so one method serves both to ignore a pair and to stop ignoring it.
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::Current().IgnoreCollision(a, b, ignore);
}
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsWorld::Current().GetIgnoreCollision(a, b);
}
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

// The reference becomes a pointer, because the world's version takes an optional hit.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}
// Null tells the world that no hit details are wanted; the result is only whether something was
// hit.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}
// Unpacks the ray and otherwise matches the overload with origin and direction, so both must keep
// passing the same arguments.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}
// The ray's direction goes on as it is, with no normalizing at this level.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
// The segment becomes a ray whose reach is the segment's length. From (0, 0, 0) to (0, 3, 4) the
// direction is (0, 3, 4) and the maximum distance 5. The direction is not unit length, so the
// distance has to be taken in world units, not in multiples of the direction. If both points
// coincide, direction and distance are both zero.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(start, end - start, &hit, Distance(start, end), layerMask,
                                           triggers);
}
// Must compute direction and length exactly as the overload above, or the two could disagree on
// the same segment.
bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(start, end - start, nullptr, Distance(start, end), layerMask,
                                           triggers);
}
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask,
                                              triggers);
}
// The argument order changes on the way: callers give the ray before the radius, while the world
// wants the radius between origin and direction.
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().SphereCast(ray.origin, radius, ray.direction, &hit, maxDistance, layerMask,
                                              triggers);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}
// The result holds pointers to the colliders themselves, so it should not be kept beyond their
// lifetime.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers);
}
// Takes half extents: a box 2 units wide along an axis is passed as 1 on that axis.
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().CheckSphere(center, radius, layerMask, triggers);
}

}  // namespace engine
