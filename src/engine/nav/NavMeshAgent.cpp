/*
 * Forwards calls to the crowd the agent belongs to, and answers from its own state or with false
 * or 0 when there is none. Membership takes both a service, set while enabled, and a crowdIndex,
 * which the crowd assigns.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

NavCrowd* NavMeshAgent::crowd() const {
    return crowdIndex >= 0 && service ? service->crowd() : nullptr;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavCrowd* c = crowd();
    return c && c->SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    return state.hasDestination ? state.destination : state.position;
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* c = crowd()) c->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavCrowd* c = crowd();
    if (c) return c->Warp(*this, position);
    // Not in a crowd: try to join at the new place.
    NavMesh* nav = service;
    if (!nav || !nav->crowd()) return false;
    Vector3 before = transform().position();
    // Join starts from the object's position, so the object has to move first; it is put back if
    // no mesh is near.
    transform().SetPosition(position);
    // Cleared before joining, or Place would request a path to the old destination.
    state.hasDestination = false;
    if (nav->crowd()->Join(*this)) return true;
    transform().SetPosition(before);
    return false;
}

Vector3 NavMeshAgent::velocity() const {
    return state.velocity;
}

void NavMeshAgent::SetVelocity(const Vector3& value) {
    if (NavCrowd* c = crowd()) c->SetVelocity(*this, value);
}

float NavMeshAgent::remainingDistance() const {
    NavCrowd* c = crowd();
    return c ? c->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    NavCrowd* c = crowd();
    return c && c->HasPath(*this);
}

void NavMeshAgent::OnEnable() {
    service = &gameObject().world().Service<NavMesh>();
    service->Register(*this);
}

void NavMeshAgent::OnDisable() {
    // Leaves the crowd, which must not keep a pointer to a disabled agent.
    if (service) service->Unregister(*this);
    service = nullptr;
    state.velocity = Vector3(0.0f);
}

// A copy starts outside any crowd; it joins when it is enabled.
void NavMeshAgent::OnCopied(CopyMap&) {
    service = nullptr;
    // The copied index would name the original's slot.
    crowdIndex = -1;
    state = State{};
}

}  // namespace engine
