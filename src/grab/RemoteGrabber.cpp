/*
 * Offers grabbables to the hand's collector by one of two routes, chosen by PhysicsCheckType. In
 * Trigger mode the enter and exit events add and remove candidates; in the cast modes Update casts
 * each frame and ObjectHit replaces the previous candidate with the new one. Both routes use
 * Resolve to turn a collider into a grabbable, and the collector is given the two together.
 * Without a ParentGrabber nothing is offered.
 */
#include "grab/RemoteGrabber.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableChild.h"
#include "grab/GrabbablesInTrigger.h"

namespace Torvik {

namespace {
constexpr int kIgnoreRaycastLayer = 2;
}

void RemoteGrabber::Start() {
    if (PhysicsCheckType != RemoteGrabPhysicsCheck::Trigger) return;
    if (!GetComponent<engine::Collider>()) engine::Debug::LogWarning(kNoTriggerWarning);
    // The flag is just switched on here; with TriggerRequiresRaycast false the collector keeps its
    // own setting.
    if (GrabbablesInTrigger* collector = ParentGrabber.get(); collector && TriggerRequiresRaycast)
        collector->RaycastRemoteGrabbables = true;
}

// The last hit was the original's, so the copy forgets it; otherwise its first miss would try to
// withdraw a candidate it had not offered.
void RemoteGrabber::OnCopied(engine::CopyMap& map) {
    map.Remap(ParentGrabber);
    lastHitCollider.reset();
    lastGrabbable.reset();
    lastGrabbableChild.reset();
}

// A grabbable on the object itself wins over a child marker. A marker whose parent is unset gives
// null with found true, and callers pass that null to the collector, so found and the result have
// to be read separately.
Grabbable* RemoteGrabber::Resolve(engine::Collider& collider, bool& found) {
    engine::GameObject& go = collider.gameObject();
    lastGrabbable = go.GetComponent<Grabbable>();
    lastGrabbableChild.reset();
    found = true;
    if (Grabbable* own = lastGrabbable.get()) return own;
    lastGrabbableChild = go.GetComponent<GrabbableChild>();
    if (GrabbableChild* child = lastGrabbableChild.get()) return child->ParentGrabbable.get();
    found = false;
    return nullptr;
}

// ---------------------------------------------------------------- casts

void RemoteGrabber::Update() {
    if (PhysicsCheckType == RemoteGrabPhysicsCheck::Trigger) return;
    const engine::Vector3 origin = transform().position();
    const engine::Vector3 direction = transform().forward();
    engine::RaycastHit hit;
    // RemoteGrabLayers filters the ray alone; the sphere cast is given no layer mask.
    const bool hitSomething =
        PhysicsCheckType == RemoteGrabPhysicsCheck::Raycast
            ? engine::Physics::Raycast(origin, direction, hit, RaycastLength, RemoteGrabLayers)
            : engine::Physics::SphereCast(origin, SphereCastRadius, direction, hit, SphereCastLength);
    if (hitSomething && hit.collider)
        ObjectHit(*hit.collider);
    else if (lastHitCollider)
        RemovePreviousHitObject();
}

void RemoteGrabber::ObjectHit(engine::Collider& collider) {
    GrabbablesInTrigger* collector = ParentGrabber.get();
    if (!collector) return;
    // The old candidate goes before the new collider is examined, so looking from an item to a
    // plain wall withdraws the item too.
    if (lastHitCollider && lastHitCollider != &collider) RemovePreviousHitObject();
    lastHitCollider = &collider;
    bool found = false;
    Grabbable* grabbable = Resolve(collider, found);
    // This repeats each frame while the cast stays on the same collider, so the collector has to
    // accept the same pair again.
    if (found) collector->AddValidRemoteGrabbable(&collider, grabbable);
}

// Withdraws the last hit's candidate; a hit that stood for no grabbable is forgotten instead.
void RemoteGrabber::RemovePreviousHitObject() {
    engine::Collider* last = lastHitCollider.get();
    GrabbablesInTrigger* collector = ParentGrabber.get();
    if (!last || !collector) return;
    bool found = false;
    Grabbable* grabbable = Resolve(*last, found);
    if (found)
        collector->RemoveValidRemoteGrabbable(last, grabbable);
    else
        lastHitCollider.reset();
}

// ---------------------------------------------------------------- trigger volume

void RemoteGrabber::OnTriggerEnter(engine::Collider& other) {
    GrabbablesInTrigger* collector = ParentGrabber.get();
    // In the cast modes trigger events are ignored, so a trigger collider on the same object can't
    // mix its candidates with the cast's.
    if (!collector || PhysicsCheckType != RemoteGrabPhysicsCheck::Trigger) return;
    const engine::GameObject& go = other.gameObject();
    if (go.layer() == kIgnoreRaycastLayer || go.isStatic) return;
    bool found = false;
    Grabbable* grabbable = Resolve(other, found);
    if (found) collector->AddValidRemoteGrabbable(&other, grabbable);
}

// Exit leaves out the layer and static tests made on entry. An object moved to the ignored layer
// while inside is still withdrawn, but the collector may also be asked to remove a collider it was
// not given.
void RemoteGrabber::OnTriggerExit(engine::Collider& other) {
    GrabbablesInTrigger* collector = ParentGrabber.get();
    if (!collector || PhysicsCheckType != RemoteGrabPhysicsCheck::Trigger) return;
    bool found = false;
    Grabbable* grabbable = Resolve(other, found);
    if (found) collector->RemoveValidRemoteGrabbable(&other, grabbable);
}

}  // namespace Torvik
