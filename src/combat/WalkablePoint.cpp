#include "combat/WalkablePoint.h"

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"

namespace game {

namespace {
constexpr float sampleReach = 2.0f;
}

engine::Vector3 RandomWalkablePoint(const engine::Vector3& centre, float radius, int attempts) {
    const engine::NavMesh* nav = engine::World::Current().FindService<engine::NavMesh>();
    const bool walkable = nav && nav->hasMesh();
    // Every attempt draws its point even without a mesh, so later random choices do not depend on
    // whether one was baked.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const engine::Vector3 candidate = centre + engine::Random::insideUnitSphere() * radius;
        engine::NavMeshHit hit;
        if (walkable && nav->SamplePosition(candidate, hit, sampleReach, engine::NavMesh::AllAreas))
            return hit.position;
    }
    return centre;
}

}  // namespace game
