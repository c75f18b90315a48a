/*
 * Keeps at most one grabbable fixed to the zone and takes it through candidate, held and released.
 * Update picks the nearest suitable object, snaps it in through GrabGrabbable if the zone is
 * empty, and then lets KeepHeldItem maintain it or give it up. GrabGrabbable and ReleaseAll work
 * as a pair: the first records the body's kinematic flag and the colliders it switches off, the
 * second uses those records to undo the change. GrabEquipped hands the item to a grabber. The snap
 * and unsnap times drive the delays between these stages.
 */
#include "grab/SnapZone.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableEvents.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "grab/SnapZoneOffset.h"
#include "grab/SnapZoneScale.h"
#include "input/VRUtils.h"

namespace Torvik {

using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kNoCandidateDistance = 9999.0f;
// Counted from LastUnsnapTime. Without it, AutoSnapItem would pull an object back in right after a
// hand took it out.
constexpr float kAutoSnapAgainDelay = 0.5f;
constexpr float kScaleLerpRate = 30.0f;
constexpr float kToggleRemoveDelay = 0.1f;
constexpr float kEquipSnapDistance = 0.2f;
// Zones filled while the scene loads stay silent.
constexpr float kSilentAfterLoad = 0.1f;
constexpr float kSoundVolume = 0.75f;

float Now() {
    return engine::Time::time();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void SnapZone::Start() {
    grabbablesInTrigger = GetComponent<GrabbablesInTrigger>();
    if (GrabbablesInTrigger* collector = grabbablesInTrigger.get()) {
        collector->CheckRemoteGrabbables = false;
        collector->RaycastRemoteGrabbables = false;
        collector->UpdateGrabbableFrequency = triggerUpdateFrequency;
    }
    currentScale = ScaleItem;
    // An item preset in HeldItem goes through the normal snap as well. HeldItem is already set by
    // then, so GrabGrabbable calls ReleaseAll first and OnDetachEvent fires before OnSnapEvent,
    // unless the item already sits under a zone.
    Grabbable* first = StartingItem ? StartingItem.get() : HeldItem.get();
    if (first) {
        first->transform().SetPosition(transform().position());
        GrabGrabbable(first);
    }
}

void SnapZone::OnCopied(engine::CopyMap& map) {
    map.Remap(HeldItem);
    map.Remap(StartingItem);
    map.Remap(ClosestGrabbable);
    map.Remap(heldItemBody);
    map.Remap(currentOffset);
    map.Remap(lastRemovedItem);
    // Start fetches the collector from the zone's own object, so a copy must not keep the one it
    // was copied from.
    grabbablesInTrigger.reset();
    if (disabledColliders)
        for (auto& collider : *disabledColliders)
            map.Remap(collider);
}

// ---------------------------------------------------------------- candidates

bool SnapZone::PassesNameLists(const std::string& name) const {
    // An empty allow list lets any name through; otherwise one entry must occur somewhere in the
    // name, with matching case. "Pistol" admits "Old Pistol_02", but an exclusion entry "Old"
    // still rejects it.
    if (!OnlyAllowNames.empty() &&
        std::none_of(OnlyAllowNames.begin(), OnlyAllowNames.end(),
                     [&](const std::string& allowed) { return Contains(name, allowed); }))
        return false;
    return std::none_of(ExcludeTransformNames.begin(), ExcludeTransformNames.end(),
                        [&](const std::string& excluded) { return Contains(name, excluded); });
}

bool SnapZone::DroppedMomentsAgo(const Grabbable& grabbable) const {
    // With MaxDropTime at 0.1, an object dropped at 5.00 s still counts at 5.05 s and no longer at
    // 5.20 s.
    return Now() - grabbable.LastDropTime < MaxDropTime;
}

Grabbable* SnapZone::FindClosestSnappable() {
    GrabbablesInTrigger* collector = grabbablesInTrigger.get();
    if (!collector) return nullptr;
    Grabbable* best = nullptr;
    float bestDistance = kNoCandidateDistance;
    const Vector3 here = transform().position();
    for (const auto& entry : collector->NearbyGrabbables) {
        // The collector refreshes its entries only every 0.1 s: either side may be gone by now.
        Grabbable* grabbable = entry.grabbable.get();
        if (!entry.collider || !grabbable) continue;
        const float d = engine::Distance(here, grabbable->transform().position());
        // At equal distance the earlier entry stays. bestDistance changes only after the checks
        // below have passed, so a rejected object close by does not shut out a valid one farther
        // away.
        if (!(d < bestDistance)) continue;
        // An object that carries a zone of its own is refused, so one zone is not snapped into
        // another.
        if (grabbable->OtherGrabbableMustBeGrabbed || grabbable->GetComponent<SnapZone>() ||
            !grabbable->CanBeSnappedToSnapZone)
            continue;
        if (!PassesNameLists(grabbable->gameObject().name())) continue;
        // An object merely lying near the zone is no candidate: it must be in a hand or have just
        // left one. Held objects count even without AutoSnapItem, since SnapZoneRingHelper reads
        // ClosestGrabbable to signal a possible snap.
        if (!grabbable->BeingHeld && !DroppedMomentsAgo(*grabbable)) continue;
        best = grabbable;
        bestDistance = d;
    }
    return best;
}

// ---------------------------------------------------------------- per frame

void SnapZone::Update() {
    ClosestGrabbable = FindClosestSnappable();
    // Snapping comes before keeping, so a new item gets its first scaling or move in the same
    // frame.
    if (!HeldItem && ClosestGrabbable) SnapCandidate();
    if (HeldItem) KeepHeldItem();
    // With CanDropItem off, the last item taken out returns as soon as no hand holds it and the
    // zone is empty. Neither distance nor the name lists are checked here.
    if (Grabbable* removed = lastRemovedItem.get();
        !CanDropItem && removed && !HeldItem && !removed->BeingHeld)
        GrabGrabbable(removed);
}

void SnapZone::SnapCandidate() {
    Grabbable* candidate = ClosestGrabbable.get();
    // The drop must come first: an item still marked BeingHeld would be released by KeepHeldItem
    // later in this same Update.
    if (AutoSnapItem && Now() - LastUnsnapTime >= kAutoSnapAgainDelay) {
        candidate->DropItem(false, false);
        GrabGrabbable(candidate);
    } else if (DroppedMomentsAgo(*candidate)) {
        GrabGrabbable(candidate);
    }
}

void SnapZone::KeepHeldItem() {
    Grabbable* held = HeldItem.get();
    if (held->BeingHeld) {
        ReleaseAll();
        return;
    }
    Transform& item = held->transform();
    // Other code has moved the item to another parent, so the zone gives up its claim.
    if (ParentObjectToSnapZone && item.parent() != &transform()) {
        ReleaseAll();
        return;
    }
    if (ParentObjectToSnapZone) {
        // At 0.02 s a frame t is 0.6, so 60% of the remaining difference is covered. The clamp
        // keeps long frames from overshooting: 0.05 s would give 1.5 and is cut to 1.
        const float t = engine::Clamp01(engine::Time::deltaTime() * kScaleLerpRate);
        item.SetLocalScale(engine::Lerp(item.localScale(), held->OriginalScale() * currentScale, t));
    }
    if (ItemComponentsSwitchedOnAgain()) DisableItemComponents(*held);
    MoveGrabbableInZone();
}

// The first collider stands for the whole list. With no list or an empty one, the item's own
// enabled flag decides alone.
bool SnapZone::ItemComponentsSwitchedOnAgain() const {
    if (Grabbable* held = HeldItem.get(); held && held->enabled()) return true;
    if (!disabledColliders || disabledColliders->empty()) return false;
    engine::Collider* first = disabledColliders->front().get();
    return first && first->enabled();
}

void SnapZone::FixedUpdate() {
    // Kinematic bodies are moved in the physics step too; an item without a body is placed from
    // KeepHeldItem alone.
    if (heldItemBody) MoveGrabbableInZone();
}

void SnapZone::MoveGrabbableInZone() {
    Grabbable* held = HeldItem.get();
    // A parented item follows the zone through its transform and needs no move here.
    if (ParentObjectToSnapZone || !held || held->BeingHeld) return;
    Vector3 localPosition(0.0f), localEuler(0.0f);
    if (SnapZoneOffset* offset = currentOffset.get()) {
        localPosition = offset->LocalPositionOffset;
        localEuler = offset->LocalRotationOffset;
    }
    const Vector3 position = transform().TransformPoint(localPosition);
    const engine::Quaternion rotation = transform().rotation() * engine::Euler(localEuler);
    if (engine::Rigidbody* body = heldItemBody.get()) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        held->transform().SetPositionAndRotation(position, rotation);
    }
}

// ---------------------------------------------------------------- snap and release

void SnapZone::GrabGrabbable(Grabbable* grabbable) {
    if (!grabbable) return;
    Transform& item = grabbable->transform();
    // An item already parented to a zone stays there, which also stops this zone from snapping its
    // own parented item twice.
    if (Transform* parent = item.parent(); parent && parent->GetComponent<SnapZone>()) return;
    // The old item must go before the records below are overwritten, or its body and colliders
    // could no longer be restored.
    if (HeldItem) ReleaseAll();

    HeldItem = grabbable;
    heldItemBody = grabbable->GetComponent<engine::Rigidbody>();
    heldItemWasKinematic = false;
    if (engine::Rigidbody* body = heldItemBody.get()) {
        // Read before it is overwritten, so that ReleaseAll leaves a body kinematic if it was so
        // before the snap.
        heldItemWasKinematic = body->isKinematic();
        body->SetIsKinematic(true);
    }
    auto* scale = grabbable->GetComponent<SnapZoneScale>();
    currentScale = scale ? scale->Scale : ScaleItem;
    SnapZoneOffset* offset = grabbable->GetComponent<SnapZoneOffset>();
    // The added component has zero offsets, which puts the item on the zone's origin.
    if (!offset) offset = &grabbable->gameObject().AddComponent<SnapZoneOffset>();
    currentOffset = offset;

    if (ParentObjectToSnapZone) {
        item.SetParent(&transform(), true);
        item.SetLocalPosition(offset->LocalPositionOffset);
        item.SetLocalEulerAngles(offset->LocalRotationOffset);
    } else {
        // Offsets are left out here; the next MoveGrabbableInZone applies them.
        item.SetPositionAndRotation(transform().position(), transform().rotation());
    }
    DisableItemComponents(*grabbable);

    OnSnapEvent.Invoke(grabbable);
    for (GrabbableEvents* events : grabbable->GetComponents<GrabbableEvents>())
        events->OnSnapZoneEnter();
    PlayZoneSound(SoundOnSnap);
    LastSnapTime = Now();
}

void SnapZone::DisableItemComponents(Grabbable& grabbable) {
    if (DisableColliders) {
        // The list starts afresh on each call, so a repeat from KeepHeldItem records no collider
        // twice.
        disabledColliders.emplace();
        for (engine::Collider* collider : grabbable.GetComponentsInChildren<engine::Collider>()) {
            collider->SetEnabled(false);
            disabledColliders->emplace_back(collider);
        }
    }
    grabbable.SetEnabled(false);
}

void SnapZone::ReleaseAll() {
    Grabbable* held = HeldItem.get();
    if (!held) return;
    if (!CanDropItem) lastRemovedItem = held;
    held->ResetScale();
    if (DisableColliders && disabledColliders)
        for (auto& collider : *disabledColliders)
            if (engine::Collider* c = collider.get()) c->SetEnabled(true);
    disabledColliders.reset();
    if (engine::Rigidbody* body = heldItemBody.get()) body->SetIsKinematic(heldItemWasKinematic);
    held->SetEnabled(true);
    if (ParentObjectToSnapZone) held->transform().SetParent(nullptr, true);

    PlayZoneSound(SoundOnUnsnap);
    // Listeners run while HeldItem is still set, but with the item already enabled and unparented.
    OnDetachEvent.Invoke(held);
    for (GrabbableEvents* events : held->GetComponents<GrabbableEvents>())
        events->OnSnapZoneExit();
    HeldItem.reset();
    heldItemBody.reset();
    LastUnsnapTime = Now();
}

void SnapZone::PlayZoneSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip || engine::Time::timeSinceLevelLoad() <= kSilentAfterLoad) return;
    VRUtils::Instance().PlaySpatialClipAt(clip, transform().position(), kSoundVolume, 1.0f, 0.0f);
}

// ---------------------------------------------------------------- taking the object out

bool SnapZone::CanBeRemoved() {
    if (!CanRemoveItem) return false;
    Grabbable* held = HeldItem.get();
    if (!held || held->Grabtype != HoldType::Toggle) return true;
    // An item snapped in at 10.00 s is refused at 10.05 s and given out at 10.20 s.
    return Now() - LastSnapTime >= kToggleRemoveDelay;
}

void SnapZone::GrabEquipped(Grabber* grabber) {
    Grabbable* item = HeldItem.get();
    if (!grabber || !item || !CanBeRemoved()) return;
    // Read before ReleaseAll, whose event listeners might change the setting.
    const bool duplicate = DuplicateItemOnGrab;
    // Releasing first means the hand, and any duplicate made below, gets an item with its scale,
    // colliders and Grabbable restored.
    ReleaseAll();
    const Vector3 hand = grabber->transform().position();
    // An item 0.15 units from the hand stays where it is; one 0.5 units away is moved to the hand.
    if (engine::Distance(item->transform().position(), hand) > kEquipSnapDistance)
        item->transform().SetPosition(hand);
    if (duplicate) {
        engine::GameObject& copy = engine::World::Current().Instantiate(
            item->gameObject(), transform().position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        // The copy fills the zone before the hand takes the original, so Update finds HeldItem set
        // and does not call the original back.
        GrabGrabbable(copy.GetComponent<Grabbable>());
    }
    grabber->GrabGrabbable(item);
}

}  // namespace Torvik
