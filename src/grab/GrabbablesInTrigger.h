#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabbableDictionary.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Torvik {

// The candidate collector of a hand (or a snap zone): records the grabbables whose colliders are in
// its trigger volume and publishes the nearest one that can be grabbed, and the nearest one that can
// be grabbed from a distance (never while a near one exists).
class GrabbablesInTrigger : public engine::Behaviour {
public:
    GrabbableDictionary NearbyGrabbables;
    GrabbableDictionary ValidGrabbables;
    engine::Ref<Grabbable> ClosestGrabbable;
    float UpdateGrabbableFrequency = 0.0f;
    GrabbableDictionary ValidRemoteGrabbables;
    engine::Ref<Grabbable> ClosestRemoteGrabbable;
    bool CheckRemoteGrabbables = false;
    bool RaycastRemoteGrabbables = false;
    float RaycastRemoteFrequency = 0.0f;
    bool RemoteGrabbablesMustBeVisible = false;
    int RemoteCollisionLayers = 1;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void AddValidRemoteGrabbable(engine::Collider* collider, Grabbable* grabbable);
    virtual void RemoveNearbyGrabbable(engine::Collider* collider, Grabbable* grabbable);
    virtual Grabbable* GetClosestGrabbable(const GrabbableDictionary& grabbables, bool remoteOnly,
                                           bool checkLineOfSight);
    // Fills `out` with the entries that are still usable (see the .cpp); returns it.
    virtual GrabbableDictionary& SanitizeGrabbables(const GrabbableDictionary& grabbables,
                                                    GrabbableDictionary& out);
    virtual bool IsValidGrabbable(engine::Collider* collider, Grabbable* grabbable);
    virtual void AddNearbyGrabbable(engine::Collider* collider, Grabbable* grabbable);
    virtual void RemoveValidRemoteGrabbable(engine::Collider* collider, Grabbable* grabbable);
    // True when something on RemoteCollisionLayers blocks the line from origin to the grabbable.
    virtual bool CheckObjectBetweenGrabbable(const engine::Vector3& origin, Grabbable* grabbable);
    virtual void RemoveNearbyGrabbable(Grabbable* grabbable);
    // Refills ValidGrabbables from the given entries; returns it.
    GrabbableDictionary& GetValidGrabbables(const GrabbableDictionary& grabbables);

    void RefreshNearbyGrabbables();
    void RefreshRemoteGrabbable();

private:
    Grabbable* LookUpGrabbable(engine::Collider& collider, bool& viaChild);

    float nextNearbyRefreshTime = 0.0f;
    float nextRemoteRefreshTime = 0.0f;
    engine::Ref<engine::Transform> cameraTransform;
    GrabbableDictionary sanitized;
};

}  // namespace Torvik
