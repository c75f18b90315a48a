/*
 * Declares a purely static front to the current PhysicsWorld, so callers need neither an instance
 * nor the world itself. The default arguments live here and not in the definitions, which makes
 * this the one place that decides the reach, layers and trigger handling of a short call. Casts
 * and the sphere check default to DefaultRaycastLayers, whereas the overlap queries default to
 * AllLayers.
 */
#pragma once
#include <limits>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Ray.h"

namespace engine {

// Scene queries and settings on the current world's physics.
class Physics {
public:
    // The layer constants are taken from PhysicsWorld, so a change there carries over and the two
    // cannot drift apart.
    static constexpr int AllLayers = PhysicsWorld::AllLayers;
    static constexpr int IgnoreRaycastLayer = PhysicsWorld::IgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = PhysicsWorld::DefaultRaycastLayers;
    // Default reach of the casts, meaning no limit; code that receives it must cope with an
    // infinite distance.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Leaving out the last argument ignores the pair; pass false to make it collide again.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Layers are given as single numbers here, unlike the queries below, which take a mask of
    // layers.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SyncTransforms();

    // The hit comes before the distance, and its type is what picks this overload.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The third argument is a distance. An integer converts silently, so Raycast(origin,
    // direction, 8) means a reach of 8 and not layer mask 8; to give a mask, spell out the
    // distance first.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Has no distance parameter, since the two points already set the reach; the argument after
    // the hit is therefore the mask.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The radius sits between origin and direction, whereas the overload with a ray takes it after
    // the ray.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Returns every match as a list, which may be empty, instead of a yes or no.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f), int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Its default mask differs from that of OverlapSphere. A collider on a layer that only
    // AllLayers includes can appear in the overlap list while this check, called with the same
    // center and radius, does not count it; pass the same mask to both when they must agree.
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
