#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {
class Collider;
class LineRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabbable;
class Grabber;
class RemoteGrabber;

// Makes a hand a free rigid body that chases its tracked pose (AttachTo) by velocity in the
// physics step, so walls stop it and it pushes things. It snaps back when it falls too far
// behind, keeps its colliders out of the way of what it holds and pulls, and rides along with
// AttachTo across every teleport, turn and move of the rig.
class HandPhysics : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> AttachTo;
    float HandVelocity = 1500.0f;
    bool DisableHandCollidersOnGrab = true;
    // Beyond this distance from AttachTo the hand jumps there; 0 or less never.
    float SnapBackDistance = 1.0f;
    engine::Ref<Grabber> ThisGrabber;
    engine::Ref<Grabber> DisableGrabber;
    engine::Ref<RemoteGrabber> ThisRemoteGrabber;
    engine::Ref<RemoteGrabber> DisableRemoteGrabber;
    engine::PhysicMaterialRef ColliderMaterial;
    engine::Ref<engine::Transform> HandModel;
    engine::Ref<engine::Transform> HandModelOffset;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void OnReleasedObject(Grabbable* grabbable);
    virtual void LockOffset();
    virtual void UnlockOffset();
    virtual void OnGrabbedObject(Grabbable* grabbable);
    virtual void LockLocalPosition();
    virtual void UnlockLocalPosition();

    bool HoldingObject() const;
    void EnableHandColliders();
    void DisableHandColliders();
    void IgnoreGrabbableCollisions(Grabbable& grabbable, bool ignore);
    bool IsValidCollision(const engine::Collider* collider) const;

    const std::vector<engine::Ref<engine::Collider>>& handColliders() const { return colliders; }

private:
    void SetUpAttachTo();
    void CollectHandColliders();
    void ChaseByVelocity();
    void PlaceGraphicsOffset();
    void UpdateLine();
    void TrackRemoteGrab();
    void FollowInactiveAttachTo();
    void Subscribe();
    void Unsubscribe();
    engine::Routine RestoreContactsLater(engine::Ref<Grabbable> grabbable);

    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<Grabbable> heldGrabbable;
    engine::Vector3 handModelLocalPosition{0.0f};
    engine::Vector3 handModelLocalEuler{0.0f};
    bool wasHolding = false;
    engine::Ref<Grabbable> remoteGrabbable;
    engine::Ref<engine::Transform> previousParent;
    bool locked = false;
    bool parentedWhileInactive = false;
    engine::Vector3 lockedOffset{0.0f};
    engine::Ref<engine::LineRenderer> line;
    int tokens[6] = {};
    bool subscribed = false;
};

}  // namespace Torvik
