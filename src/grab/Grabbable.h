#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "grab/GrabEnums.h"
#include "hands/HandPoseId.h"
#include "input/InputEnums.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
struct Collision;
}  // namespace engine

namespace Torvik {

class GrabbableEvents;
class Grabber;
class GrabPoint;
class InputBridge;
class TorvikPlayerController;
struct HandPose;

// An object a hand can pick up: its grab settings, who holds it, the grab and release sequences,
// the throw, the held-frame work and the way it follows its hands.
class Grabbable : public engine::Behaviour {
public:
    // --- Designer-set values (and the public state other components read) ---
    bool BeingHeld = false;
    Torvik::GrabButton GrabButton = Torvik::GrabButton::Inherit;
    HoldType Grabtype = HoldType::Inherit;
    Torvik::GrabPhysics GrabPhysics = Torvik::GrabPhysics::Velocity;
    Torvik::GrabMechanic GrabMechanic = Torvik::GrabMechanic::Precise;
    float GrabSpeed = 15.0f;
    bool RemoteGrabbable = false;
    RemoteGrabMovement RemoteGrabMechanic = RemoteGrabMovement::Linear;
    float RemoteGrabDistance = 2.0f;
    bool CanDropMidGrab = false;
    float ThrowForceMultiplier = 2.0f;
    float ThrowForceMultiplierAngular = 1.5f;
    float BreakDistance = 0.0f;
    bool HideHandGraphics = false;
    bool ParentToHands = false;
    bool ParentHandModel = true;
    bool SnapHandModel = true;
    bool CanBeDropped = true;
    bool CanBeSnappedToSnapZone = true;
    bool ForceDisableKinematicOnDrop = false;
    bool InstantMovement = false;
    bool MakeChildCollidersGrabbable = false;
    HandPoseType handPoseType = HandPoseType::HandPose;
    std::shared_ptr<HandPose> SelectedHandPose;
    HandPoseId CustomHandPose = HandPoseId::Default;
    OtherGrabBehavior SecondaryGrabBehavior = OtherGrabBehavior::None;
    TwoHandedPositionType TwoHandedPosition = TwoHandedPositionType::Lerp;
    float TwoHandedPostionLerpAmount = 0.5f;
    TwoHandedRotationType TwoHandedRotation = TwoHandedRotationType::Slerp;
    float TwoHandedRotationLerpAmount = 0.5f;
    TwoHandedDropMechanic TwoHandedDropBehavior = TwoHandedDropMechanic::Drop;
    TwoHandedLookDirection TwoHandedLookVector = TwoHandedLookDirection::Horizontal;
    float SecondHandLookSpeed = 40.0f;
    engine::Ref<Grabbable> SecondaryGrabbable;
    engine::Ref<Grabbable> OtherGrabbableMustBeGrabbed;
    float CollisionSpring = 3000.0f;
    float CollisionSlerp = 500.0f;
    engine::ConfigurableJointMotion CollisionLinearMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionLinearMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionLinearMotionZ = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionZ = engine::ConfigurableJointMotion::Free;
    bool ApplyCorrectiveForce = true;
    float MoveVelocityForce = 3000.0f;
    float MoveAngularVelocityForce = 90.0f;
    float LastGrabTime = 0.0f;
    float LastRemoteGrabTime = 0.0f;
    float LastDropTime = 0.0f;
    bool AddControllerVelocityOnDrop = true;
    std::vector<engine::Ref<engine::Collider>> collisions;
    engine::Ref<GrabPoint> ActiveGrabPoint;
    engine::Vector3 SecondaryLookOffset{0.0f};
    engine::Ref<engine::Transform> LocalOffsetTransform;
    engine::Ref<engine::Transform> SecondaryLookAtTransform;
    std::vector<engine::Ref<engine::Transform>> GrabPoints;
    bool UseCustomInspector = true;
    float lastFlickTime = 0.0f;
    float FlickForce = 1.0f;

    // --- Lifecycle ---
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // --- The grab and release sequences ---
    virtual bool IsGrabbable();
    virtual void GrabItem(Grabber* grabber);
    virtual void DropItem(Grabber* grabber, bool addVelocity, bool resetParent);
    virtual void DropItem(Grabber* grabber);
    virtual void DropItem(bool addVelocity, bool resetParent);
    virtual void Release(engine::Vector3 velocity, engine::Vector3 angularVelocity);
    virtual void GrabRemoteItem(Grabber* grabber);
    virtual void ResetGrabbing();

    // --- Hands and grab points ---
    virtual Grabber* GetPrimaryGrabber();
    virtual Grabber* GetClosestGrabber();
    virtual void AddValidGrabber(Grabber* grabber);
    virtual void RemoveValidGrabber(Grabber* grabber);
    virtual engine::Transform* GetClosestGrabPoint(Grabber* grabber);
    virtual engine::Vector3 GetGrabPosition();
    engine::Transform* GetGrabPoint() const { return primaryGrabOffset.get(); }
    ControllerHand GetControllerHand(Grabber* grabber) const;

    // --- Properties ---
    bool BeingHeldWithTwoHands() const;
    engine::Vector3 GrabPositionOffset() const;
    engine::Vector3 GrabRotationOffset() const;
    std::vector<Grabber*> HeldByGrabbers() const;
    engine::Vector3 OriginalScale() const { return originalScale; }
    bool DidParentHands() const { return didParentHands; }
    Grabber* FlyingToGrabber() const;
    bool RemoteGrabbing() const { return remoteGrabbing; }
    bool CanBeMoved() const { return canBeMoved; }
    bool RecentlyCollided() const;

    // --- Parent, scale and small setters ---
    void ResetParent();
    void UpdateOriginalParent();
    void UpdateOriginalParent(engine::Transform* parent);
    void ResetScale();
    void SetSecondaryGrabbable(Grabbable* grabbable);
    virtual void RequestSpringTime(float seconds);

protected:
    engine::Ref<engine::Transform> primaryGrabOffset;
    engine::Ref<engine::Transform> secondaryGrabOffset;
    std::vector<engine::Ref<Grabber>> heldByGrabbers;
    std::vector<engine::Ref<Grabber>> validGrabbers;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Collider> col;

private:
    engine::Vector3 originalScale{1.0f};
    engine::Ref<engine::Transform> originalParent;
    engine::Ref<Grabber> flyingTo;
    bool remoteGrabbing = false;
    bool didParentHands = false;
    bool canBeMoved = false;
    bool quitting = false;
    float lastCollisionSeconds = 0.0f;
};

}  // namespace Torvik
