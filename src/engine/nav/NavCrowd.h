#pragma once
#include <array>
#include <vector>

#include "engine/Math.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;

// The Detour crowd of the enabled agents that stand on the mesh. It grows as agents join, and
// mirrors each agent's settings into the crowd before every step and the crowd's results into
// the agent and its object after it.
class NavCrowd {
public:
    NavCrowd(dtNavMesh& mesh, dtNavMeshQuery& query);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Adds the agent at the point of the mesh nearest to its object; false when none is near.
    bool Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);

    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void SetVelocity(NavMeshAgent& agent, const Vector3& velocity);
    float RemainingDistance(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;

    void Step(float deltaTime);

    int memberCount() const { return members; }
    dtCrowd& detourCrowd() { return *crowd; }

    // How far from the mesh an agent may stand to join it or be warped onto it.
    static constexpr float kPlacementReach = 1.0f;
    // How far from the mesh a destination may lie.
    static constexpr float kDestinationReach = 2.0f;

private:
    struct Projection {
        Vector3 input{Infinity};
        Vector3 point{0.0f};
        unsigned int ref = 0;
    };

    bool Project(const Vector3& point, float reach, unsigned int& ref, Vector3& onMesh) const;
    bool ProjectDestination(const Vector3& target, unsigned int& ref, Vector3& onMesh);
    bool KeepsCurrentPlan(dtCrowdAgent& ag, const Vector3& target);
    bool MoveTargetAlongCorridor(dtCrowdAgent& ag, const Vector3& target);
    void Place(NavMeshAgent& agent, unsigned int ref, const Vector3& point);
    void Grow();
    void InitCrowd(int capacity);
    void PrepareAgent(NavMeshAgent& agent);
    void FollowHandMove(NavMeshAgent& agent);
    void FinishAgent(NavMeshAgent& agent, float deltaTime);
    void WriteTransform(NavMeshAgent& agent, const dtCrowdAgent& ag, float deltaTime);
    float EstimateRemaining(const NavMeshAgent& agent, const dtCrowdAgent& ag) const;
    float MaxSpeedFor(const NavMeshAgent& agent) const;

    dtNavMesh& navMesh;
    dtNavMeshQuery& navQuery;
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    int members = 0;
    std::vector<NavMeshAgent*> slots;  // by crowd index
    // A few: agents backing off each ask for their own point between those chasing a shared one.
    std::array<Projection, 4> recentDestinations;
    size_t nextDestinationSlot = 0;
};

}  // namespace engine
