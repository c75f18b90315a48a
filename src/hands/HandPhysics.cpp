/*
 * Drives a hand body towards AttachTo in FixedUpdate and does the slower bookkeeping in Update:
 * graphics, guide line, snapping back and noticing grabs and releases. Start detaches the hand
 * from the rig, so movement of the rig no longer carries it. Static events of teleport, rotation
 * and locomotion therefore bracket each rig move with a lock and an unlock. Contacts with objects
 * are managed on two paths, one for an object being pulled from afar and one for an object in the
 * hand, and both work on the collider list gathered in Start.
 */
#include "hands/HandPhysics.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "grab/RemoteGrabber.h"
#include "player/PlayerRotation.h"
#include "player/PlayerTeleport.h"
#include "player/SmoothLocomotion.h"

namespace Torvik {

using engine::Transform;
using engine::Vector3;

namespace {
// Per physics step, the chase changes the velocity by at most this much (m/s, and the angular
// velocity by the second figure).
constexpr float kMaxVelocityChange = 5.0f;
constexpr float kMaxAngularVelocityChange = 20.0f;
constexpr float kAngularGain = 60.0f;
constexpr float kLineDistance = 0.05f;
constexpr float kContactRestoreSeconds = 0.1f;
// A move that leaves the hand closer than this to its locked offset does not move it.
constexpr float kOffsetTolerance = 0.0005f;

// Does nothing for an empty reference, so the grabbers are optional.
template <class T>
void Switch(const engine::Ref<T>& component, bool on) {
    if (T* c = component.get()) c->SetEnabled(on);
}

// Every collider of an object and its active children.
std::vector<engine::Collider*> CollidersOf(engine::GameObject& object) {
    return object.GetComponentsInChildren<engine::Collider>();
}
}  // namespace

// ---------------------------------------------------------------- switching

void HandPhysics::OnEnable() {
    // The replaced grabber goes off before this hand's goes on, and OnDisable swaps them back in
    // the same manner, so the pair is not switched on together in between.
    Switch(DisableGrabber, false);
    Switch(ThisGrabber, true);
    // Without a remote grabber of its own, the hand leaves the other one running.
    if (ThisRemoteGrabber) {
        Switch(ThisRemoteGrabber, true);
        Switch(DisableRemoteGrabber, false);
    }
    Subscribe();
}

void HandPhysics::OnDisable() {
    Switch(ThisGrabber, false);
    Switch(DisableGrabber, true);
    Switch(ThisRemoteGrabber, false);
    Switch(DisableRemoteGrabber, true);
    Unsubscribe();
}

void HandPhysics::Subscribe() {
    // Subscribing twice would overwrite the tokens and leave the first listeners with no way to
    // remove them.
    if (subscribed) return;
    // Each token slot belongs to one event, and Unsubscribe must use the same slots. Teleports and
    // turns hold the hand by parenting it to AttachTo; smooth moves only record an offset and
    // restore it afterwards.
    tokens[0] = PlayerTeleport::OnBeforeTeleport.AddListener(*this, [this] { LockLocalPosition(); });
    tokens[1] = PlayerTeleport::OnAfterTeleport.AddListener(*this, [this] { UnlockLocalPosition(); });
    tokens[2] = PlayerRotation::OnBeforeRotate.AddListener(*this, [this] { LockLocalPosition(); });
    tokens[3] = PlayerRotation::OnAfterRotate.AddListener(*this, [this] { UnlockLocalPosition(); });
    tokens[4] = SmoothLocomotion::OnBeforeMove.AddListener(*this, [this] { LockOffset(); });
    tokens[5] = SmoothLocomotion::OnAfterMove.AddListener(*this, [this] { UnlockOffset(); });
    subscribed = true;
}

void HandPhysics::Unsubscribe() {
    if (!subscribed) return;
    PlayerTeleport::OnBeforeTeleport.RemoveListener(tokens[0]);
    PlayerTeleport::OnAfterTeleport.RemoveListener(tokens[1]);
    PlayerRotation::OnBeforeRotate.RemoveListener(tokens[2]);
    PlayerRotation::OnAfterRotate.RemoveListener(tokens[3]);
    SmoothLocomotion::OnBeforeMove.RemoveListener(tokens[4]);
    SmoothLocomotion::OnAfterMove.RemoveListener(tokens[5]);
    subscribed = false;
}

// ---------------------------------------------------------------- set-up

void HandPhysics::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    line = GetComponent<engine::LineRenderer>();
    // Must run before the hand is detached below, because a target created here is placed under
    // the hand's current parent.
    SetUpAttachTo();
    // The hand follows by velocity alone.
    if (auto* joint = GetComponent<engine::ConfigurableJoint>()) gameObject().world().Destroy(joint);
    if (const Transform* model = HandModel.get()) {
        // The model's starting pose is kept for PlaceGraphicsOffset, which applies it while an
        // item is held.
        handModelLocalPosition = model->localPosition();
        handModelLocalEuler = model->localEulerAngles();
    }
    CollectHandColliders();
    previousParent = transform().parent();
    transform().SetParent(nullptr);
}

void HandPhysics::SetUpAttachTo() {
    if (AttachTo) return;
    // A target of our own where the hand is now, moving with whatever carried the hand.
    auto& target = gameObject().world().CreateGameObject("AttachToTransform", transform().parent());
    target.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    auto& body = target.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    // Kinematic and without gravity, the target is not moved by forces and follows its parent.
    body.SetIsKinematic(true);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    AttachTo = &target.transform();
}

void HandPhysics::CollectHandColliders() {
    colliders.clear();
    for (engine::Collider* collider : CollidersOf(gameObject())) {
        // Triggers and colliders that are off at this point stay out of the list, so later
        // switching on and off never touches them.
        if (!collider->enabled() || collider->isTrigger()) continue;
        if (ColliderMaterial) collider->SetSharedMaterial(ColliderMaterial);
        colliders.emplace_back(collider);
    }
    // Keeps the hand's own colliders from pushing each other apart. Starting j at i + 1 visits
    // each pair once: three colliders give 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j)
            engine::Physics::IgnoreCollision(*colliders[i], *colliders[j]);
}

// ---------------------------------------------------------------- physics step

void HandPhysics::FixedUpdate() {
    engine::Rigidbody* body = rigid.get();
    const Transform* target = AttachTo.get();
    if (!body || !target) return;
    const Grabbable* held = HoldingObject() ? ThisGrabber->HeldGrabbable.get() : nullptr;
    // In this case the hand is moved straight to the target's pose, and the velocity chase is
    // skipped.
    if (held && held->DidParentHands()) {
        body->MovePosition(target->position());
        body->MoveRotation(target->rotation());
        return;
    }
    ChaseByVelocity();
}

void HandPhysics::ChaseByVelocity() {
    engine::Rigidbody& body = *rigid;
    const Transform& target = *AttachTo;
    const float dt = engine::Time::fixedDeltaTime();
    // The wanted speed grows with the gap. With the default gain of 1500 and a step of 0.02 s, a
    // gap of 0.1 asks for 0.1 * 1500 * 0.02 = 3, reachable from rest in one step. A gap of 1 asks
    // for 30 and is approached by 5 per step.
    const Vector3 desired = (target.position() - transform().position()) * HandVelocity * dt;
    body.SetVelocity(engine::MoveTowards(body.velocity(), desired, kMaxVelocityChange));

    float angle = 0.0f;
    Vector3 axis(1.0f, 0.0f, 0.0f);
    // The target rotation times the inverse of the current one is the turn still missing, with its
    // axis in world space as the angular velocity needs it.
    engine::ToAngleAxis(target.rotation() * engine::Inverse(transform().rotation()), angle, axis);
    // Takes the short way round: 350 becomes -10, a small turn backwards about the same axis.
    if (angle > 180.0f) angle -= 360.0f;
    if (angle == 0.0f) return;
    // The angle in degrees is taken as the magnitude, as the hands were tuned with it.
    const Vector3 desiredSpin = axis * angle * kAngularGain * dt;
    // With a 0.02 s step, an angle of 10 asks for 10 * 60 * 0.02 = 12, within one step's limit; an
    // angle of 90 asks for 108 and builds up by 20 per step.
    body.SetAngularVelocity(
        engine::MoveTowards(body.angularVelocity(), desiredSpin, kMaxAngularVelocityChange));
}

// ---------------------------------------------------------------- frame step

void HandPhysics::Update() {
    // These steps come before the target check, so graphics and remote grabs are handled even
    // without an AttachTo.
    PlaceGraphicsOffset();
    UpdateLine();
    TrackRemoteGrab();
    const Transform* target = AttachTo.get();
    if (!target) return;
    if (SnapBackDistance > 0.0f &&
        engine::Distance(transform().position(), target->position()) > SnapBackDistance)
        transform().SetPosition(target->position());
    FollowInactiveAttachTo();
    // While the target is inactive, wasHolding stays as it was, so a grab or release in that time
    // is noticed once the target is active again.
    if (!target->gameObject().activeInHierarchy()) return;

    const bool holding = HoldingObject();
    // Compares with the last frame so that each handler runs once per change. On release the
    // grabber's reference is already empty, which is why the remembered object is passed.
    if (holding && !wasHolding)
        OnGrabbedObject(ThisGrabber->HeldGrabbable.get());
    else if (!holding && wasHolding)
        OnReleasedObject(heldGrabbable.get());
    wasHolding = holding;
}

void HandPhysics::PlaceGraphicsOffset() {
    Transform* offset = HandModelOffset.get();
    if (!offset) return;
    const Grabber* grabber = ThisGrabber.get();
    // While an item is held, the offset moves under the grabber's graphics, so the visible hand
    // goes with them; otherwise it sits exactly on HandModel.
    if (grabber && grabber->HoldingItem()) {
        if (Transform* graphics = grabber->HandsGraphics.get()) {
            offset->SetParent(graphics);
            offset->SetLocalPosition(handModelLocalPosition);
            offset->SetLocalEulerAngles(handModelLocalEuler);
        }
    } else if (Transform* model = HandModel.get()) {
        offset->SetParent(model);
        offset->SetLocalPositionAndRotation(Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void HandPhysics::UpdateLine() {
    engine::LineRenderer* l = line.get();
    const Transform* target = AttachTo.get();
    if (!l || !target) return;
    const bool show = engine::Distance(transform().position(), target->position()) > kLineDistance;
    l->SetEnabled(show);
    if (show) l->SetPositions({transform().position(), target->position()});
}

void HandPhysics::TrackRemoteGrab() {
    Grabber* grabber = ThisGrabber.get();
    Grabbable* pulled = grabber ? grabber->RemoteGrabbingGrabbable() : nullptr;
    // The pull has ended or moved to another object. Contacts come back unless this hand now holds
    // the object, where restoring them would make the hand push against its own item.
    if (Grabbable* remembered = remoteGrabbable.get(); remembered && remembered != pulled) {
        if (grabber->HeldGrabbable.get() != remembered) IgnoreGrabbableCollisions(*remembered, false);
        remoteGrabbable.reset();
    }
    if (pulled && pulled != remoteGrabbable.get()) {
        remoteGrabbable = pulled;
        IgnoreGrabbableCollisions(*pulled, true);
    }
}

void HandPhysics::FollowInactiveAttachTo() {
    // Dereferenced without a check: the caller, Update, has already returned if AttachTo is empty.
    Transform* target = AttachTo.get();
    if (!target->gameObject().activeInHierarchy()) {
        transform().SetParent(target);
        transform().SetLocalPositionAndRotation(Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        parentedWhileInactive = true;
    } else if (parentedWhileInactive) {
        // Back in world space once the target is back, unless a rig move holds the hand there.
        parentedWhileInactive = false;
        // While locked, UnlockLocalPosition is the one to give the hand its parent back.
        if (!locked) transform().SetParent(nullptr);
    }
}

// ---------------------------------------------------------------- holding

void HandPhysics::OnGrabbedObject(Grabbable* grabbable) {
    heldGrabbable = grabbable;
    // Either the hand's colliders go off altogether, or only contacts with this object are ignored
    // and the hand still collides with everything else.
    if (DisableHandCollidersOnGrab)
        DisableHandColliders();
    else if (grabbable)
        IgnoreGrabbableCollisions(*grabbable, true);
}

void HandPhysics::OnReleasedObject(Grabbable* /*grabbable*/) {
    if (heldGrabbable) {
        // Must match the choice made on grabbing. Colliders return at once, while ignored contacts
        // return after a delay that lets the object get clear of the hand.
        if (DisableHandCollidersOnGrab)
            EnableHandColliders();
        else
            StartCoroutine(RestoreContactsLater(heldGrabbable));
    }
    // The waiting routine took its reference by value, so clearing this one does not affect it.
    heldGrabbable.reset();
}

engine::Routine HandPhysics::RestoreContactsLater(engine::Ref<Grabbable> grabbable) {
    co_await engine::WaitForSeconds(kContactRestoreSeconds);
    // Looked up only after the wait, since the object may have been destroyed during it.
    Grabbable* g = grabbable.get();
    // Gone meanwhile, or in this hand again: its contacts stay as they are.
    if (!g || heldGrabbable.get() == g || (ThisGrabber && ThisGrabber->HeldGrabbable.get() == g)) co_return;
    IgnoreGrabbableCollisions(*g, false);
}

bool HandPhysics::HoldingObject() const {
    return ThisGrabber && ThisGrabber->HeldGrabbable;
}

void HandPhysics::EnableHandColliders() {
    for (auto& collider : colliders)
        if (collider) collider->SetEnabled(true);
}

void HandPhysics::DisableHandColliders() {
    for (auto& collider : colliders)
        if (collider && collider->enabled()) collider->SetEnabled(false);
}

void HandPhysics::IgnoreGrabbableCollisions(Grabbable& grabbable, bool ignore) {
    // Covers every pairing of the two sets: 3 object colliders and 2 hand colliders make 6 calls.
    // The object's colliders are gathered anew on each call.
    for (engine::Collider* other : CollidersOf(grabbable.gameObject()))
        for (auto& own : colliders)
            if (own) engine::Physics::IgnoreCollision(*other, *own, ignore);
}

bool HandPhysics::IsValidCollision(const engine::Collider* /*collider*/) const {
    return true;
}

// ---------------------------------------------------------------- rig moves

void HandPhysics::LockLocalPosition() {
    Transform* target = AttachTo.get();
    if (!target) return;
    // A second lock keeps the parent the first one remembered.
    if (!locked) previousParent = transform().parent();
    locked = true;
    // As a child of the target, the hand is carried through the teleport or turn and does not have
    // to chase across the gap.
    transform().SetParent(target);
}

void HandPhysics::UnlockLocalPosition() {
    // The lock is a flag and not a counter: the first unlock ends it however many locks came
    // before, and further ones do nothing.
    if (!locked) return;
    locked = false;
    transform().SetParent(previousParent.get());
}

void HandPhysics::LockOffset() {
    // Stored in the target's local space, so the same offset still fits after the target has moved
    // or turned.
    if (const Transform* target = AttachTo.get())
        lockedOffset = target->InverseTransformPoint(transform().position());
}

void HandPhysics::UnlockOffset() {
    const Transform* target = AttachTo.get();
    if (!target) return;
    // If the move took the target 0.03 forward, the wanted point is also 0.03 forward, and the
    // hand keeps its lag behind the target instead of gaining more.
    const Vector3 wanted = target->TransformPoint(lockedOffset);
    if (engine::Distance(transform().position(), wanted) > kOffsetTolerance) transform().SetPosition(wanted);
}

void HandPhysics::OnCopied(engine::CopyMap& map) {
    map.Remap(AttachTo);
    map.Remap(ThisGrabber);
    map.Remap(DisableGrabber);
    map.Remap(ThisRemoteGrabber);
    map.Remap(DisableRemoteGrabber);
    map.Remap(HandModel);
    map.Remap(HandModelOffset);
    // The rest is run-time state of the source. Start gathers the components and colliders again,
    // and clearing the subscribed flag lets the copy register listeners of its own.
    colliders.clear();
    rigid.reset();
    heldGrabbable.reset();
    remoteGrabbable.reset();
    previousParent.reset();
    line.reset();
    wasHolding = locked = parentedWhileInactive = subscribed = false;
}

}  // namespace Torvik
