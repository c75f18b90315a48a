#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabbable;

// The candidate collector of a hand (or a snap zone): records the grabbables whose colliders are in
// its trigger volume and publishes the nearest one that can be grabbed, and the nearest remote one.
class GrabbablesInTrigger : public engine::Behaviour {
public:
    engine::Ref<Grabbable> ClosestGrabbable;
    float UpdateGrabbableFrequency = 0.0f;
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

    virtual void AddNearbyGrabbable(engine::Collider* collider, Grabbable* grabbable);
    virtual void RemoveNearbyGrabbable(engine::Collider* collider, Grabbable* grabbable);
    virtual void RemoveNearbyGrabbable(Grabbable* grabbable);
    virtual void AddValidRemoteGrabbable(engine::Collider* collider, Grabbable* grabbable);
    virtual void RemoveValidRemoteGrabbable(engine::Collider* collider, Grabbable* grabbable);
};

}  // namespace Torvik
