/*
 * Runs one hand's grab cycle around two references, the held object and the one flying in. Update
 * first gives up a flight that was taken over or lasted too long, then refreshes FreshGrip and the
 * closest candidates, and last tries a grab or a release based on them. Near objects go to
 * GrabGrabbable, remote ones to GrabRemoteItem. TryRelease only asks the object to drop;
 * HeldGrabbable is cleared in DidDrop. Start has to run first, since it finds the collector and
 * the input that these steps read.
 */
#include "grab/Grabber.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableEvents.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/VelocityTracker.h"
#include "input/InputBridge.h"

namespace Torvik {

using engine::Transform;
using engine::Vector3;

namespace {

// Seconds a remote grab may last before Update cancels it, so an object that never arrives does
// not block the hand.
constexpr float kRemoteGrabTimeout = 5.0f;
constexpr const char* kBothInheritWarning =
    "Inherit found on both Grabber and Grabbable. Consider updating the Grabber's DefaultHoldType";

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Grabber::Start() {
    EnsureKinematicBody();
    grabsInTrigger = GetComponent<GrabbablesInTrigger>();
    if (GrabbablesInTrigger* collector = grabsInTrigger.get()) collector->CheckRemoteGrabbables = true;

    joint = GetComponent<engine::ConfigurableJoint>();
    input = &InputBridge::Instance();
    if (!joint) {
        auto& added = gameObject().AddComponent<engine::ConfigurableJoint>();
        added.rotationDriveMode = engine::RotationDriveMode::Slerp;
        joint = &added;
    }

    // DidDrop puts the hand model back to this parent and local pose, so they are stored before
    // the starting object is grabbed below.
    if (Transform* hand = HandsGraphics.get()) {
        handsGraphicsParent = hand->parent();
        handsGraphicsPosition = hand->localPosition();
        handsGraphicsRotation = hand->localRotation();
        graphicsGrabberOffset = transform().InverseTransformPoint(hand->position());
        graphicsGrabberOffsetRotation = transform().localEulerAngles();
    }

    if (engine::Rigidbody* body = rigid.get(); body && body->isKinematic())
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);

    if (Grabbable* equip = EquipGrabbableOnStart.get()) GrabGrabbable(equip);

    // A tracker that is already assigned wins over one on this object; a new one is added last and
    // told which hand it follows.
    if (!velocityTracker) velocityTracker = GetComponent<VelocityTracker>();
    if (!velocityTracker) {
        auto& tracker = gameObject().AddComponent<VelocityTracker>();
        tracker.controllerHand = HandSide;
        velocityTracker = &tracker;
    }
}

// Joints hold objects against the hand's own body, so a hand without one gets a kinematic body
// that follows its transform.
void Grabber::EnsureKinematicBody() {
    rigid = GetComponent<engine::Rigidbody>();
    if (rigid) return;
    engine::Debug::LogWarning("Grabber \"" + gameObject().name() +
                              "\" has no Rigidbody; adding a kinematic one without gravity for joint grabs");
    auto& body = gameObject().AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    rigid = &body;
}

// Lets OnDestroy tell a closing application from a hand that is removed during play; at quit the
// held object is left alone.
void Grabber::OnApplicationQuit() {
    quitting = true;
}

// A hand that goes away lets go of what it holds; the object is put back under its own parent so
// it outlives the hand.
void Grabber::OnDestroy() {
    if (quitting) return;
    if (Grabbable* held = HeldGrabbable.get()) held->DropItem(this, false, true);
    CancelRemoteGrab();
}

// References set in the scene are remapped to the copy's own objects, while grab state is dropped
// so that two hands do not claim one object. Start looks up the collector, body and joint again.
void Grabber::OnCopied(engine::CopyMap& map) {
    map.Remap(EquipGrabbableOnStart);
    map.Remap(HandsGraphics);
    map.Remap(DummyTransform);
    map.Remap(velocityTracker);
    HeldGrabbable.reset();
    remoteGrabbingGrabbable.reset();
    previousClosestGrabbable.reset();
    previousClosestRemoteGrabbable.reset();
    grabsInTrigger.reset();
    rigid.reset();
    joint.reset();
    remoteGrabElapsed = 0.0f;
    gripHeldSeconds = 0.0f;
    FreshGrip = true;
}

// ---------------------------------------------------------------- per frame

void Grabber::Update() {
    Grabbable* flying = remoteGrabbingGrabbable.get();
    // The object was taken by another hand (or stopped flying): forget it without touching it.
    if (flying && flying->FlyingToGrabber() != this) {
        remoteGrabbingGrabbable.reset();
        flying = nullptr;
    }
    // The timer counts only while an object is in flight and returns to zero otherwise, so each
    // flight gets the full timeout.
    if (flying) {
        remoteGrabElapsed += engine::Time::deltaTime();
        if (remoteGrabElapsed > kRemoteGrabTimeout) CancelRemoteGrab();
    } else {
        remoteGrabElapsed = 0.0f;
    }

    // The order matters: the grab check reads FreshGrip and the closest candidates, so both must
    // be current for this frame.
    UpdateFreshGrip();
    UpdateClosestGrabbables();
    // Grab and release exclude each other within a frame, so one press on a toggled object cannot
    // take it and drop it at once. While ForceGrab is set, the release branch is not reached.
    if ((!HoldingItem() && InputCheckGrab()) || ForceGrab)
        TryGrab();
    else if (((HoldingItem() || RemoteGrabbingItem()) && InputCheckRelease()) || ForceRelease)
        TryRelease();
}

void Grabber::UpdateFreshGrip() {
    // Keeps a grip that was closed early from grabbing whatever it later touches. With the
    // defaults, more than 0.5 seconds above 0.9 makes the grip stale, and only a fall to 0.5 or
    // less makes it fresh again. At 0.7 the timer neither grows nor resets. The grip axis is read
    // even if the hand grabs with the trigger.
    float grip = GetGrabInputValue(Torvik::GrabButton::Grip);
    if (grip <= ReleaseGripAmount) {
        FreshGrip = true;
        gripHeldSeconds = 0.0f;
    }
    if (grip > GripAmount) gripHeldSeconds += engine::Time::deltaTime();
    if (gripHeldSeconds > GrabCheckSeconds) FreshGrip = false;
}

void Grabber::NotifyClosestChange(Grabbable* previous, Grabbable* current, bool remote) {
    // The old candidate is told first and loses this hand even while the hand is full; the new one
    // is told and registered only when the hand is empty. Each listener is called twice, once with
    // the hand side and once with the grabber.
    if (previous) {
        for (GrabbableEvents* e : previous->GetComponents<GrabbableEvents>()) {
            if (remote) {
                e->OnNoLongerClosestRemoteGrabbable(HandSide);
                e->OnNoLongerClosestRemoteGrabbable(this);
            } else {
                e->OnNoLongerClosestGrabbable(HandSide);
                e->OnNoLongerClosestGrabbable(this);
            }
        }
        previous->RemoveValidGrabber(this);
    }
    if (current && !HoldingItem()) {
        for (GrabbableEvents* e : current->GetComponents<GrabbableEvents>()) {
            if (remote) {
                e->OnBecomesClosestRemoteGrabbable(HandSide);
                e->OnBecomesClosestRemoteGrabbable(this);
            } else {
                e->OnBecomesClosestGrabbable(HandSide);
                e->OnBecomesClosestGrabbable(this);
            }
        }
        current->AddValidGrabber(this);
    }
}

void Grabber::UpdateClosestGrabbables() {
    GrabbablesInTrigger* collector = grabsInTrigger.get();
    if (!collector) return;
    // Callbacks may grab (and so change the collector's view); each step reads the value it names.
    Grabbable* closest = collector->ClosestGrabbable.get();
    if (closest != previousClosestGrabbable.get())
        NotifyClosestChange(previousClosestGrabbable.get(), closest, false);
    // A candidate that became closest while the hand was full was not registered then; this
    // registers it once the hand is free.
    if (Grabbable* now = collector->ClosestGrabbable.get(); now && !HoldingItem()) now->AddValidGrabber(this);
    Grabbable* closestRemote = collector->ClosestRemoteGrabbable.get();
    if (closestRemote != previousClosestRemoteGrabbable.get())
        NotifyClosestChange(previousClosestRemoteGrabbable.get(), closestRemote, true);
    // Saved even while the hand is full, so the next frame compares against what was last seen and
    // not what was last announced.
    previousClosestGrabbable = collector->ClosestGrabbable;
    previousClosestRemoteGrabbable = collector->ClosestRemoteGrabbable;
}

// ---------------------------------------------------------------- input

GrabButton Grabber::GetGrabButton(Grabbable* grabbable) {
    if (grabbable && grabbable->GrabButton != Torvik::GrabButton::Inherit) return grabbable->GrabButton;
    if (DefaultGrabButton != Torvik::GrabButton::Inherit) return DefaultGrabButton;
    engine::Debug::LogWarning(kBothInheritWarning);
    return Torvik::GrabButton::Grip;
}

HoldType Grabber::GetHoldType(Grabbable* grabbable) {
    if (grabbable && grabbable->Grabtype != HoldType::Inherit) return grabbable->Grabtype;
    if (DefaultHoldType != HoldType::Inherit) return DefaultHoldType;
    engine::Debug::LogWarning(kBothInheritWarning);
    return HoldType::HoldDown;
}

float Grabber::GetGrabInputValue(Torvik::GrabButton button) {
    InputBridge* bridge = input.get();
    // Without input or a hand side the value is 0, which InputCheckRelease treats as an open hand
    // under the default threshold.
    if (!bridge || HandSide == ControllerHand::None) return 0.0f;
    bool right = HandSide == ControllerHand::Right;
    float grip = right ? bridge->RightGrip : bridge->LeftGrip;
    float trigger = right ? bridge->RightTrigger : bridge->LeftTrigger;
    switch (button) {
        case Torvik::GrabButton::Grip:
            return grip;
        case Torvik::GrabButton::Trigger:
            return trigger;
        case Torvik::GrabButton::GripOrTrigger:
            // The stronger of the two counts: a grip of 0.2 with a trigger of 0.95 gives 0.95 and
            // passes a GripAmount of 0.9.
            return std::max(grip, trigger);
        case Torvik::GrabButton::Inherit:
            return 0.0f;
    }
    return 0.0f;
}

// Reads the press flags rather than the analogue values. Toggle holds depend on this, because a
// held button would otherwise flip between grab and release.
bool Grabber::GetGrabButtonDown(Torvik::GrabButton button) {
    InputBridge* bridge = input.get();
    if (!bridge || HandSide == ControllerHand::None) return false;
    bool right = HandSide == ControllerHand::Right;
    bool gripDown = right ? bridge->RightGripDown : bridge->LeftGripDown;
    bool triggerDown = right ? bridge->RightTriggerDown : bridge->LeftTriggerDown;
    switch (button) {
        case Torvik::GrabButton::Grip:
            return gripDown;
        case Torvik::GrabButton::Trigger:
            return triggerDown;
        case Torvik::GrabButton::GripOrTrigger:
            return gripDown || triggerDown;
        case Torvik::GrabButton::Inherit:
            return false;
    }
    return false;
}

bool Grabber::GetInputDownForGrabbable(Grabbable* grabbable) {
    if (!grabbable) return false;
    // ForceGrab skips the input but not the null check, so there must still be a target.
    if (ForceGrab) return true;
    HoldType hold = GetHoldType(grabbable);
    Torvik::GrabButton button = GetGrabButton(grabbable);
    if (hold == HoldType::Toggle) return GetGrabButtonDown(button);
    bool down = GetGrabInputValue(button) >= GripAmount;
    if (!down && GrabAction) down = GrabAction->ReadFloat() >= GripAmount;
    // Only the plain grip needs to be fresh; a trigger that is already held can still grab an
    // object the hand moves onto.
    return button == Torvik::GrabButton::Grip ? down && FreshGrip : down;
}

bool Grabber::InputCheckGrab() {
    return GetInputDownForGrabbable(GetGrabTarget());
}

bool Grabber::InputCheckRelease() {
    Grabbable* remote = remoteGrabbingGrabbable.get();
    // An object in flight comes before a held one, and with CanDropMidGrab off it cannot be let go
    // before it arrives.
    Grabbable* subject = remote ? remote : HeldGrabbable.get();
    if (!subject) return false;
    if (remote && !remote->CanDropMidGrab) return false;
    Torvik::GrabButton button = GetGrabButton(subject);
    // A toggled object is let go by a new press, not by opening the hand.
    if (GetHoldType(subject) == HoldType::Toggle) return GetGrabButtonDown(button);
    // The release threshold sits below the grab threshold, so a grip that wavers does not drop the
    // object: with the defaults it is taken at 0.9, kept at 0.7 and let go at 0.5.
    return GetGrabInputValue(button) <= ReleaseGripAmount;
}

Grabbable* Grabber::GetGrabTarget() const {
    GrabbablesInTrigger* collector = grabsInTrigger.get();
    if (!collector) return nullptr;
    // Near comes before remote, the same order as in TryGrab, so the object whose button is
    // checked is the one that gets grabbed.
    if (Grabbable* near = collector->ClosestGrabbable.get()) return near;
    return collector->ClosestRemoteGrabbable.get();
}

// ---------------------------------------------------------------- grab and release

bool Grabber::TryGrab() {
    if (HoldingItem()) return false;
    GrabbablesInTrigger* collector = grabsInTrigger.get();
    if (!collector) return false;
    if (Grabbable* near = collector->ClosestGrabbable.get()) {
        GrabGrabbable(near);
        // True means a near object was passed to GrabGrabbable. Starting a remote grab still
        // returns false, since nothing is in the hand yet.
        return true;
    }
    if (Grabbable* remote = collector->ClosestRemoteGrabbable.get(); remote && !RemoteGrabbingItem()) {
        // Stored before the call, so code that GrabRemoteItem runs already sees this hand as busy.
        // While it is set, a button that stays down does not start the flight again.
        remoteGrabbingGrabbable = remote;
        remote->GrabRemoteItem(this);
    }
    return false;
}

void Grabber::TryRelease() {
    if (Grabbable* held = HeldGrabbable.get(); held && held->CanBeDropped) held->DropItem(this);
    CancelRemoteGrab();
}

void Grabber::GrabGrabbable(Grabbable* grabbable) {
    if (!grabbable) return;
    Grabbable* flying = remoteGrabbingGrabbable.get();
    // While one object is on its way, only that object may be taken.
    if (flying && flying != grabbable) return;
    // The hand keeps an object it may not drop: it cannot take another.
    if (Grabbable* held = HeldGrabbable.get(); held && !held->CanBeDropped) return;
    // The flight is ended before the object becomes the held one, so the hand does not count it as
    // both. Any droppable object still in the hand is then released first.
    CancelRemoteGrab();
    if (HoldingItem()) TryRelease();
    // Set before the event and GrabItem, so both find the hand already holding the object.
    // Clearing FreshGrip means that if the object is lost with the grip still closed, the hand has
    // to open before it can grab by grip again.
    HeldGrabbable = grabbable;
    FreshGrip = false;
    onGrabEvent.Invoke(grabbable);
    grabbable->GrabItem(this);
    onAfterGrabEvent.Invoke(grabbable);
}

void Grabber::CancelRemoteGrab() {
    // May be called with no flight under way; it then only clears the timer. TryRelease,
    // GrabGrabbable, DidDrop and OnDestroy rely on that.
    if (Grabbable* flying = remoteGrabbingGrabbable.get()) {
        // Only a flight towards this hand is this hand's to reset.
        if (flying->RemoteGrabbing() && flying->FlyingToGrabber() == this) flying->ResetGrabbing();
    }
    remoteGrabbingGrabbable.reset();
    remoteGrabElapsed = 0.0f;
}

void Grabber::DidDrop() {
    // Listeners run while HeldGrabbable is still set, so they can read it from the hand. With
    // nothing held the event is skipped, but the rest of the reset still runs.
    if (Grabbable* held = HeldGrabbable.get()) onReleaseEvent.Invoke(held);
    HeldGrabbable.reset();
    transform().SetLocalEulerAngles(Vector3(0.0f));
    LastDropTime = engine::Time::time();
    CancelRemoteGrab();
    ResetHandGraphics();
}

// ---------------------------------------------------------------- hand model and velocity

void Grabber::HideHandGraphics() {
    if (Transform* hand = HandsGraphics.get()) hand->gameObject().SetActive(false);
}

void Grabber::ResetHandGraphics() {
    Transform* hand = HandsGraphics.get();
    if (!hand) return;
    // The parent is set before the local pose because the pose is relative to it. The pose then
    // overwrites whatever position the change of parent kept.
    hand->gameObject().SetActive(true);
    hand->SetParent(handsGraphicsParent.get(), true);
    hand->SetLocalPosition(handsGraphicsPosition);
    hand->SetLocalRotation(handsGraphicsRotation);
}

// Without a tracker, as before Start has run, the speed reads as zero and not as an error.
Vector3 Grabber::GetGrabberAveragedVelocity() {
    if (VelocityTracker* tracker = velocityTracker.get()) return tracker->GetAveragedVelocity();
    return Vector3(0.0f);
}

Vector3 Grabber::GetGrabberAveragedAngularVelocity() {
    if (VelocityTracker* tracker = velocityTracker.get()) return tracker->GetAveragedAngularVelocity();
    return Vector3(0.0f);
}

}  // namespace Torvik
