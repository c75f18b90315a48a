/*
 * Poses an empty hand on the nearest grab point while it is inside the trigger, by making it hold
 * a hidden pose grabbable. Start builds that grabbable, OnTriggerEnter records and attaches the
 * hand, and Update keeps the pose current until the grab input swaps it for the real GrabObject.
 * activeGrabber is the hand being posed, grabberInTrigger the hand inside the volume; after a
 * release inside, only the second remains. AttachGrabber sets the hold on both hand and pose, and
 * ReleaseGrabber must undo both.
 */
#include "grab/GrabPointTrigger.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "grab/GrabPoint.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

using engine::Transform;

// ---------------------------------------------------------------- lifecycle

void GrabPointTrigger::Start() {
    if (!poseGrabbable) CreatePoseGrabbable();
}

void GrabPointTrigger::CreatePoseGrabbable() {
    engine::GameObject& dummy = engine::World::Current().CreateGameObject("Dummy Grabbable", &transform());
    dummy.transform().SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    Grabbable& pose = dummy.AddComponent<Grabbable>();
    pose.GrabPoints.clear();
    for (const auto& point : GrabPoints)
        if (GrabPoint* p = point.get()) pose.GrabPoints.emplace_back(&p->transform());
    pose.GrabMechanic = GrabMechanic::Snap;
    pose.ParentHandModel = false;
    pose.CanBeDropped = false;
    // Update reads the grab input through the pose grabbable, so it needs the same button and grab
    // type as the real object.
    if (Grabbable* real = GrabObject.get()) {
        pose.GrabButton = real->GrabButton;
        pose.Grabtype = real->Grabtype;
    }
    poseGrabbable = &pose;
}

// The copy starts without a hand, since the hand state belongs to the original. A poseGrabbable
// that is still set after the remap keeps Start from building a second one.
void GrabPointTrigger::OnCopied(engine::CopyMap& map) {
    map.Remap(GrabObject);
    map.Remap(OtherGrabbableMustBeHeld);
    map.Remap(GrabPoints);
    map.Remap(poseGrabbable);
    activeGrabber.reset();
    currentGrabPoint.reset();
    grabberInTrigger.reset();
    handLeftOnPoint.reset();
}

// A trigger that goes away never leaves a hand holding its hidden pose grabbable, nor takes the hand
// model with it.
void GrabPointTrigger::OnDisable() {
    if (Grabber* posed = activeGrabber.get()) {
        ReleaseGrabber();
        // ReleaseGrabber does not reset the model for every MoveOutStyle, so it is done here in
        // any case.
        posed->ResetHandGraphics();
    }
    if (Grabber* left = handLeftOnPoint.get()) {
        Transform* model = left->HandsGraphics.get();
        // The model may have moved on since the release; only one still under this object, of a
        // hand holding nothing, is reset.
        if (model && model->IsChildOf(transform()) && !left->HoldingItem()) left->ResetHandGraphics();
    }
    handLeftOnPoint.reset();
    grabberInTrigger.reset();
}

// ---------------------------------------------------------------- the volume

bool GrabPointTrigger::RequiredObjectHeld() const {
    if (!OtherGrabbableMustBeHeld) return true;
    return OtherGrabbableMustBeHeld->BeingHeld;
}

GrabPoint* GrabPointTrigger::NearestGrabPoint(Grabber* grabber) const {
    Grabbable* pose = poseGrabbable.get();
    Transform* nearest = pose ? pose->GetClosestGrabPoint(grabber) : nullptr;
    return nearest ? nearest->GetComponent<GrabPoint>() : nullptr;
}

void GrabPointTrigger::OnTriggerEnter(engine::Collider& other) {
    // One hand at a time: while one is recorded, a second is ignored and has to enter again.
    if (!RequiredObjectHeld() || grabberInTrigger || !isActiveAndEnabled() || !poseGrabbable) return;
    Grabber* grabber = other.gameObject().GetComponent<Grabber>();
    if (!grabber || grabber->HoldingItem() || activeGrabber) return;
    currentGrabPoint = NearestGrabPoint(grabber);
    grabberInTrigger = grabber;
    if (GrabPoint* point = currentGrabPoint.get()) {
        poseGrabbable->ActiveGrabPoint = point;
        AttachGrabber(grabber);
    }
}

void GrabPointTrigger::OnTriggerExit(engine::Collider& other) {
    Grabber* grabber = other.gameObject().GetComponent<Grabber>();
    if (!grabber) return;
    if (grabberInTrigger == grabber) grabberInTrigger.reset();
    if (activeGrabber == grabber) ReleaseGrabber();
}

// ---------------------------------------------------------------- the pose

void GrabPointTrigger::AttachGrabber(Grabber* grabber) {
    Grabbable* pose = poseGrabbable.get();
    if (!grabber || !pose) return;
    // Set before UpdateGrabPoint, which finds the hand model through it.
    activeGrabber = grabber;
    pose->CanBeDropped = false;
    pose->BeingHeld = true;
    grabber->HeldGrabbable = pose;
    UpdateGrabPoint(currentGrabPoint.get());
}

void GrabPointTrigger::UpdateGrabPoint(GrabPoint* grabPoint) {
    currentGrabPoint = grabPoint;
    Grabbable* pose = poseGrabbable.get();
    if (!grabPoint || !pose) return;
    pose->handPoseType = grabPoint->handPoseType;
    pose->SelectedHandPose = grabPoint->SelectedHandPose;
    Grabber* grabber = activeGrabber.get();
    Transform* model = grabber ? grabber->HandsGraphics.get() : nullptr;
    // With Lerp the model is only reparented here and Update then moves it; with None it stays
    // where it is.
    if (!model || MoveInStyle == HandMoveStyle::None) return;
    model->SetParent(&grabPoint->transform(), true);
    if (MoveInStyle == HandMoveStyle::Instant) {
        model->SetLocalPosition(grabber->handsGraphicsGrabberOffset());
        model->SetLocalEulerAngles(engine::Vector3(0.0f));
    }
}

void GrabPointTrigger::ReleaseGrabber() {
    Grabber* grabber = activeGrabber.get();
    if (!grabber) return;
    if (Grabbable* pose = poseGrabbable.get()) {
        pose->CanBeDropped = true;
        pose->BeingHeld = false;
    }
    grabber->HeldGrabbable.reset();
    // For other styles the model stays where it is, and the hand is remembered so that OnDisable
    // can reset it.
    if (MoveOutStyle == HandMoveStyle::Instant || MoveOutStyle == HandMoveStyle::Lerp)
        grabber->ResetHandGraphics();
    else
        handLeftOnPoint = grabber;
    activeGrabber.reset();
}

void GrabPointTrigger::LerpHandGraphics(Grabber& grabber) {
    Transform* model = grabber.HandsGraphics.get();
    if (!model) return;
    // With a HandSpeed of 10 and a 0.02 s frame, t is 0.2, a fifth of the remaining way. A 0.2 s
    // frame gives 2, clamped to 1, so the model lands on the target instead of passing it.
    const float t = engine::Clamp01(engine::Time::deltaTime() * HandSpeed);
    model->SetLocalPosition(engine::Lerp(model->localPosition(), grabber.handsGraphicsGrabberOffset(), t));
    model->SetLocalRotation(engine::Slerp(model->localRotation(), engine::Quaternion(1, 0, 0, 0), t));
}

// ---------------------------------------------------------------- per frame

void GrabPointTrigger::Update() {
    if (Grabber* posed = activeGrabber.get()) {
        if (!RequiredObjectHeld()) {
            ReleaseGrabber();
            return;
        }
        if (LiveUpdateNearestGrabPoint)
            if (GrabPoint* nearest = NearestGrabPoint(posed); nearest && nearest != currentGrabPoint.get())
                UpdateGrabPoint(nearest);
        if (MoveInStyle == HandMoveStyle::Lerp) LerpHandGraphics(*posed);
        if (Grabbable* real = GrabObject.get();
            real && posed->GetInputDownForGrabbable(poseGrabbable.get())) {
            // Released first, so the hand no longer has the pose as its held object when it grabs
            // the real one.
            ReleaseGrabber();
            posed->GrabGrabbable(real);
        }
    }
    // Attaches a hand again without a new trigger entry, for instance when the required object is
    // held once more or the hand has emptied inside the volume.
    Grabber* inside = grabberInTrigger.get();
    if (inside && !inside->HoldingItem() && !activeGrabber && currentGrabPoint && RequiredObjectHeld())
        AttachGrabber(inside);
}

}  // namespace Torvik
