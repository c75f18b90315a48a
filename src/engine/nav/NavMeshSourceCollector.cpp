/*
 * Turns tagged colliders into oriented boxes for the nav mesh bake. Collect filters by tag, object
 * and collider, and asks BoxOf for the shape; the helpers work in local space where they can, so
 * the box keeps the object's rotation. BoxOf does not decide whether a box is floor or obstacle:
 * Collect sets that from the tag afterwards.
 */
#include "engine/nav/NavMeshSourceCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// The absolute scale keeps the half extents positive on mirrored objects; the centre goes through
// the full transform, so it does follow the mirroring.
NavBakeBox LocalBoxToWorld(const Transform& t, const Vector3& localCenter, const Vector3& localHalf) {
    Vector3 scale = glm::abs(t.lossyScale());
    NavBakeBox box;
    box.center = t.TransformPoint(localCenter);
    box.rotation = t.rotation();
    box.halfExtents = localHalf * scale;
    return box;
}

NavBakeBox SphereBox(const SphereCollider& sphere) {
    const Transform& t = sphere.transform();
    Vector3 s = glm::abs(t.lossyScale());
    // The largest scale axis applies to the whole sphere: radius 0.5 under a scale of (1, 2, 1)
    // gives half extents of 1 on every axis.
    float r = sphere.radius() * std::max({s.x, s.y, s.z});
    NavBakeBox box;
    box.center = t.TransformPoint(sphere.center());
    box.rotation = t.rotation();
    box.halfExtents = Vector3(r);
    return box;
}

NavBakeBox CapsuleBox(const CapsuleCollider& capsule) {
    int axis = std::clamp(capsule.direction(), 0, 2);
    Vector3 half(capsule.radius());
    // The half length never falls below the radius, since a capsule that short is a sphere.
    half[axis] = std::max(capsule.height() * 0.5f, capsule.radius());
    return LocalBoxToWorld(capsule.transform(), capsule.center(), half);
}

NavBakeBox MeshBox(const MeshCollider& mesh) {
    const auto& verts = mesh.vertices();
    // A mesh without vertices becomes a box of no size at its origin, which also avoids reading
    // front() of an empty list.
    if (verts.empty()) return LocalBoxToWorld(mesh.transform(), Vector3(0.0f), Vector3(0.0f));
    Vector3 lo = verts.front(), hi = verts.front();
    for (const Vector3& v : verts)
        lo = glm::min(lo, v), hi = glm::max(hi, v);
    return LocalBoxToWorld(mesh.transform(), (lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

// Fallback for other collider kinds. The rotation is left at NavBakeBox's default, so the box
// follows the bounds, not the object.
NavBakeBox BoundsBox(const Collider& collider) {
    Bounds b = collider.bounds();
    NavBakeBox box;
    box.center = b.center;
    box.halfExtents = b.extents();
    return box;
}

bool IsBakeable(const Collider& c) {
    return c.enabled() && !c.isTrigger();
}

}  // namespace

NavBakeBox NavMeshSourceCollector::BoxOf(const Collider& collider) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider))
        return LocalBoxToWorld(box->transform(), box->center(), box->size() * 0.5f);
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return SphereBox(*sphere);
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) return CapsuleBox(*capsule);
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) return MeshBox(*mesh);
    return BoundsBox(collider);
}

std::vector<NavBakeBox> NavMeshSourceCollector::Collect(const World& world) {
    std::vector<NavBakeBox> boxes;
    for (NavMeshSourceTag* tag : world.FindObjectsOfType<NavMeshSourceTag>()) {
        const GameObject& go = tag->gameObject();
        // Tested before the static check, so a switched-off tag causes no warning.
        if (!tag->enabled()) continue;
        if (!go.isStatic) {
            Debug::LogWarning("NavMesh: '" + go.name() +
                              "' is marked for the bake but is not static; left out");
            continue;
        }
        // An object with several colliders yields one box for each, and they share the area of its
        // tag.
        for (Collider* collider : go.GetComponents<Collider>()) {
            if (!IsBakeable(*collider)) continue;
            NavBakeBox box = BoxOf(*collider);
            box.walkable = tag->area == NavMeshArea::Walkable;
            boxes.push_back(box);
        }
    }
    return boxes;
}

}  // namespace engine
