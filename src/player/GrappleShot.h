#pragma once
#include <memory>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "grab/GrabbableEvents.h"
#include "player/PlayerParts.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class LineRenderer;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace Torvik {

class Climbable;

// A held grapple: it aims a ray from its muzzle and marks the point hit; the trigger fires a line
// there and, held on, reels the player in (or pulls a loose object to the grapple) until the hook is
// near, where the player hangs from the hook through climbing. Letting the trigger go drops it all.
class GrappleShot : public GrabbableEvents {
public:
    float MaxRange = 100.0f;
    float GrappleReelForce = 0.5f;
    float MinReelDistance = 0.25f;
    float GrappleForce = 3.0f;
    engine::ForceMode GrappleForceMode = engine::ForceMode::Acceleration;
    int GrappleLayers = engine::Physics::DefaultRaycastLayers;
    engine::Ref<engine::Transform> MuzzleTransform;
    // The hook marker put at the aimed point; without one nothing can be aimed at.
    engine::Ref<engine::Transform> HitTargetPrefab;
    engine::Ref<engine::LineRenderer> GrappleLine;
    engine::Ref<engine::LineRenderer> HelperLine;
    std::shared_ptr<engine::AudioClip> GrappleShotSound;
    float currentGrappleDistance = 0.0f;
    // The grip point handed to climbing at the end of a reel (a child of the marker).
    engine::Ref<Climbable> ClimbHelper;

    void Start() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnTrigger(float value) override;

    void Fire();
    void Reel(float triggerValue);
    void DropGrapple();

    bool Grappling() const { return grappling; }
    bool GrappleShotFired() const { return grappleShot; }
    bool ValidTarget() const { return validTarget; }
    bool PullingObject() const { return pullingObject; }
    bool HangingFromHook() const { return hangingFromHook; }

    // The trigger at or beyond this fires and reels.
    static constexpr float kTriggerThreshold = 0.25f;

private:
    bool Held() const;
    void Aim();
    void ShowTarget(const engine::RaycastHit& hit);
    void HideAim();
    void LoseTarget();
    void UpdateGrappleLine();
    void PullObject(engine::Rigidbody& body);
    void PullPlayer(float triggerValue);
    void CatchObject(engine::Rigidbody& body);
    void HangFromHook();
    void WatchHost(engine::GameObject* next);
    void OnHostDestroying();

    bool grappling = false;
    bool grappleShot = false;
    bool validTarget = false;
    bool pullingObject = false;
    bool triggerHeldSinceShot = false;
    bool hangingFromHook = false;
    PlayerParts parts;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody> targetRigidbody;
    engine::Ref<engine::Collider> targetCollider;
    engine::Ref<engine::Transform> targetParent;
    // What the marker is parented to: its destruction would take the marker (and the hook) along.
    engine::Ref<engine::GameObject> host;
    engine::Event<>::Token hostToken = 0;
};

}  // namespace Torvik
