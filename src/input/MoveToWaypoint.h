#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Torvik {

class Waypoint;

// Moves a kinematic body along a chain of waypoints, pausing before each leg.
class MoveToWaypoint : public engine::Behaviour {
public:
    bool IsActive = true;
    engine::Ref<Waypoint> Destination;
    float MovementSpeed = 1.0f;  // metres per second
    bool ReachedDestination = false;
    float StartDelay = 0.0f;
    // Movement of the object since the previous frame.
    engine::Vector3 PositionDifference{0.0f};
    bool MoveInUpdate = true;
    bool MoveInFixedUpdate = true;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    static constexpr float kReachDistance = 0.02f;

private:
    void CountStartDelay(float deltaTime);
    void MovementStep(float deltaTime);
    void CheckReached(const engine::Vector3& position);

    bool delayComplete = false;
    float delayTimer = 0.0f;
    engine::Vector3 previousPosition{0.0f};
    engine::Ref<engine::Rigidbody> rigid;
};

}  // namespace Torvik
