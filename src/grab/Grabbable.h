/*
 * Ties an object to the hands that hold it and keeps the settings, the live state and the private
 * steps of that tie in one class. Hands come in through GrabItem or GrabRemoteItem and leave
 * through a DropItem overload. In between, the Setup method for the object's physics mode prepares
 * the hold and the matching Update method carries it on step by step. Values taken at wake sit
 * beside the live ones, so that what a hold changes can be put back. These paths share the holder
 * list, the flight target, the contacts and the lock fields, so a change to one sequence has to
 * leave that state usable by the others.
 */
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
// Forward declarations are enough because the class stores and passes such types only by pointer,
// reference or Ref. A source file that calls into them includes the full headers itself.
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
// May stay incomplete here: a shared_ptr takes its deleter when it is given the object, so
// destroying a Grabbable does not need the definition of HandPose.
struct HandPose;

// An object a hand can pick up: its grab settings, who holds it, the grab and release sequences,
// the throw, the held-frame work (input dispatch, contacts, break distance), grab points, the locks
// across the rig's moves, and how it follows its hands or flies to one.
//
// Every operation is virtual so that special grabbables (a climbing hold) can override it; a
// subclass that overrides one DropItem overload brings the others back with
// `using Grabbable::DropItem;`.
class Grabbable : public engine::Behaviour {
public:
    // --- Designer-set values (and the public state other components read) ---
    bool BeingHeld = false;
    // The member takes the name of its type, so inside the class the bare name means the member.
    // The type therefore has to be written with Torvik::, here, for GrabPhysics and GrabMechanic,
    // and again in the Setup signatures below.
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
    // The pose type, the pose and the pose id are live values, each with a wake-time twin among
    // the private fields. A further pose setting that a hold may change needs such a twin as well,
    // or the original value is lost.
    HandPoseType handPoseType = HandPoseType::HandPose;
    std::shared_ptr<Torvik::HandPose> SelectedHandPose;
    HandPoseId CustomHandPose = HandPoseId::Default;
    OtherGrabBehavior SecondaryGrabBehavior = OtherGrabBehavior::None;
    TwoHandedPositionType TwoHandedPosition = TwoHandedPositionType::Lerp;
    // A blend weight between the two hands. At 0.5 the result is the midpoint: hands at x = 0 and
    // x = 0.4 put the object at x = 0.2.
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
    // A Free axis has no limit in the joint, so along it the object is held by the drive's spring
    // alone and a contact can push it away from the hand. Locking an axis would trade that give
    // for a rigid hold.
    engine::ConfigurableJointMotion CollisionLinearMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionLinearMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionLinearMotionZ = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionZ = engine::ConfigurableJointMotion::Free;
    bool ApplyCorrectiveForce = true;
    float MoveVelocityForce = 3000.0f;
    float MoveAngularVelocityForce = 90.0f;
    // The time stamps start at 0, so before the first grab or drop they read like an event at time
    // 0 and not like "never".
    float LastGrabTime = 0.0f;
    float LastRemoteGrabTime = 0.0f;
    float LastDropTime = 0.0f;
    bool AddControllerVelocityOnDrop = true;
    // Colliders touching the held object in the current physics step.
    std::vector<engine::Ref<engine::Collider>> collisions;
    engine::Ref<GrabPoint> ActiveGrabPoint;
    engine::Vector3 SecondaryLookOffset{0.0f};
    engine::Ref<engine::Transform> LocalOffsetTransform;
    // The temporary aiming object of the LookAtSecondary rotation.
    engine::Ref<engine::Transform> SecondaryLookAtTransform;
    // Entries are plain transforms, so the type does not promise a GrabPoint component on them;
    // look the component up and test it before using one as ActiveGrabPoint.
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
    // Keep this in step with the Ref members. GrabbableBezierLine shows the pattern: a reference
    // that belongs to the copied object goes through map.Remap, and one that only describes the
    // current interaction is reset.
    void OnCopied(engine::CopyMap& map) override;

    // --- Eligibility, grab and release ---
    virtual bool IsGrabbable();
    virtual void GrabItem(Grabber* grabber);
    // Each overload is a virtual of its own, so a subclass that changes what dropping does has to
    // consider all of them and not just the one its own callers use.
    virtual void DropItem(Grabber* grabber, bool addVelocity, bool resetParent);
    virtual void DropItem(Grabber* grabber);
    // Names no hand. Beware of calling it with a grabber and one flag: a pointer converts to bool,
    // so DropItem(grabber, false) compiles to this overload, with addVelocity true for a non-null
    // grabber and resetParent false. To name a hand, pass one argument or three.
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
    virtual void SetupInvertedGrabPoints();
    virtual engine::Vector3 GetGrabPosition();
    // Returns the stored primary offset without any search, unlike GetClosestGrabPoint. Test it
    // for null.
    engine::Transform* GetGrabPoint() const { return primaryGrabOffset.get(); }
    ControllerHand GetControllerHand(Grabber* grabber) const;
    virtual TorvikPlayerController* GetTorvikPlayerController();

    // --- Properties ---
    bool BeingHeldWithTwoHands() const;
    // Local position / Euler angles of the primary grab point, zero without one.
    engine::Vector3 GrabPositionOffset() const;
    engine::Vector3 GrabRotationOffset() const;
    // The hidden helper objects that ride on the holding hands (made on first use).
    engine::Transform& grabTransform();
    // Returns a reference, so the helper must exist when the call ends, and merely asking for it
    // can create one. To find out whether there is one, test the Ref member instead.
    engine::Transform& grabTransformSecondary();
    // Returns a new vector, so a caller can drop the object from each hand while looping without
    // disturbing its own iteration. The pointers in it are raw and are not cleared if a hand is
    // destroyed later, so don't keep the result.
    std::vector<Grabber*> HeldByGrabbers() const;
    engine::Vector3 OriginalScale() const { return originalScale; }
    bool DidParentHands() const { return didParentHands; }
    Grabber* FlyingToGrabber() const;
    bool RemoteGrabbing() const { return remoteGrabbing; }
    bool CanBeMoved() const { return canBeMoved; }
    float LastCollisionSeconds() const { return lastCollisionSeconds; }
    float LastNoCollisionSeconds() const { return lastNoCollisionSeconds; }
    // Reads the stored time; RequestSpringTime, one syllable shorter, is the call that takes a new
    // request.
    float RequestedSpringTime() const { return requestSpringTime; }
    // Whether the last contact was at most 0.1 s ago or something touches now.
    bool RecentlyCollided() const;
    // The joint spring in use (PhysicsJoint): 99999 when stiff, towards CollisionSpring when soft.
    float CurrentJointSpring() const { return currentJointSpring; }

    // --- Parent, scale and small setters ---
    void ResetParent();
    void UpdateOriginalParent();
    void UpdateOriginalParent(engine::Transform* parent);
    void ResetScale();
    void SetSecondaryGrabbable(Grabbable* grabbable);
    virtual void RequestSpringTime(float seconds);
    virtual void SetRigidVelocity(engine::Vector3 velocity);
    virtual void SetRigidAngularVelocity(engine::Vector3 angularVelocity);

    // --- Rigid-body routines ---
    virtual void UpdateRigidbodyReference();
    virtual void SetInitialRigidbodyProperties();
    virtual void RebuildRigidbody();
    virtual void DestroyRigidbody();

    // --- Contacts ---
    virtual bool IsValidCollision(const engine::Collision& collision);
    virtual bool IsValidCollision(engine::Collider* collider);

    // --- Locks across the rig's teleports, turns and moves ---
    virtual void SubscribeToMoveEvents();
    virtual void UnsubscribeFromMoveEvents();
    virtual void LockGrabbable();
    virtual void LockGrabbableWithRotation();
    virtual void LockGrabbable(bool lockPos, bool lockRot, bool overridePrevious);
    virtual void UnlockGrabbable();
    virtual void RequestLockGrabbable();
    virtual void RequestUnlockGrabbable();
    virtual void ResetLockResets();

    // --- Targets of the following ---
    virtual engine::Vector3 GetGrabberWithGrabPointOffset(Grabber* grabber, engine::Transform* grabPoint);
    virtual engine::Quaternion GetGrabberWithOffsetWorldRotation(Grabber* grabber);
    virtual engine::Vector3 GetGrabberVector3(Grabber* grabber, bool secondary);
    virtual engine::Quaternion GetGrabberQuaternion(Grabber* grabber, bool secondary);
    engine::Vector3 GetGrabbersAveragedPosition();
    engine::Quaternion GetGrabbersAveragedRotation();

    // --- Grab-time set-up and per-step following, by GrabPhysics ---
    virtual void SetupGrabTransform(Grabber* grabber);
    // The mechanic is passed in and not read from the member, so a caller can set up a hold with
    // another one than the designer chose. Each of these Setup methods has an Update counterpart
    // below; a new physics mode needs both.
    virtual void SetupPhysicsJointGrab(Grabber* grabber, Torvik::GrabMechanic mechanic);
    virtual void SetupKinematicGrab(Grabber* grabber, Torvik::GrabMechanic mechanic);
    virtual void SetupFixedJointGrab(Grabber* grabber, Torvik::GrabMechanic mechanic);
    virtual void SetupVelocityGrab(Grabber* grabber, Torvik::GrabMechanic mechanic);
    virtual void UpdatePhysicsJoints();
    virtual void UpdateKinematicPhysics();
    virtual void UpdateFixedJoints();
    virtual void UpdateVelocityPhysics();
    // This and the next three are not virtual. A subclass that wants to follow its hands
    // differently overrides the Update method that applies to its physics mode.
    void MoveTowardsGrabbers();
    void RotateTowardsGrabbers();
    void MovePosition(const engine::Vector3& position);
    void MoveRotation(const engine::Quaternion& rotation);

    // --- Remote grabs ---
    virtual void UpdateRemoteGrab();
    virtual void CheckRemoteGrabLinear();
    virtual void CheckRemoteGrabVelocity();
    virtual void CheckRemoteGrabFlick();
    virtual void InitiateFlick();
    // Launch velocity of a ballistic flight from start that reaches target after `seconds`.
    static engine::Vector3 GetVelocityToHitTargetByTime(const engine::Vector3& start,
                                                        const engine::Vector3& target,
                                                        const engine::Vector3& gravity, float seconds);

    // --- Hand model and two-handed aiming ---
    virtual void parentHandGraphics(Grabber* grabber);
    void CheckParentHandModel(Grabber* grabber);
    void ApplyHandGraphicsOffset(Grabber* grabber);
    void UpdateLookAtSecondary();
    void ClearLookAtTransform();

    // The callback components collected at wake, in component order.
    std::vector<GrabbableEvents*> Events() const;

private:
    void SaveHandPoseSettings();
    void RestoreHandPoseSettings();
    void TakeHandPoseFromGrabPoint();
    void RunPrimaryGrab(Grabber* grabber);
    void RunSecondaryGrab(Grabber* grabber);
    void FreeStuckProjectile();
    void SnapHandModelToGrabPoint(Grabber* grabber, engine::Transform* grabPoint);
    void RunPrimaryRelease(Grabber* grabber, bool addVelocity, bool resetParent);
    void ReleaseOtherHand();
    void RemoveHolder(Grabber* grabber);
    void RestoreRigidbodySettings();
    void ThrowFrom(Grabber* grabber);
    void ForgetLostHolders();
    void DropStaleCollision();
    void UpdateContactTimers();
    void UpdateMovementDetector();
    void CheckHoldersThisFrame();
    void DispatchInputEvents(Grabber* grabber);
    void AddCollision(engine::Collider* collider);
    void ConnectPhysicsJoint(Grabber* grabber, bool snap);
    void SetRigidCollisionMode(engine::CollisionDetectionMode mode);
    void UpdateHeldMotion();
    void ArriveAtFlyingHand(const engine::Vector3& position, const engine::Quaternion& rotation);
    engine::Vector3 RemoteTargetPosition();
    int HolderCount() const;
    void MakeChildCollidersGrabbableNow();
    // Takes the slot by reference so that it can store the helper there, which lets both hand
    // transforms share one routine.
    engine::Transform& MakeHelperTransform(engine::Ref<engine::Transform>& slot, const std::string& name);
    void DestroyHelperObjects();
    void RestoreParent(engine::Transform* parent);

    // Who holds the object and who may take it.
    std::vector<engine::Ref<Grabber>> validGrabbers;
    std::vector<engine::Ref<Grabber>> heldByGrabbers;
    // A second record beside heldByGrabbers, so code that adds or removes a holder has to bring it
    // up to date too.
    engine::Ref<Grabber> primaryGrabberCache;

    // Rigid-body settings taken at wake.
    float initialMass = 1.0f;
    // Defaults stand until wake. A body setting changed after that is not reflected here, so
    // restoring brings back the wake-time value.
    float initialDrag = 0.0f;
    float initialAngularDrag = 0.05f;
    bool initialUseGravity = true;
    bool wasKinematic = false;
    engine::RigidbodyInterpolation initialInterpolation = engine::RigidbodyInterpolation::None;
    engine::CollisionDetectionMode initialCollisionMode = engine::CollisionDetectionMode::Discrete;

    // Hand pose settings taken at wake.
    HandPoseType initialHandPoseType = HandPoseType::HandPose;
    // Shares ownership of the pose, which keeps it alive while SelectedHandPose points to another
    // one.
    std::shared_ptr<Torvik::HandPose> initialHandPose;
    HandPoseId initialHandPoseId = HandPoseId::Default;

    bool remoteGrabbing = false;
    // Separate from the flag above, so starting or ending a flight has to change both.
    // GrabbableBezierLine asks for the hand once RemoteGrabbing() is true and hides its line if it
    // gets null.
    engine::Ref<Grabber> flyingTo;
    float journeyLength = 0.0f;
    float remoteGrabStartDistance = 0.0f;
    bool flickInProgress = false;
    float flickStartAngularSpeed = 1.5f;
    // The flight time fixes the launch velocity, (target - start) / t - gravity * t / 2. For a
    // target 2 m away at the same height and gravity of -9.81, 0.5 s needs 4 m/s along and about
    // 2.45 m/s up; 0.25 s needs 8 and about 1.23, a faster and flatter path.
    float flickFlightTime = 0.5f;

    engine::Vector3 originalScale{1.0f};
    // By the 0.1 s rule of RecentlyCollided, a contact at 12.00 s still counts at 12.08 s, but at
    // 12.15 s only if something is touching then.
    float lastCollisionSeconds = 0.0f;
    float lastNoCollisionSeconds = 0.0f;
    float requestSpringTime = 0.0f;

    engine::Ref<engine::Transform> primaryGrabOffset;
    engine::Ref<engine::Transform> secondaryGrabOffset;
    engine::Ref<engine::Transform> grabTransformRef;
    engine::Ref<engine::Transform> grabTransformSecondaryRef;
    bool canBeMoved = false;
    engine::Ref<engine::Transform> originalParent;
    engine::Ref<InputBridge> input;
    engine::Ref<engine::ConfigurableJoint> connectedJoint;
    engine::Vector3 lastPosition{0.0f};
    float lastMovedTime = 0.0f;
    bool movedRecently = false;
    engine::Ref<TorvikPlayerController> playerController;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Rigidbody> rigid;
    // Filled at wake, so a callback component added later does not get in by itself.
    std::vector<engine::Ref<GrabbableEvents>> events;
    bool didParentHands = false;
    bool invertedGrabPointsSetUp = false;

    // Following state.
    float currentJointSpring = 99999.0f;
    float rotationAngle = 0.0f;
    // With the angle above, forms an axis-angle rotation. It starts with zero length, which is no
    // direction, so it must not be normalised before a real axis is stored.
    engine::Vector3 rotationAxis{0.0f};
    engine::Vector3 desiredAngularVelocity{0.0f};
    engine::Vector3 appliedAngularVelocity{0.0f};

    // Locks.
    struct MoveSubscriptions {
        int beforeTeleport = 0, afterTeleport = 0;
        int beforeRotate = 0, afterRotate = 0;
        int beforeMove = 0, afterMove = 0;
    };
    MoveSubscriptions subscriptions;
    // One flag stands for all the subscriptions above, so they have to be taken and given up as a
    // set.
    bool subscribedToMoveEvents = false;
    bool lockActive = false;
    bool lockPosition = false;
    bool lockRotation = false;
    engine::Ref<engine::Transform> lockParent;
    // Meaningful only together with lockParent: a local position kept while the parent changes
    // would point to another place in the world.
    engine::Vector3 lockLocalPosition{0.0f};
    // The identity rotation, with w given first.
    engine::Quaternion lockRotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    // A count and not a flag, so that overlapping requests are not lost: after two requests and
    // one withdrawal, one is still open.
    int lockRequests = 0;

    bool quitting = false;
};

}  // namespace Torvik
