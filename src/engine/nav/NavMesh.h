#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/WorldService.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshBuildSettings.h"

class dtNavMeshQuery;

namespace engine {

class NavCrowd;
class NavMeshAgent;

// The answer of a nav mesh query.
struct NavMeshHit {
    Vector3 position{Infinity};
    float distance = Infinity;
    int mask = 0;  // area bit of the polygon that was hit
    bool hit = false;
};

// The world's nav mesh and its crowd of agents. It bakes from the marked static colliders
// (NavMeshSourceTag) when a scene has loaded and on request, and steps the agents once per frame
// after the frame step.
class NavMesh : public WorldService {
public:
    static constexpr int AllAreas = -1;

    NavMesh();
    ~NavMesh() override;

    NavMeshBuildSettings buildSettings;

    // Rebuilds the mesh from the scene. Agents stay in the crowd when they are still near the
    // mesh (keeping their destinations); agents waiting for a mesh join it. Returns whether a mesh
    // exists afterwards.
    bool Bake();
    // Bakes from explicit geometry (tools and tests).
    bool Bake(const std::vector<NavBakeBox>& boxes);
    void Clear();
    bool hasMesh() const { return mesh != nullptr; }
    int polygonCount() const { return polygons; }

    // The point of the mesh nearest to source within maxDistance, on the areas in areaMask.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;

    // For agents and benchmarks.
    NavCrowd* crowd() const { return agentCrowd.get(); }
    dtNavMesh* detourMesh() const { return mesh.get(); }
    dtNavMeshQuery* query() const { return meshQuery; }

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

    void OnAfterUpdate() override;
    void OnSceneLoaded() override;

private:
    void ReplaceMesh(DetourMeshPtr newMesh, int polygonCount);
    void JoinMovedAgents();

    DetourMeshPtr mesh;
    dtNavMeshQuery* meshQuery = nullptr;
    std::unique_ptr<NavCrowd> agentCrowd;
    std::vector<NavMeshAgent*> agents;  // enabled agents in the order they were enabled
    int polygons = 0;
};

}  // namespace engine
