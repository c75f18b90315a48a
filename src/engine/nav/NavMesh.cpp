/*
 * Owns the baked mesh, the query over it and the crowd that walks on it, and replaces all three
 * together. The crowd refers to the other two, so it is torn down first and built last. Registered
 * agents are listed apart from the crowd, which lets them join the next one after a bake. After
 * each frame's update, agents left outside get another try if their object has moved, and then the
 * crowd steps.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSourceCollector.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;

// Finds the polygon point nearest to a centre, in true distance (Detour's own nearest-polygon
// search ranks polygons under the centre by height alone).
class NearestPointQuery : public dtPolyQuery {
public:
    NearestPointQuery(const dtNavMeshQuery& q, const float* c) : query(q), center(c) {}
    // Detour hands over the polygons in batches, so the best one is kept in members across calls.
    // On a tie the first one found stays.
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float p[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], center, p, nullptr))) continue;
            float d = dtVdistSqr(p, center);
            if (d < bestDistanceSqr) {
                bestDistanceSqr = d;
                dtVcopy(best, p);
                bestArea = polys[i]->getArea();
                found = true;
            }
        }
    }
    const dtNavMeshQuery& query;
    const float* center;
    float best[3] = {0, 0, 0};
    float bestDistanceSqr = Infinity;
    unsigned char bestArea = 0;
    bool found = false;
};

}  // namespace

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    // Has to go before the query and the mesh it refers to; the members would otherwise be
    // destroyed too late for that.
    agentCrowd.reset();
    dtFreeNavMeshQuery(meshQuery);
}

bool NavMesh::Bake() {
    return Bake(NavMeshSourceCollector::Collect(world()));
}

bool NavMesh::Bake(const std::vector<NavBakeBox>& boxes) {
    NavMeshBaker::Result result = NavMeshBaker::Bake(boxes, buildSettings);
    if (!result.warning.empty()) Debug::LogWarning(result.warning);
    if (!result.error.empty()) Debug::LogError("NavMesh: the bake failed: " + result.error);
    // Runs after a failed bake as well: without a new mesh the old one is removed and the agents
    // are left outside.
    ReplaceMesh(std::move(result.mesh), result.polygonCount);
    return hasMesh();
}

void NavMesh::Clear() {
    ReplaceMesh(nullptr, 0);
}

// Agents keep their destinations across a new mesh: each one rejoins where it stands.
void NavMesh::ReplaceMesh(DetourMeshPtr newMesh, int polygonCount) {
    // Also sets each member's crowdIndex to -1, without which Join below would take it for a
    // member already.
    agentCrowd.reset();
    dtFreeNavMeshQuery(meshQuery);
    meshQuery = nullptr;
    mesh = std::move(newMesh);
    polygons = mesh ? polygonCount : 0;
    if (!mesh) return;
    meshQuery = dtAllocNavMeshQuery();
    if (!meshQuery || dtStatusFailed(meshQuery->init(mesh.get(), kQueryNodes))) {
        Debug::LogError("NavMesh: could not create the mesh query");
        // Falls back to the state without a mesh, so that hasMesh, query and crowd agree.
        dtFreeNavMeshQuery(meshQuery);
        meshQuery = nullptr;
        mesh.reset();
        polygons = 0;
        return;
    }
    agentCrowd = std::make_unique<NavCrowd>(*mesh, *meshQuery);
    for (NavMeshAgent* agent : agents)
        agentCrowd->Join(*agent);
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    if (!meshQuery || !IsFinite(source) || !std::isfinite(maxDistance) || maxDistance < 0.0f) return false;
    dtQueryFilter filter;
    // AllAreas (-1) becomes 0xffff, which lets through a polygon with any flag set.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    const float center[3] = {source.x, source.y, source.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPointQuery nearest(*meshQuery, center);
    meshQuery->queryPolygons(center, extents, &filter, &nearest);
    // The search covers a box, so its corners lie beyond maxDistance: with 1, a point at (0.9, 0,
    // 0.9) is found but is about 1.27 away and refused.
    if (!nearest.found || nearest.bestDistanceSqr > maxDistance * maxDistance) return false;
    hit.position = Vector3(nearest.best[0], nearest.best[1], nearest.best[2]);
    hit.distance = std::sqrt(nearest.bestDistanceSqr);
    // Area 3 gives mask 8.
    hit.mask = 1 << nearest.bestArea;
    hit.hit = true;
    return true;
}

void NavMesh::Register(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) != agents.end()) return;
    agents.push_back(&agent);
    if (agentCrowd) agentCrowd->Join(agent);
}

void NavMesh::Unregister(NavMeshAgent& agent) {
    agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
    // Leave ignores an agent that is not in the crowd.
    if (agentCrowd) agentCrowd->Leave(agent);
}

// An agent that found no mesh where it stood tries again once its object has been moved.
void NavMesh::JoinMovedAgents() {
    for (NavMeshAgent* agent : agents)
        if (!agent->isOnNavMesh() && agent->transform().worldPoseVersion() != agent->state.poseVersion) {
            // Noted before the try, so an agent still off the mesh costs one search per move and
            // not one per frame. A successful Join notes the version again after its own write.
            agent->state.poseVersion = agent->transform().worldPoseVersion();
            agentCrowd->Join(*agent);
        }
}

void NavMesh::OnAfterUpdate() {
    if (!agentCrowd) return;
    // Comes before the step, so an agent that joins here already moves in this frame.
    JoinMovedAgents();
    agentCrowd->Step(world().deltaTime());
}

void NavMesh::OnSceneLoaded() {
    Bake();
}

}  // namespace engine
