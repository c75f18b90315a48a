#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "grab/RemoteGrabPhysicsCheck.h"

namespace engine {
class Collider;
}

namespace Torvik {

class Grabbable;
class GrabbableChild;
class GrabbablesInTrigger;

// Finds what a hand can grab from a distance and offers it to the hand's collector: everything in a
// trigger volume, or the one object under a ray or a swept sphere along the detector's forward axis.
class RemoteGrabber : public engine::Behaviour {
public:
    RemoteGrabPhysicsCheck PhysicsCheckType = RemoteGrabPhysicsCheck::Trigger;
    bool TriggerRequiresRaycast = true;
    float RaycastLength = 20.0f;
    float SphereCastLength = 20.0f;
    float SphereCastRadius = 0.05f;
    // Layers the Raycast mode's ray can hit.
    int RemoteGrabLayers = engine::PhysicsWorld::AllLayers;
    engine::Ref<GrabbablesInTrigger> ParentGrabber;
    bool ShowGizmos = true;

    static constexpr const char* kNoTriggerWarning =
        "Remote Grabber set to 'Trigger', but no Trigger Collider was found. You may need to add a "
        "collider, or switch to a different physics check type.";

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

    void RemovePreviousHitObject();
    engine::Collider* LastHitCollider() const { return lastHitCollider.get(); }

private:
    void ObjectHit(engine::Collider& collider);
    // The grabbable a collider stands for: its own, else its child marker's parent (which may be
    // none). `found` is false when the collider carries neither.
    Grabbable* Resolve(engine::Collider& collider, bool& found);

    engine::Ref<engine::Collider> lastHitCollider;
    engine::Ref<Grabbable> lastGrabbable;
    engine::Ref<GrabbableChild> lastGrabbableChild;
};

}  // namespace Torvik
