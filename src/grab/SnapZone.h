#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"

namespace engine {
class AudioClip;
class Collider;
class Rigidbody;
}  // namespace engine

namespace Torvik {

class Grabbable;
class Grabber;
class GrabbablesInTrigger;
class SnapZoneOffset;

// A place (a holster, a belt slot, a shelf) that takes a grabbable let go near it and holds it
// fixed: moved onto the zone, optionally parented and scaled, its body kinematic, its colliders and
// its Grabbable switched off. A hand takes it out only through GrabEquipped, which scenes bind to a
// callback. Candidates come from the GrabbablesInTrigger on the same object.
class SnapZone : public engine::Behaviour {
public:
    // --- Designer-set values ---
    // The object held now; set in the scene, the object held at start.
    engine::Ref<Grabbable> HeldItem;
    // Snapped in when the zone starts; wins over HeldItem.
    engine::Ref<Grabbable> StartingItem;
    bool AutoSnapItem = false;
    bool CanDropItem = true;
    bool CanRemoveItem = true;
    float ScaleItem = 1.0f;
    bool DisableColliders = true;
    bool ParentObjectToSnapZone = true;
    bool DuplicateItemOnGrab = false;
    float MaxDropTime = 0.1f;
    float LastSnapTime = 0.0f;
    float LastUnsnapTime = 0.0f;
    std::vector<std::string> OnlyAllowNames;
    std::vector<std::string> ExcludeTransformNames;
    std::shared_ptr<engine::AudioClip> SoundOnSnap;
    std::shared_ptr<engine::AudioClip> SoundOnUnsnap;
    GrabbableEvent OnSnapEvent;
    GrabbableEvent OnDetachEvent;

    // The best candidate of the current frame.
    engine::Ref<Grabbable> ClosestGrabbable;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void MoveGrabbableInZone();
    virtual void GrabEquipped(Grabber* grabber);
    virtual void GrabGrabbable(Grabbable* grabbable);
    virtual bool CanBeRemoved();
    virtual void ReleaseAll();

    // The nearest grabbable of the collector that may snap in now, or null.
    Grabbable* FindClosestSnappable();

private:
    bool PassesNameLists(const std::string& name) const;
    bool DroppedMomentsAgo(const Grabbable& grabbable) const;
    void SnapCandidate();
    void KeepHeldItem();
    void DisableItemComponents(Grabbable& grabbable);
    bool ItemComponentsSwitchedOnAgain() const;
    void PlayZoneSound(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<GrabbablesInTrigger> grabbablesInTrigger;
    engine::Ref<engine::Rigidbody> heldItemBody;
    bool heldItemWasKinematic = false;
    // Empty when the zone is made; none after a release.
    std::optional<std::vector<engine::Ref<engine::Collider>>> disabledColliders{std::in_place};
    float currentScale = 1.0f;
    engine::Ref<SnapZoneOffset> currentOffset;
    engine::Ref<Grabbable> lastRemovedItem;
    float triggerUpdateFrequency = 0.1f;
};

}  // namespace Torvik
