/*
 * Drives the object's rigidbody towards a waypoint in steps taken from Update, FixedUpdate or
 * both. The start delay is counted in Update alone, and no step moves the body until it has run
 * out. Arrival is checked after each step: it restarts the delay and either picks the next
 * waypoint in the chain or stops the movement.
 */
#include "input/MoveToWaypoint.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "input/Waypoint.h"

namespace Torvik {

namespace {
constexpr float kZeroDirectionLength = 1e-5f;
}

void MoveToWaypoint::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.get()) body->SetIsKinematic(true);
    previousPosition = transform().position();
}

void MoveToWaypoint::Update() {
    const float deltaTime = engine::Time::deltaTime();
    if (!delayComplete) CountStartDelay(deltaTime);
    if (MoveInUpdate) MovementStep(deltaTime);
    const engine::Vector3 position = transform().position();
    // Measured on the transform, so it covers movement from other causes too, while a step
    // requested this frame shows up only once the transform has followed.
    PositionDifference = position - previousPosition;
    previousPosition = position;
}

void MoveToWaypoint::FixedUpdate() {
    if (MoveInFixedUpdate) MovementStep(engine::Time::fixedDeltaTime());
}

void MoveToWaypoint::CountStartDelay(float deltaTime) {
    delayTimer += deltaTime;
    if (delayTimer >= StartDelay) delayComplete = true;
}

// The step never goes beyond the waypoint, however fast or long the step.
void MoveToWaypoint::MovementStep(float deltaTime) {
    engine::Rigidbody* body = rigid.get();
    const Waypoint* target = Destination.get();
    if (!IsActive || ReachedDestination || !delayComplete || !target || !body) return;
    const engine::Vector3 position = transform().position();
    const engine::Vector3 toTarget = target->transform().position() - position;
    const float distanceLeft = engine::Magnitude(toTarget);
    // On top of the waypoint there is nothing to divide by; a zero direction keeps the body in
    // place and arrival is still checked.
    const engine::Vector3 direction =
        distanceLeft > kZeroDirectionLength ? toTarget / distanceLeft : engine::Vec3::zero;
    // At speed 5 and 0.02 s the step would be 0.1; with 0.05 left it is cut to 0.05 and lands on
    // the waypoint.
    const float stepLength = std::min(MovementSpeed * deltaTime, distanceLeft);
    const engine::Vector3 next = position + direction * stepLength;
    body->MovePosition(next);
    CheckReached(next);
}

// Judged at the position the body moves to: the transform follows at the next physics step.
void MoveToWaypoint::CheckReached(const engine::Vector3& position) {
    const Waypoint& target = *Destination;
    if (engine::Distance(position, target.transform().position()) >= kReachDistance) return;
    ReachedDestination = true;
    delayComplete = false;
    delayTimer = 0.0f;
    // A waypoint with no onward destination ends the chain: ReachedDestination stays true and
    // blocks further steps.
    if (Waypoint* next = target.Destination.get()) {
        Destination = next;
        ReachedDestination = false;
    }
}

void MoveToWaypoint::OnCopied(engine::CopyMap& map) {
    map.Remap(Destination);
}

}  // namespace Torvik
