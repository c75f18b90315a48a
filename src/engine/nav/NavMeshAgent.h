#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class NavCrowd;
class NavMesh;

enum class ObstacleAvoidanceType { None, LowQuality, MedQuality, GoodQuality, HighQuality };

// Moves its object over the nav mesh as a member of the scene's crowd. The crowd steps once per
// frame after the frame step, with the scaled frame time, and writes the object's position (and
// turns it towards its velocity). Settings are read every frame; writes take effect at the next
// crowd step.
//
// An agent joins the crowd when it is enabled near the mesh, or at the next bake if there is no
// mesh yet. Moving its object by hand warps it to the nearest point on the mesh (off the mesh it
// leaves the crowd until moved near the mesh again).
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // height of the object's pivot above the mesh
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQuality;
    int avoidancePriority = 50;  // kept for the templates; the crowd does not rank agents
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    // A stopped agent keeps its path but steers nowhere: its velocity, also one written while
    // stopped, runs down at its acceleration while the crowd keeps it on the mesh.
    bool isStopped = false;

    // Heads for the point of the mesh nearest to target; false when the agent or the target is
    // off the mesh.
    bool SetDestination(const Vector3& target);
    // The point the agent heads for (as projected on the mesh), or its own position with no path.
    Vector3 destination() const;
    // Drops the path; the agent slows down at its acceleration. Does nothing off the mesh.
    void ResetPath();
    // Places the agent at the point of the mesh nearest to position and drops its path; false when
    // no mesh is near (the agent then leaves the crowd).
    bool Warp(const Vector3& position);

    Vector3 velocity() const;
    // Replaces the agent's current velocity; steering (or braking when stopped) goes on from it.
    void SetVelocity(const Vector3& value);

    // Distance along the path to the destination; 0 with no path. While a new path is still being
    // planned, the straight distance.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const { return false; }
    bool isOnNavMesh() const { return crowdIndex >= 0; }
    // The simulated position on the mesh (where the object is put when updatePosition is set).
    Vector3 nextPosition() const { return state.position; }

    void OnEnable() override;
    void OnDisable() override;
    void OnCopied(CopyMap& map) override;

private:
    friend class NavCrowd;
    friend class NavMesh;

    struct State {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        Vector3 destination{0.0f};
        bool hasDestination = false;
        bool velocityWritten = false;
        float remainingEstimate = 0.0f;  // along the path, from the last crowd step
        Vector3 writtenPosition{0.0f};   // where the crowd last put the object
        uint64_t poseVersion = 0;        // the object's pose version after that write
    };

    NavCrowd* crowd() const;

    NavMesh* service = nullptr;  // set while enabled; services outlive every object
    int crowdIndex = -1;
    State state;
};

}  // namespace engine
