/*
 * Lets hands pick up, hold, pass on and throw an object. GrabItem starts a hold with a primary
 * hand or, for a dual grab, adds a second one, and DropItem ends it; both work on the
 * heldByGrabbers list. While the object is held, Update clears out lost hands and dead contacts,
 * ends holds that stretch too far and passes controller input to the GrabbableEvents. Teleport,
 * turn and move events lock the object to the hand beforehand and unlock it afterwards, using the
 * hand that Update cached. Releases put back the body and pose values saved in Awake.
 */
#include "grab/Grabbable.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "grab/GrabPoint.h"
#include "grab/GrabbableChild.h"
#include "grab/GrabbableEvents.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "player/PlayerRotation.h"
#include "player/PlayerTeleport.h"
#include "player/SmoothLocomotion.h"
#include "player/TorvikPlayerController.h"
#include "weapons/Projectile.h"

namespace Torvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kStiffSpring = 99999.0f;
constexpr float kMaxRigidAngularVelocity = 25.0f;
// Starting distance for both nearest searches, so a hand or grab point farther away than this is
// not chosen.
constexpr float kNoCandidateDistance = 9999.0f;

float Now() {
    return engine::Time::time();
}

// The match is a case-sensitive search anywhere in the name: "Clipboard" is ignored because it
// contains "Clip", while "Paperclip" still counts as a contact.
bool NameMarksIgnoredContact(const std::string& name) {
    for (const char* word : {"Projectile", "Bullet", "Clip", "Joint"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Grabbable::Awake() {
    col = GetComponent<engine::Collider>();
    // The reference has to be found first, because the next call reads the starting values through
    // it.
    UpdateRigidbodyReference();
    SetInitialRigidbodyProperties();
    input = &InputBridge::Instance();
    events.clear();
    for (GrabbableEvents* e : GetComponents<GrabbableEvents>())
        events.emplace_back(e);
    collisions.clear();
    originalParent = transform().parent();
    validGrabbers.clear();

    // Under a parent the world scale is stored: a local scale of 1 below a parent scaled by 2 is
    // kept as 2. ResetScale writes the stored value as the local scale.
    originalScale = transform().parent() ? transform().lossyScale() : transform().localScale();
    SaveHandPoseSettings();
    // Looks for a body on this very object, whereas rigid may point at the parent's. An object
    // with a joint, or without a body of its own, gets no listeners in SubscribeToMoveEvents.
    canBeMoved = GetComponent<engine::Rigidbody>() != nullptr && GetComponent<engine::Joint>() == nullptr;
    if (MakeChildCollidersGrabbable) MakeChildCollidersGrabbableNow();
}

void Grabbable::MakeChildCollidersGrabbableNow() {
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) {
        engine::GameObject& go = c->gameObject();
        // Skipping objects that already have either component leaves nested grabbables
        // independent. It also makes a repeated call harmless and gives an object with two
        // colliders just one GrabbableChild.
        if (go.GetComponent<Grabbable>() || go.GetComponent<GrabbableChild>()) continue;
        go.AddComponent<GrabbableChild>().ParentGrabbable = this;
    }
}

void Grabbable::OnCopied(engine::CopyMap& map) {
    map.Remap(SecondaryGrabbable);
    map.Remap(OtherGrabbableMustBeGrabbed);
    map.Remap(GrabPoints);
    map.Remap(LocalOffsetTransform);
    // A copy starts free: holders, flights, locks and helpers stay with the original.
    BeingHeld = false;
    collisions.clear();
    ActiveGrabPoint.reset();
    SecondaryLookAtTransform.reset();
    validGrabbers.clear();
    heldByGrabbers.clear();
    primaryGrabberCache.reset();
    remoteGrabbing = false;
    flyingTo.reset();
    flickInProgress = false;
    primaryGrabOffset.reset();
    secondaryGrabOffset.reset();
    // The references are dropped without destroying anything, since the helpers belong to the
    // original. MakeHelperTransform returns whatever is in the slot, so a kept reference would
    // have the copy move the original's helper.
    grabTransformRef.reset();
    grabTransformSecondaryRef.reset();
    connectedJoint.reset();
    playerController.reset();
    didParentHands = false;
    currentJointSpring = kStiffSpring;
    // Handles and flag are cleared together. With the flag left set, the copy would skip its own
    // subscription at the first grab and would later remove listeners by handles that are not its
    // own.
    subscriptions = {};
    subscribedToMoveEvents = false;
    lockActive = lockPosition = lockRotation = false;
    lockParent.reset();
    lockRequests = 0;
}

void Grabbable::OnApplicationQuit() {
    quitting = true;
}

void Grabbable::OnDestroy() {
    // The hold ends before the helpers go, so that the hand is told through DidDrop. There is no
    // throw and no return to the old parent for an object that is being destroyed, and on
    // application quit the drop is skipped altogether.
    if (BeingHeld && !quitting) DropItem(false, false);
    if (remoteGrabbing) ResetGrabbing();
    UnsubscribeFromMoveEvents();
    DestroyHelperObjects();
}

// The grab transforms ride on the hands and the aiming object on the second hand: none of them is
// inside this object's tree, so they go with it explicitly.
void Grabbable::DestroyHelperObjects() {
    engine::World& world = engine::World::Current();
    for (engine::Ref<Transform>* helper : {&grabTransformRef, &grabTransformSecondaryRef}) {
        // A helper is created as a child of this object and may later be moved to a hand. One that
        // is still in the tree goes with the object, so it is only forgotten here.
        if (Transform* t = helper->get(); t && !t->IsChildOf(transform())) world.Destroy(&t->gameObject());
        helper->reset();
    }
    ClearLookAtTransform();
}

// ---------------------------------------------------------------- rigid body

void Grabbable::UpdateRigidbodyReference() {
    // The object's own body comes first, then that of the direct parent; higher ancestors are not
    // searched. With neither, rigid is null and the body helpers below do nothing.
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body && transform().parent()) body = transform().parent()->GetComponent<engine::Rigidbody>();
    rigid = body;
}

void Grabbable::SetInitialRigidbodyProperties() {
    engine::Rigidbody* body = rigid.get();
    if (!body) return;
    initialMass = body->mass();
    initialDrag = body->drag();
    initialAngularDrag = body->angularDrag();
    initialUseGravity = body->useGravity();
    initialInterpolation = body->interpolation();
    initialCollisionMode = body->collisionDetectionMode();
    // With ForceDisableKinematicOnDrop this stores false even for a body that starts kinematic.
    // Each later restore from wasKinematic, in ResetGrabbing, RebuildRigidbody and
    // RestoreRigidbodySettings, therefore makes the body dynamic.
    wasKinematic = body->isKinematic() && !ForceDisableKinematicOnDrop;
    body->SetMaxAngularVelocity(kMaxRigidAngularVelocity);
}

// Counterpart of DestroyRigidbody: reuses or adds a body on this object and fills it from the
// values saved by SetInitialRigidbodyProperties. From then on rigid points at this object's own
// body, even if it pointed at the parent's before.
void Grabbable::RebuildRigidbody() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = &gameObject().AddComponent<engine::Rigidbody>();
    body->SetMass(initialMass);
    body->SetDrag(initialDrag);
    body->SetAngularDrag(initialAngularDrag);
    body->SetUseGravity(initialUseGravity);
    body->SetIsKinematic(wasKinematic);
    body->SetInterpolation(initialInterpolation);
    body->SetCollisionDetectionMode(initialCollisionMode);
    body->SetMaxAngularVelocity(kMaxRigidAngularVelocity);
    rigid = body;
}

void Grabbable::DestroyRigidbody() {
    if (engine::Rigidbody* body = rigid.get()) engine::World::Current().Destroy(body);
}

void Grabbable::SetRigidVelocity(Vector3 velocity) {
    engine::Rigidbody* body = rigid.get();
    // A kinematic body is not driven by velocities, so the request is dropped. Code that wants to
    // throw must restore the kinematic flag first.
    if (body && !body->isKinematic()) body->SetVelocity(velocity);
}

void Grabbable::SetRigidAngularVelocity(Vector3 angularVelocity) {
    engine::Rigidbody* body = rigid.get();
    if (body && !body->isKinematic()) body->SetAngularVelocity(angularVelocity);
}

void Grabbable::SetRigidCollisionMode(engine::CollisionDetectionMode mode) {
    if (engine::Rigidbody* body = rigid.get()) body->SetCollisionDetectionMode(mode);
}

// Puts back what a grab may change about how the body moves. Mass and both drags are left as they
// are; RebuildRigidbody is the method that writes those.
void Grabbable::RestoreRigidbodySettings() {
    engine::Rigidbody* body = rigid.get();
    if (!body) return;
    body->SetIsKinematic(wasKinematic);
    body->SetUseGravity(initialUseGravity);
    body->SetInterpolation(initialInterpolation);
    body->SetCollisionDetectionMode(initialCollisionMode);
}

// ---------------------------------------------------------------- hand pose settings

void Grabbable::SaveHandPoseSettings() {
    initialHandPoseType = handPoseType;
    initialHandPose = SelectedHandPose;
    initialHandPoseId = CustomHandPose;
}

void Grabbable::RestoreHandPoseSettings() {
    handPoseType = initialHandPoseType;
    SelectedHandPose = initialHandPose;
    CustomHandPose = initialHandPoseId;
}

void Grabbable::TakeHandPoseFromGrabPoint() {
    GrabPoint* point = ActiveGrabPoint.get();
    // Both the grab offset and the active point are needed. If either is missing, the pose saved
    // in Awake comes back, so a pose from an earlier grab point does not linger.
    if (primaryGrabOffset && point) {
        CustomHandPose = point->HandPose;
        SelectedHandPose = point->SelectedHandPose;
        handPoseType = point->handPoseType;
    } else {
        RestoreHandPoseSettings();
    }
}

// ---------------------------------------------------------------- properties

bool Grabbable::BeingHeldWithTwoHands() const {
    // Two different holds count: two hands on this object in a dual grab, or one hand here and
    // another on the SecondaryGrabbable. RunPrimaryRelease has to ask before it removes the hand,
    // because the first test depends on the holder count.
    if (SecondaryGrabBehavior == OtherGrabBehavior::DualGrab && HolderCount() > 1) return true;
    return BeingHeld && SecondaryGrabbable && SecondaryGrabbable->BeingHeld;
}

// Counts live hands. A destroyed hand reads as null and may stay in the list until
// ForgetLostHolders runs, so the list's size can be larger than this.
int Grabbable::HolderCount() const {
    int n = 0;
    for (const auto& g : heldByGrabbers)
        n += g ? 1 : 0;
    return n;
}

Vector3 Grabbable::GrabPositionOffset() const {
    if (Transform* t = primaryGrabOffset.get()) return t->localPosition();
    return Vector3(0.0f);
}

Vector3 Grabbable::GrabRotationOffset() const {
    if (Transform* t = primaryGrabOffset.get()) return t->localEulerAngles();
    return Vector3(0.0f);
}

Transform& Grabbable::MakeHelperTransform(engine::Ref<Transform>& slot, const std::string& name) {
    // The helper is made on first use and then reused. A destroyed one reads as null, and the next
    // call makes a new one.
    if (Transform* t = slot.get()) return *t;
    engine::GameObject& go = engine::World::Current().CreateGameObject(name, &transform());
    go.hidden = true;
    go.transform().SetLocalPositionAndRotation(Vector3(0.0f), Quaternion(1, 0, 0, 0));
    slot = &go.transform();
    return go.transform();
}

Transform& Grabbable::grabTransform() {
    return MakeHelperTransform(grabTransformRef, "Grab Transform " + gameObject().name());
}

Transform& Grabbable::grabTransformSecondary() {
    return MakeHelperTransform(grabTransformSecondaryRef, "Grab Transform Secondary");
}

std::vector<Grabber*> Grabbable::HeldByGrabbers() const {
    std::vector<Grabber*> out;
    for (const auto& g : heldByGrabbers)
        if (g) out.push_back(g.get());
    return out;
}

Grabber* Grabbable::FlyingToGrabber() const {
    return flyingTo.get();
}

bool Grabbable::RecentlyCollided() const {
    // True while a contact is listed and for 0.1 seconds after the last one was seen. A contact
    // last seen at 10.0 therefore counts until 10.1. RequestLockGrabbable and
    // RequestUnlockGrabbable do nothing during that time.
    return Now() - lastCollisionSeconds <= 0.1f || !collisions.empty();
}

std::vector<GrabbableEvents*> Grabbable::Events() const {
    std::vector<GrabbableEvents*> out;
    for (const auto& e : events)
        if (e) out.push_back(e.get());
    return out;
}

// ---------------------------------------------------------------- small operations

void Grabbable::RestoreParent(Transform* parent) {
    if (transform().parent() != parent) transform().SetParent(parent, true);
}

void Grabbable::ResetParent() {
    RestoreParent(originalParent.get());
}
void Grabbable::UpdateOriginalParent() {
    originalParent = transform().parent();
}
// Changes where ResetParent will put the object after a release. Null is allowed and means that it
// ends up without a parent.
void Grabbable::UpdateOriginalParent(Transform* parent) {
    originalParent = parent;
}
void Grabbable::ResetScale() {
    transform().SetLocalScale(originalScale);
}
void Grabbable::SetSecondaryGrabbable(Grabbable* grabbable) {
    SecondaryGrabbable = grabbable;
}

void Grabbable::RequestSpringTime(float seconds) {
    // Keeps the later end time, so a short request cannot cut a longer one. At time 10 a request
    // for 2 seconds gives 12; one for 0.5 seconds at 10.5 would end at 11 and changes nothing.
    requestSpringTime = std::max(requestSpringTime, Now() + seconds);
}

ControllerHand Grabbable::GetControllerHand(Grabber* grabber) const {
    return grabber ? grabber->HandSide : ControllerHand::None;
}

TorvikPlayerController* Grabbable::GetTorvikPlayerController() {
    // The object tagged "Player" is tried before the costlier search of the whole world. A failed
    // search stores null, so the next call looks again, which covers a player that appears later.
    if (TorvikPlayerController* cached = playerController.get()) return cached;
    engine::World& world = engine::World::Current();
    TorvikPlayerController* found = nullptr;
    if (engine::GameObject* player = world.FindWithTag("Player"))
        found = player->GetComponentInChildren<TorvikPlayerController>();
    if (!found) found = world.FindObjectOfType<TorvikPlayerController>();
    playerController = found;
    return found;
}

// ---------------------------------------------------------------- hands

Grabber* Grabbable::GetPrimaryGrabber() {
    // Hands are added at the end, so the first entry that still holds this object is the
    // longest-standing one. Once it leaves, a later entry counts as primary if its HeldGrabbable
    // is this object.
    for (const auto& g : heldByGrabbers)
        if (Grabber* grabber = g.get(); grabber && grabber->HeldGrabbable == this) return grabber;
    return nullptr;
}

Grabber* Grabbable::GetClosestGrabber() {
    Grabber* best = nullptr;
    float bestDistance = kNoCandidateDistance;
    Vector3 from = GetGrabPosition();
    for (const auto& g : validGrabbers) {
        Grabber* grabber = g.get();
        if (!grabber) continue;
        float d = engine::Distance(from, grabber->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = grabber;
        }
    }
    return best;
}

void Grabbable::AddValidGrabber(Grabber* grabber) {
    if (!grabber) return;
    if (std::find(validGrabbers.begin(), validGrabbers.end(), grabber) == validGrabbers.end())
        validGrabbers.emplace_back(grabber);
}

void Grabbable::RemoveValidGrabber(Grabber* grabber) {
    // Destroyed hands are swept out in the same pass, so a call with null still tidies the list.
    std::erase_if(validGrabbers, [&](const engine::Ref<Grabber>& g) { return !g || g == grabber; });
}

Vector3 Grabbable::GetGrabPosition() {
    if (Transform* t = primaryGrabOffset.get()) return t->position();
    return transform().position();
}

void Grabbable::SetupInvertedGrabPoints() {
    // The count is fixed before the loop because mirrored points are appended to the same vector.
    // They are thus not mirrored again, and indexing stays valid when the vector reallocates.
    size_t count = GrabPoints.size();
    for (size_t i = 0; i < count; ++i) {
        Transform* t = GrabPoints[i].get();
        if (!t) continue;
        GrabPoint* point = t->GetComponent<GrabPoint>();
        if (!point || !point->InvertLeftHand || !point->LeftHandIsValid || !point->RightHandIsValid) continue;
        if (GrabPoint* mirrored = point->SetupMirroredGrabPoint())
            GrabPoints.emplace_back(&mirrored->transform());
    }
    // Set even if nothing was mirrored, so GetClosestGrabPoint runs this once. Points added to
    // GrabPoints afterwards get no mirrored partner from there.
    invertedGrabPointsSetUp = true;
}

Transform* Grabbable::GetClosestGrabPoint(Grabber* grabber) {
    if (GrabPoints.empty() || !grabber) return nullptr;
    // Mirrored points are made at the first search for a left hand, so an object that is touched
    // with the right hand alone does not pay for them.
    if (grabber->HandSide == ControllerHand::Left && !invertedGrabPointsSetUp) SetupInvertedGrabPoints();

    Transform* best = nullptr;
    float bestDistance = kNoCandidateDistance;
    float bestAngle = 360.0f;
    const Transform& hand = grabber->transform();
    for (const auto& ref : GrabPoints) {
        Transform* t = ref.get();
        if (!t) continue;
        float d = engine::Distance(t->position(), hand.position());
        if (d > bestDistance) continue;
        GrabPoint* point = t->GetComponent<GrabPoint>();
        // A plain transform without a GrabPoint has no hand or angle rules and wins on distance
        // alone. It leaves bestAngle as it was.
        if (!point) {
            best = t;
            bestDistance = d;
            continue;
        }
        bool valid = grabber->HandSide == ControllerHand::Right  ? point->RightHandIsValid
                     : grabber->HandSide == ControllerHand::Left ? point->LeftHandIsValid
                                                                 : true;
        if (!valid) continue;
        // The dot product of two unit quaternions is the cosine of half the angle between them,
        // and its sign is irrelevant because q and -q are the same rotation. Above 0.999999, about
        // 0.16 degrees, the angle is taken as zero, so rounding noise cannot fail a point that
        // allows no difference.
        float angle = std::abs(engine::Dot(hand.rotation(), t->rotation())) > 0.999999f
                          ? 0.0f
                          : engine::Angle(hand.rotation(), t->rotation());
        // Being nearer is not enough: the angle must also be no worse than the best so far, unless
        // the point accepts 360 degrees. After a point at 0.10 with 20 degrees, one at 0.05 with
        // 30 degrees and a limit of 45 is passed over; with a limit of 360 it wins. The order of
        // GrabPoints can therefore affect the result.
        if (angle <= point->MaxDegreeDifferenceAllowed &&
            (angle <= bestAngle || point->MaxDegreeDifferenceAllowed == 360.0f)) {
            best = t;
            bestDistance = d;
            bestAngle = angle;
        }
    }
    return best;
}

// ---------------------------------------------------------------- eligibility and grab

bool Grabbable::IsGrabbable() {
    if (!isActiveAndEnabled()) return false;
    if (BeingHeld) {
        if (SecondaryGrabBehavior == OtherGrabBehavior::None) return false;
        // With a SecondaryGrabbable set, the second hand of a dual grab belongs on that object, so
        // this one refuses it.
        if (SecondaryGrabBehavior == OtherGrabBehavior::DualGrab && SecondaryGrabbable) return false;
    }
    // When another object is required, its held state alone gives the answer from here on.
    if (Grabbable* other = OtherGrabbableMustBeGrabbed.get()) return other->BeingHeld;
    return true;
}

void Grabbable::GrabItem(Grabber* grabber) {
    if (!grabber) return;
    bool primary = !BeingHeld;
    bool secondary = BeingHeld && SecondaryGrabBehavior == OtherGrabBehavior::DualGrab;
    // Without a dual grab, a second hand takes the object over: the first hold ends without a
    // throw, then a new primary grab starts. BeingHeld is read again because the drop can leave
    // the object held, and in that case the grab is given up.
    if (BeingHeld && !secondary) {
        DropItem(false, true);
        primary = !BeingHeld;
    }
    if (!primary && !secondary) return;

    BeingHeld = true;
    LastGrabTime = Now();
    if (primary) {
        RunPrimaryGrab(grabber);
        // The caller must have set the hand's HeldGrabbable to this object before GrabItem.
        // Otherwise a completed grab is taken here for one that was let go.
        if (!grabber->HeldGrabbable || grabber->HeldGrabbable != this) return;  // a callback let it go
    } else {
        RunSecondaryGrab(grabber);
    }
    if (HideHandGraphics) grabber->HideHandGraphics();
    journeyLength = engine::Distance(GetGrabPosition(), grabber->transform().position());
}

void Grabbable::RunPrimaryGrab(Grabber* grabber) {
    // Ends a remote flight and puts the kinematic flag back before the grab mechanics set up the
    // body, so that their changes are not overwritten.
    ResetGrabbing();
    SetupGrabTransform(grabber);
    TakeHandPoseFromGrabPoint();
    if (std::find(heldByGrabbers.begin(), heldByGrabbers.end(), grabber) == heldByGrabbers.end())
        heldByGrabbers.emplace_back(grabber);
    // Must come before the physics setup, or the old joint would still tie the object to what it
    // stuck in while the hand takes hold.
    FreeStuckProjectile();

    switch (GrabPhysics) {
        case Torvik::GrabPhysics::PhysicsJoint:
            SetupPhysicsJointGrab(grabber, GrabMechanic);
            break;
        case Torvik::GrabPhysics::Kinematic:
            SetupKinematicGrab(grabber, GrabMechanic);
            break;
        case Torvik::GrabPhysics::FixedJoint:
            SetupFixedJointGrab(grabber, GrabMechanic);
            break;
        case Torvik::GrabPhysics::Velocity:
            SetupVelocityGrab(grabber, GrabMechanic);
            break;
        case Torvik::GrabPhysics::None:
            break;
    }
    // Speed from before the grab, such as that of a fall or a flight to the hand, must not carry
    // on into the hold.
    if (engine::Rigidbody* body = rigid.get(); body && !body->isKinematic()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }

    for (GrabbableEvents* e : Events())
        e->OnGrab(grabber);
    // A callback may have let the object go at once (a grab-activated switch): then nothing of the
    // hold is set up.
    if (grabber->HeldGrabbable != this ||
        std::find(heldByGrabbers.begin(), heldByGrabbers.end(), grabber) == heldByGrabbers.end())
        return;

    CheckParentHandModel(grabber);
    SnapHandModelToGrabPoint(grabber, primaryGrabOffset.get());
    SubscribeToMoveEvents();
}

// A projectile that stuck by a fixed joint (an arrow in a moving target) comes free in the hand. The
// joint is switched off at once: destroyed, it would hold until the end of the frame.
void Grabbable::FreeStuckProjectile() {
    if (!GetComponent<Projectile>()) return;
    auto* joint = GetComponent<engine::FixedJoint>();
    if (!joint) return;
    joint->SetEnabled(false);
    engine::Destroy(joint);
}

// Adds a hand to a running hold. The body setup, the OnGrab callbacks and the move subscriptions
// of the primary grab stay as they are; what is added is a grab point, a helper riding on the hand
// and the hand model.
void Grabbable::RunSecondaryGrab(Grabber* grabber) {
    secondaryGrabOffset = GetClosestGrabPoint(grabber);
    if (std::find(heldByGrabbers.begin(), heldByGrabbers.end(), grabber) == heldByGrabbers.end())
        heldByGrabbers.emplace_back(grabber);
    Transform& helper = grabTransformSecondary();
    helper.SetParent(&grabber->transform(), true);
    // For a precise grab the helper takes the object's current pose, which fixes the object's
    // place relative to the second hand. Otherwise it sits in the hand at the primary grab point's
    // offset, or at zero without one.
    if (GrabMechanic == Torvik::GrabMechanic::Precise) {
        helper.SetPositionAndRotation(transform().position(), transform().rotation());
    } else {
        helper.SetLocalEulerAngles(Vector3(0.0f));
        helper.SetLocalPosition(GrabPositionOffset());
    }
    CheckParentHandModel(grabber);
    SnapHandModelToGrabPoint(grabber, secondaryGrabOffset.get());
}

// A precise grab on a grab point puts the hand model on the point, at the hand's own offset.
void Grabbable::SnapHandModelToGrabPoint(Grabber* grabber, Transform* grabPoint) {
    Transform* hand = grabber->HandsGraphics.get();
    if (GrabMechanic != Torvik::GrabMechanic::Precise || !SnapHandModel || !grabPoint || !hand) return;
    // The model is re-parented first because the two local values that follow are relative to the
    // grab point.
    hand->SetParent(grabPoint, true);
    hand->SetLocalPosition(grabber->handsGraphicsGrabberOffset());
    hand->SetLocalEulerAngles(grabber->handsGraphicsGrabberOffsetRotation());
}

// ---------------------------------------------------------------- release

void Grabbable::DropItem(Grabber* grabber) {
    DropItem(grabber, true, true);
}

void Grabbable::DropItem(bool addVelocity, bool resetParent) {
    DropItem(GetPrimaryGrabber(), addVelocity, resetParent);
}

void Grabbable::DropItem(Grabber* grabber, bool addVelocity, bool resetParent) {
    // Lost hands go first, since the holder count and the primary hand decide what happens below.
    // This may already end the hold, and the count check then returns.
    ForgetLostHolders();
    // Nobody holds it: there is nothing to release (and no second OnRelease to send).
    if (HolderCount() == 0) {
        BeingHeld = false;
        return;
    }
    if (grabber == GetPrimaryGrabber()) {
        // A null hand also ends up here when there is no primary hand, because the two compare
        // equal.
        RunPrimaryRelease(grabber, addVelocity, resetParent);
    } else if (HolderCount() > 1) {
        // A secondary hand leaves while the primary keeps its hold, so OnRelease is not sent. A
        // hand that is not the primary has no effect if there is just one holder.
        if (grabber) grabber->DidDrop();
        RemoveHolder(grabber);
        secondaryGrabOffset.reset();
    }
    // Taken from the list again because a transfer can leave the object in the other hand.
    BeingHeld = HolderCount() > 0;
}

// Removes the hand, then at most one other entry that no longer holds this object.
void Grabbable::RemoveHolder(Grabber* grabber) {
    auto it = std::find(heldByGrabbers.begin(), heldByGrabbers.end(), grabber);
    if (grabber && it != heldByGrabbers.end()) heldByGrabbers.erase(it);
    for (auto r = heldByGrabbers.rbegin(); r != heldByGrabbers.rend(); ++r) {
        if (!*r || (*r)->HeldGrabbable != this) {
            // A reverse iterator's base is one element further on, so the next one's base is the
            // entry itself: for the last of two hands, r.base() is end() and next(r).base() is
            // that hand. The loop has to stop after the erase, which invalidates r.
            heldByGrabbers.erase(std::next(r).base());
            break;
        }
    }
}

void Grabbable::RunPrimaryRelease(Grabber* grabber, bool addVelocity, bool resetParent) {
    // Read before DidDrop and RemoveHolder, which change the holders it depends on.
    bool wasHeldWithTwoHands = BeingHeldWithTwoHands();
    if (resetParent) ResetParent();
    if (engine::ConfigurableJoint* joint = connectedJoint.get()) {
        joint->SetAnchor(Vector3(0.0f));
        joint->SetConnectedBody(nullptr);
    }
    // This joint is a component on the hand's object, not on the held one, so it is looked up
    // through the hand.
    if (GrabPhysics == Torvik::GrabPhysics::FixedJoint && grabber)
        if (auto* fixed = grabber->GetComponent<engine::FixedJoint>())
            engine::World::Current().Destroy(fixed);
    if (grabber) grabber->DidDrop();
    UnsubscribeFromMoveEvents();
    primaryGrabOffset.reset();
    ClearLookAtTransform();
    RemoveHolder(grabber);
    didParentHands = false;

    if (wasHeldWithTwoHands) ReleaseOtherHand();
    // After a successful transfer the object is still in a hand. Restoring the body, sending
    // OnRelease and throwing would disturb the new hold, so the rest is skipped.
    if (wasHeldWithTwoHands && TwoHandedDropBehavior == TwoHandedDropMechanic::Transfer && HolderCount() > 0)
        return;

    BeingHeld = false;
    LastDropTime = Now();
    if (rigid && GrabPhysics != Torvik::GrabPhysics::None) RestoreRigidbodySettings();
    if (ForceDisableKinematicOnDrop) {
        if (engine::Rigidbody* body = rigid.get()) {
            body->SetIsKinematic(false);
            // Constraints are cleared just when everything is frozen. A body with some axes locked
            // keeps them.
            if (body->constraints() == engine::RigidbodyConstraints::FreezeAll)
                body->SetConstraints(engine::RigidbodyConstraints::None);
        }
    }
    for (GrabbableEvents* e : Events())
        e->OnRelease();
    RestoreHandPoseSettings();
    // Comes last because SetRigidVelocity ignores a kinematic body, and the flag is restored
    // further up. Handlers of OnRelease therefore run before the throw speed is set.
    if (addVelocity) ThrowFrom(grabber);
}

// The second hand of a two-handed hold, after the primary let go.
void Grabbable::ReleaseOtherHand() {
    switch (TwoHandedDropBehavior) {
        case TwoHandedDropMechanic::Transfer: {
            if (HolderCount() == 0) return;  // the second hand held the SecondaryGrabbable
            Grabber* other = heldByGrabbers.front().get();
            Transform* hand = other->HandsGraphics.get();
            Vector3 localPosition(0.0f), localEuler(0.0f);
            Transform* handParent = hand ? hand->parent() : nullptr;
            // Notes the hand model's pose relative to this object by hanging it there for a
            // moment. Dropping and grabbing again can move the model, and the noted pose is put
            // back below for a precise grab.
            if (hand) {
                hand->SetParent(&transform(), true);
                localPosition = hand->localPosition();
                localEuler = hand->localEulerAngles();
                hand->SetParent(handParent, true);
            }
            // The second hand lets go completely and then grabs anew, so that it can take over as
            // the primary hand instead of staying a secondary one.
            DropItem(other);
            other->GrabGrabbable(this);
            if (hand && ParentHandModel && GrabMechanic == Torvik::GrabMechanic::Precise) {
                Transform* current = hand->parent();
                hand->SetParent(&transform(), true);
                hand->SetLocalPosition(localPosition);
                hand->SetLocalEulerAngles(localEuler);
                hand->SetParent(current, true);
            }
            break;
        }
        case TwoHandedDropMechanic::Drop:
            // If the second hand is on the SecondaryGrabbable, that object is dropped without a
            // throw and keeps its parent. If it is on this object, it gets a normal drop, with
            // throw and parent reset.
            if (Grabbable* second = SecondaryGrabbable.get(); second && second->BeingHeld)
                second->DropItem(false, false);
            else if (HolderCount() > 0)
                DropItem(heldByGrabbers.front().get());
            break;
        case TwoHandedDropMechanic::None:
            break;
    }
}

void Grabbable::ThrowFrom(Grabber* grabber) {
    if (!rigid || !grabber || !AddControllerVelocityOnDrop || GrabPhysics == Torvik::GrabPhysics::None)
        return;
    Vector3 velocity = grabber->GetGrabberAveragedVelocity();
    Vector3 angularVelocity = grabber->GetGrabberAveragedAngularVelocity();
    // If the hand has a body of its own, that motion is added to the averaged hand motion: an
    // averaged speed of 2 on a body moving at 1 in the same direction gives 3.
    if (engine::Rigidbody* handBody = grabber->GetComponent<engine::Rigidbody>()) {
        velocity += handBody->velocity();
        angularVelocity += handBody->angularVelocity();
    }
    if (gameObject().activeInHierarchy()) Release(velocity, angularVelocity);
}

void Grabbable::Release(Vector3 velocity, Vector3 angularVelocity) {
    Vector3 thrown = velocity * ThrowForceMultiplier;
    // The multiplier applies to the linear speed alone: 2 with a multiplier of 1.5 becomes 3,
    // while the spin passes unchanged. If either vector is not finite, neither is set, which keeps
    // invalid numbers out of the physics body.
    if (!engine::IsFinite(thrown) || !engine::IsFinite(angularVelocity)) return;
    SetRigidVelocity(thrown);
    SetRigidAngularVelocity(angularVelocity);
}

// A hand destroyed while holding lets go: the entry is dropped, and when it was the primary hand
// the object is released as if that hand had let go (without its hand-side steps or a throw).
void Grabbable::ForgetLostHolders() {
    if (std::none_of(heldByGrabbers.begin(), heldByGrabbers.end(), [](const auto& g) { return !g; })) return;
    std::erase_if(heldByGrabbers, [](const engine::Ref<Grabber>& g) { return !g; });
    // The primary hand survived, so the lost one was secondary and its grab point is forgotten
    // while the hold goes on.
    if (GetPrimaryGrabber()) {
        secondaryGrabOffset.reset();
        return;
    }
    if (!BeingHeld) return;
    // Any remaining secondary entries are dropped too. With no holder left, the release cannot
    // hand the object to one of them.
    heldByGrabbers.clear();
    RunPrimaryRelease(nullptr, false, true);
}

void Grabbable::ResetGrabbing() {
    if (engine::Rigidbody* body = rigid.get()) body->SetIsKinematic(wasKinematic);
    flyingTo.reset();
    remoteGrabbing = false;
    // Contacts from before must not make a new hold look as if it had just collided.
    collisions.clear();
}

// ---------------------------------------------------------------- per frame

void Grabbable::Update() {
    if (!BeingHeld) return;
    ForgetLostHolders();
    // Forgetting lost hands can end the hold, so the flag is checked a second time.
    if (!BeingHeld) return;
    if (HolderCount() == 0) {
        DropItem(nullptr, true, true);
        return;
    }
    // Dead contacts go before the timers are updated; otherwise a destroyed collider would still
    // refresh the time of the last contact.
    DropStaleCollision();
    // The lock methods use this cached hand when a move event arrives between updates, so it is
    // refreshed each frame of a hold.
    primaryGrabberCache = GetPrimaryGrabber();
    UpdateContactTimers();
    UpdateMovementDetector();
    CheckHoldersThisFrame();
    if (ParentHandModel && !didParentHands) CheckParentHandModel(GetPrimaryGrabber());
    if (TwoHandedRotation == TwoHandedRotationType::LookAtSecondary &&
        GrabPhysics == Torvik::GrabPhysics::PhysicsJoint)
        UpdateLookAtSecondary();
    // Stored at the end because UpdateMovementDetector compares against the position of the
    // previous frame.
    lastPosition = transform().position();
}

// Catches colliders that were destroyed or switched off while touching, without relying on
// OnCollisionExit. At most one entry goes per call, so three dead contacts take three frames.
void Grabbable::DropStaleCollision() {
    auto stale =
        std::find_if(collisions.begin(), collisions.end(), [](const engine::Ref<engine::Collider>& c) {
            return !c || !c->enabled() || !c->gameObject().activeInHierarchy();
        });
    if (stale != collisions.end()) collisions.erase(stale);
}

// The two fields differ in kind: lastCollisionSeconds is a point on the game clock, while
// lastNoCollisionSeconds adds up the time since the last contact.
void Grabbable::UpdateContactTimers() {
    if (collisions.empty()) {
        lastNoCollisionSeconds += engine::Time::deltaTime();
    } else {
        lastCollisionSeconds = Now();
        lastNoCollisionSeconds = 0.0f;
    }
}

void Grabbable::UpdateMovementDetector() {
    // A jump of more than 0.1 within one frame, as in a teleport, counts as movement for the next
    // 0.2 seconds. During that time the break distance is not checked, so a hand that briefly lags
    // behind does not lose the object.
    if (engine::Distance(transform().position(), lastPosition) > 0.1f) lastMovedTime = Now();
    movedRecently = Now() - lastMovedTime < 0.2f;
}

void Grabbable::CheckHoldersThisFrame() {
    // Walk a copy: a drop below changes the list.
    std::vector<engine::Ref<Grabber>> holders = heldByGrabbers;
    for (const auto& ref : holders) {
        Grabber* grabber = ref.get();
        if (!grabber) continue;
        // A BreakDistance of zero or less turns this check off. The distance runs from the primary
        // grab point, or from the object's own position without one, and is checked for each hand.
        if (!movedRecently && BreakDistance > 0.0f &&
            engine::Distance(GetGrabPosition(), grabber->transform().position()) > BreakDistance) {
            engine::Debug::Log("Break Distance Exceeded. Dropping item.");
            DropItem(grabber, true, true);
            break;
        }
        // An object held by a configurable joint is let go once the other object it depends on is
        // no longer held.
        if (Grabbable* other = OtherGrabbableMustBeGrabbed.get();
            other && !other->BeingHeld && GetComponent<engine::ConfigurableJoint>()) {
            DropItem(grabber, true, true);
            break;
        }
        DispatchInputEvents(grabber);
    }
}

void Grabbable::DispatchInputEvents(Grabber* grabber) {
    InputBridge* bridge = input.get();
    if (events.empty() || !grabber || !bridge || grabber->HandSide == ControllerHand::None) return;
    // Each hand reads its own controller: A and B are buttons 1 and 2 on the right, X and Y on the
    // left. With two hands on the object, the handlers get one set of calls per hand and frame.
    bool right = grabber->HandSide == ControllerHand::Right;
    float grip = right ? bridge->RightGrip : bridge->LeftGrip;
    float trigger = right ? bridge->RightTrigger : bridge->LeftTrigger;
    bool triggerUp = right ? bridge->RightTriggerUp : bridge->LeftTriggerUp;
    bool triggerDown = right ? bridge->RightTriggerDown : bridge->LeftTriggerDown;
    bool b1 = right ? bridge->AButton : bridge->XButton;
    bool b1Down = right ? bridge->AButtonDown : bridge->XButtonDown;
    bool b1Up = right ? bridge->AButtonUp : bridge->XButtonUp;
    bool b2 = right ? bridge->BButton : bridge->YButton;
    bool b2Down = right ? bridge->BButtonDown : bridge->YButtonDown;
    bool b2Up = right ? bridge->BButtonUp : bridge->YButtonUp;
    for (GrabbableEvents* e : Events()) {
        e->OnGrip(grip);
        e->OnTrigger(trigger);
        if (triggerUp) e->OnTriggerUp();
        if (triggerDown) e->OnTriggerDown();
        if (b1) e->OnButton1();
        if (b1Down) e->OnButton1Down();
        if (b1Up) e->OnButton1Up();
        if (b2) e->OnButton2();
        if (b2Down) e->OnButton2Down();
        if (b2Up) e->OnButton2Up();
    }
}

// ---------------------------------------------------------------- contacts

bool Grabbable::IsValidCollision(const engine::Collision& collision) {
    return IsValidCollision(collision.collider);
}

bool Grabbable::IsValidCollision(engine::Collider* collider) {
    if (!collider) return false;
    engine::GameObject& other = collider->gameObject();
    if (NameMarksIgnoredContact(other.name())) return false;
    if (auto* controller = other.GetComponent<engine::CharacterController>()) {
        // The check has a side effect: the first contact with a character controller turns off
        // collisions between it and this object's collider, so a held object does not push the
        // player.
        if (engine::Collider* own = col.get()) engine::Physics::IgnoreCollision(*own, *controller, true);
        return false;
    }
    return true;
}

void Grabbable::AddCollision(engine::Collider* collider) {
    // OnCollisionStay reports the same collider repeatedly, so duplicates are kept out.
    // OnCollisionExit and DropStaleCollision can then rely on one entry per collider.
    if (std::find(collisions.begin(), collisions.end(), collider) == collisions.end())
        collisions.emplace_back(collider);
}

void Grabbable::OnCollisionEnter(const engine::Collision& collision) {
    if (!BeingHeld || !collision.collider) return;
    if (IsValidCollision(collision)) AddCollision(collision.collider);
}

// Picks up colliders that were already touching when the object was grabbed. Their
// OnCollisionEnter came before the hold and was ignored, and ResetGrabbing emptied the list.
void Grabbable::OnCollisionStay(const engine::Collision& collision) {
    if (!BeingHeld) return;
    for (const engine::ContactPoint& contact : collision.contacts)
        if (contact.otherCollider && IsValidCollision(contact.otherCollider))
            AddCollision(contact.otherCollider);
}

void Grabbable::OnCollisionExit(const engine::Collision& collision) {
    if (!BeingHeld) return;
    std::erase_if(collisions,
                  [&](const engine::Ref<engine::Collider>& c) { return c == collision.collider; });
}

// ---------------------------------------------------------------- locks

void Grabbable::SubscribeToMoveEvents() {
    // The flag keeps a second call from adding listeners whose handles would overwrite the first
    // set, which could then not be removed.
    if (!canBeMoved || subscribedToMoveEvents || GrabPhysics == Torvik::GrabPhysics::None) return;
    auto lockWithRotation = [this] { LockGrabbableWithRotation(); };
    auto lockPositionOnly = [this] { LockGrabbable(); };
    auto unlock = [this] { UnlockGrabbable(); };
    subscriptions.beforeTeleport = PlayerTeleport::OnBeforeTeleport.AddListener(*this, lockWithRotation);
    subscriptions.afterTeleport = PlayerTeleport::OnAfterTeleport.AddListener(*this, unlock);
    subscriptions.beforeRotate = PlayerRotation::OnBeforeRotate.AddListener(*this, lockWithRotation);
    subscriptions.afterRotate = PlayerRotation::OnAfterRotate.AddListener(*this, unlock);
    // Smooth movement depends on the kind of hold. Joint and velocity holds lock the position
    // alone, and a kinematic hold also locks rotation if it is parented to the hand. A fixed joint
    // gets no move listeners, just those for teleport and turn.
    switch (GrabPhysics) {
        case Torvik::GrabPhysics::PhysicsJoint:
        case Torvik::GrabPhysics::Velocity:
            subscriptions.beforeMove = SmoothLocomotion::OnBeforeMove.AddListener(*this, lockPositionOnly);
            subscriptions.afterMove = SmoothLocomotion::OnAfterMove.AddListener(*this, unlock);
            break;
        case Torvik::GrabPhysics::Kinematic:
            subscriptions.beforeMove =
                ParentToHands ? SmoothLocomotion::OnBeforeMove.AddListener(*this, lockWithRotation)
                              : SmoothLocomotion::OnBeforeMove.AddListener(*this, lockPositionOnly);
            subscriptions.afterMove = SmoothLocomotion::OnAfterMove.AddListener(*this, unlock);
            break;
        default:
            break;
    }
    subscribedToMoveEvents = true;
}

void Grabbable::UnsubscribeFromMoveEvents() {
    if (!subscribedToMoveEvents) return;
    PlayerTeleport::OnBeforeTeleport.RemoveListener(subscriptions.beforeTeleport);
    PlayerTeleport::OnAfterTeleport.RemoveListener(subscriptions.afterTeleport);
    PlayerRotation::OnBeforeRotate.RemoveListener(subscriptions.beforeRotate);
    PlayerRotation::OnAfterRotate.RemoveListener(subscriptions.afterRotate);
    // The move handles are set for some kinds of hold only. Testing the handles rather than
    // GrabPhysics still works if that setting changes during the hold.
    if (subscriptions.beforeMove) SmoothLocomotion::OnBeforeMove.RemoveListener(subscriptions.beforeMove);
    if (subscriptions.afterMove) SmoothLocomotion::OnAfterMove.RemoveListener(subscriptions.afterMove);
    subscriptions = {};
    lockRequests = 0;
    subscribedToMoveEvents = false;
}

void Grabbable::LockGrabbable() {
    LockGrabbable(true, false, false);
}
void Grabbable::LockGrabbableWithRotation() {
    LockGrabbable(true, true, true);
}

void Grabbable::LockGrabbable(bool lockPos, bool lockRot, bool overridePrevious) {
    // A position lock leaves a running lock alone, while the teleport and turn locks pass
    // overridePrevious and replace it.
    if (!BeingHeld || (!overridePrevious && lockActive)) return;
    Grabber* grabber = primaryGrabberCache.get();
    if (!grabber) return;
    lockPosition = lockPos;
    lockRotation = lockRot;
    Transform& hand = grabber->transform();
    if (lockPos && lockRot) {
        // Keeps the object's place in the hand's own space, so that UnlockGrabbable can work out
        // where the hand has carried it.
        lockLocalPosition = hand.InverseTransformPoint(transform().position());
        lockParent = transform().parent();
        transform().SetParent(&hand, true);
    } else {
        if (lockPos) lockLocalPosition = hand.InverseTransformPoint(transform().position());
        // The turn from the object's forward direction to the hand's. UnlockGrabbable multiplies
        // it onto the hand's new rotation.
        if (lockRot) lockRotationOffset = engine::FromToRotation(transform().forward(), hand.forward());
    }
    lockActive = true;
}

void Grabbable::UnlockGrabbable() {
    if (!BeingHeld || !lockActive) return;
    Grabber* grabber = primaryGrabberCache.get();
    if (!grabber) {
        // Without the hand there is no target to move to. The object just goes back to the parent
        // it had before a full lock.
        if (lockPosition && lockRotation) RestoreParent(lockParent.get());
        lockActive = false;
        return;
    }
    Transform& hand = grabber->transform();
    // With an unrotated, unscaled hand at (1, 0, 0) and the object at (1, 0, 0.2), the stored
    // point is (0, 0, 0.2). If the hand moves to (3, 0, 0), the target becomes (3, 0, 0.2).
    Vector3 target = hand.TransformPoint(lockLocalPosition);
    if (lockPosition && lockRotation) {
        // Differences of up to a thousandth of a unit are left alone, so rounding does not nudge
        // the object at each unlock, and a target that is not finite is not written.
        if (engine::IsFinite(target) && engine::Distance(transform().position(), target) > 0.001f)
            transform().SetPosition(target);
        RestoreParent(lockParent.get());
        lockActive = false;
        return;
    }
    if (lockPosition) {
        if (engine::IsFinite(target) && engine::Distance(transform().position(), target) > 0.0005f)
            transform().SetPosition(target);
    } else if (lockRotation) {
        Quaternion turned = hand.rotation() * lockRotationOffset;
        if (engine::IsFinite(turned)) transform().SetRotation(turned);
    }
    lockActive = false;
}

void Grabbable::RequestLockGrabbable() {
    if (RecentlyCollided()) return;
    // Requests are counted, and the first one alone saves the parent. By the second the object may
    // already hang on the hand, and saving again would lose the real parent.
    if (++lockRequests == 1) lockParent = transform().parent();
    if (Grabber* grabber = primaryGrabberCache.get(); lockRequests > 0 && grabber) {
        transform().SetParent(&grabber->transform(), true);
        lockLocalPosition = grabber->transform().InverseTransformPoint(transform().position());
    }
}

void Grabbable::RequestUnlockGrabbable() {
    if (RecentlyCollided()) return;
    ResetLockResets();
}

void Grabbable::ResetLockResets() {
    // A single unlock ends all requests: after three calls to RequestLockGrabbable the count goes
    // straight to zero and the saved parent returns. Without an open request the parent is left
    // alone, since lockParent may be out of date.
    if (lockRequests <= 0) return;
    RestoreParent(lockParent.get());
    lockRequests = 0;
}

}  // namespace Torvik
