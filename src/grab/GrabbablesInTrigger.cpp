/*
 * Keeps a filtered view of the grabbables around a trigger volume and picks the nearest. Trigger
 * callbacks add and remove entries by collider in NearbyGrabbables; a refresh from Update cleans
 * that list, copies what can be grabbed now to ValidGrabbables and takes the nearest as
 * ClosestGrabbable. Remote candidates enter through AddValidRemoteGrabbable and are checked for
 * range and sight while the nearest is chosen. The near refresh runs before the remote one,
 * because a near candidate cancels the remote result.
 */
#include "grab/GrabbablesInTrigger.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableChild.h"
#include "grab/SnapZone.h"

namespace Torvik {

using engine::Vector3;

namespace {

// Doubles as the search limit: a candidate at 9999 units or farther is not picked.
constexpr float kNoCandidateDistance = 9999.0f;
// A hit this close to the start of the line does not count as a block, so a collider right at the
// hand or camera does not hide what lies beyond.
constexpr float kLineOfSightGrace = 0.09f;

bool Usable(const Grabbable* grabbable) {
    return grabbable && grabbable->isActiveAndEnabled();
}

}  // namespace

void GrabbablesInTrigger::Start() {
    NearbyGrabbables.Clear();
    ValidGrabbables.Clear();
    if (engine::GameObject* camera = engine::World::Current().FindWithTag("MainCamera"))
        cameraTransform = &camera->transform();
}

// A copy starts with empty lists, since the entries describe colliders that met the source's
// trigger and not its own.
void GrabbablesInTrigger::OnCopied(engine::CopyMap& /*map*/) {
    NearbyGrabbables.Clear();
    ValidGrabbables.Clear();
    ValidRemoteGrabbables.Clear();
    sanitized.Clear();
    ClosestGrabbable.reset();
    ClosestRemoteGrabbable.reset();
}

// ---------------------------------------------------------------- volume

Grabbable* GrabbablesInTrigger::LookUpGrabbable(engine::Collider& collider, bool& viaChild) {
    // A Grabbable on the collider's own object wins over a GrabbableChild. viaChild is true even
    // when the child's parent reference is null, so a caller can tell a lost parent from an
    // unrelated collider.
    viaChild = false;
    if (auto* grabbable = collider.gameObject().GetComponent<Grabbable>()) return grabbable;
    if (auto* child = collider.gameObject().GetComponent<GrabbableChild>()) {
        viaChild = true;
        return child->ParentGrabbable.get();
    }
    return nullptr;
}

void GrabbablesInTrigger::OnTriggerEnter(engine::Collider& other) {
    bool viaChild = false;
    if (Grabbable* grabbable = LookUpGrabbable(other, viaChild)) AddNearbyGrabbable(&other, grabbable);
}

void GrabbablesInTrigger::OnTriggerExit(engine::Collider& other) {
    bool viaChild = false;
    Grabbable* grabbable = LookUpGrabbable(other, viaChild);
    // A child whose parent is gone must still give up its entry; removal goes by collider, so the
    // null grabbable does not matter.
    if (grabbable || viaChild) RemoveNearbyGrabbable(&other, grabbable);
}

void GrabbablesInTrigger::AddNearbyGrabbable(engine::Collider* collider, Grabbable* grabbable) {
    if (grabbable) NearbyGrabbables.Add(collider, grabbable);
}

void GrabbablesInTrigger::RemoveNearbyGrabbable(engine::Collider* collider, Grabbable* /*grabbable*/) {
    NearbyGrabbables.Remove(collider);
}

// Takes out one entry per call, while a grabbable with two colliders in the volume can have two.
void GrabbablesInTrigger::RemoveNearbyGrabbable(Grabbable* grabbable) {
    NearbyGrabbables.RemoveFirstWithValue(grabbable);
}

void GrabbablesInTrigger::AddValidRemoteGrabbable(engine::Collider* collider, Grabbable* grabbable) {
    if (!collider || !grabbable || !grabbable->RemoteGrabbable) return;
    ValidRemoteGrabbables.Add(collider, grabbable);
}

void GrabbablesInTrigger::RemoveValidRemoteGrabbable(engine::Collider* collider, Grabbable* grabbable) {
    if (grabbable) ValidRemoteGrabbables.Remove(collider);
}

// ---------------------------------------------------------------- per frame

void GrabbablesInTrigger::Update() {
    float now = engine::Time::time();
    // The frequency is a wait in seconds, not a rate: at 0.25, a refresh at 10.0 allows the next
    // at 10.25. Zero refreshes on every update.
    if (UpdateGrabbableFrequency == 0.0f || now >= nextNearbyRefreshTime) {
        nextNearbyRefreshTime = now + UpdateGrabbableFrequency;
        RefreshNearbyGrabbables();
    }
    if (RaycastRemoteFrequency == 0.0f || now >= nextRemoteRefreshTime) {
        nextRemoteRefreshTime = now + RaycastRemoteFrequency;
        RefreshRemoteGrabbable();
    }
}

void GrabbablesInTrigger::RefreshNearbyGrabbables() {
    // The cleaned list replaces NearbyGrabbables, so a dropped entry, such as a disabled
    // grabbable, returns only when it is added again. The swap leaves the old list in sanitized as
    // scratch space, which the next pass clears.
    SanitizeGrabbables(NearbyGrabbables, sanitized);
    std::swap(NearbyGrabbables, sanitized);
    GetValidGrabbables(NearbyGrabbables);
    ClosestGrabbable = GetClosestGrabbable(ValidGrabbables, false, false);
}

void GrabbablesInTrigger::RefreshRemoteGrabbable() {
    ClosestRemoteGrabbable = GetClosestGrabbable(ValidRemoteGrabbables, true, RaycastRemoteGrabbables);
    if (ClosestGrabbable) ClosestRemoteGrabbable.reset();
}

GrabbableDictionary& GrabbablesInTrigger::SanitizeGrabbables(const GrabbableDictionary& grabbables,
                                                             GrabbableDictionary& out) {
    // The output is cleared before the input is read, so the two must not be the same list.
    out.Clear();
    Vector3 here = transform().position();
    for (const auto& entry : grabbables) {
        engine::Collider* collider = entry.collider.get();
        Grabbable* grabbable = entry.grabbable.get();
        if (!collider || !collider->enabled() || !Usable(grabbable)) continue;
        // A BreakDistance of zero means no limit here. The distance is taken from the collider,
        // not from the grabbable's own origin.
        if (grabbable->BreakDistance > 0.0f &&
            engine::Distance(collider->transform().position(), here) > grabbable->BreakDistance)
            continue;
        out.AddUnchecked(entry);
    }
    return out;
}

GrabbableDictionary& GrabbablesInTrigger::GetValidGrabbables(const GrabbableDictionary& grabbables) {
    ValidGrabbables.Clear();
    for (const auto& entry : grabbables)
        if (IsValidGrabbable(entry.collider.get(), entry.grabbable.get()))
            ValidGrabbables.AddUnchecked(entry);
    return ValidGrabbables;
}

bool GrabbablesInTrigger::IsValidGrabbable(engine::Collider* collider, Grabbable* grabbable) {
    if (!collider || !Usable(grabbable) || !collider->enabled() || !grabbable->IsGrabbable()) return false;
    // A grabbable on a snap zone (a holster's handle) counts only while the zone holds something.
    if (const SnapZone* zone = grabbable->GetComponent<SnapZone>(); zone && !zone->HeldItem) return false;
    // Applies only to the winner of the last refresh and measures from the grabbable's origin.
    // With a BreakDistance of 0.5, a collider 0.3 away passes SanitizeGrabbables, but an origin
    // 0.6 away fails here.
    if (ClosestGrabbable == grabbable && grabbable->BreakDistance > 0.0f &&
        engine::Distance(grabbable->transform().position(), transform().position()) >
            grabbable->BreakDistance)
        return false;
    return true;
}

Grabbable* GrabbablesInTrigger::GetClosestGrabbable(const GrabbableDictionary& grabbables, bool remoteOnly,
                                                    bool checkLineOfSight) {
    Grabbable* bestCandidate = nullptr;
    float bestDistance = kNoCandidateDistance;
    Vector3 here = transform().position();
    for (const auto& entry : grabbables) {
        Grabbable* grabbable = entry.grabbable.get();
        if (!grabbable || !grabbable->IsGrabbable()) continue;
        float lastDistance = engine::Distance(grabbable->transform().position(), here);
        // The strict comparison keeps the first of two equal distances and also rejects a NaN. It
        // comes before the line checks, so no cast is spent on a candidate that cannot win.
        if (!(lastDistance < bestDistance) || !Usable(grabbable)) continue;
        if (remoteOnly && (!grabbable->RemoteGrabbable || lastDistance > grabbable->RemoteGrabDistance))
            continue;
        // An object already in remote grab skips the sight test, so something crossing its path
        // does not cost it its place as candidate.
        if (checkLineOfSight && !grabbable->RemoteGrabbing()) {
            if (CheckObjectBetweenGrabbable(here, grabbable)) continue;
            if (engine::Transform* camera = cameraTransform.get();
                RemoteGrabbablesMustBeVisible && camera &&
                CheckObjectBetweenGrabbable(camera->position(), grabbable))
                continue;
        }
        // Set only after every test has passed, so a blocked object at 1.0 does not shut out a
        // clear one at 2.0.
        bestDistance = lastDistance;
        bestCandidate = grabbable;
    }
    return bestCandidate;
}

bool GrabbablesInTrigger::CheckObjectBetweenGrabbable(const Vector3& origin, Grabbable* grabbable) {
    if (!grabbable) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(origin, grabbable->transform().position(), hit, RemoteCollisionLayers,
                                   engine::QueryTriggerInteraction::Ignore))
        return false;
    if (engine::Distance(hit.point, origin) <= kLineOfSightGrace) return false;
    engine::Transform* hitTransform = hit.collider ? &hit.collider->transform() : nullptr;
    // A hit on the grabbable's own object is the target itself and leaves the line clear; a hit
    // without a collider counts as a block.
    return !hitTransform || &hitTransform->gameObject() != &grabbable->gameObject();
}

}  // namespace Torvik
