/*
 * Turns controller input and the held object into a hand pose by one of three means: animator
 * layers, a HandPoser with its blender, or an AutoPoser. Each Update first compares the held
 * object with PreviousHeldObject to notice grabs and drops, then reads the input, then poses the
 * hand: an override pose goes first, then the held object, then the idle type. The grabber's
 * events reach the same pose code outside Update. UseBlending and the cached posers are shared by
 * all these paths, so switching one means on usually involves switching another off.
 */
#include "hands/HandController.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "grab/GrabPoint.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "hands/AutoPoser.h"
#include "hands/HandPoseBlender.h"
#include "hands/HandPoseLibrary.h"
#include "hands/HandPoser.h"
#include "input/ControllerOffsetHelper.h"
#include "input/InputBridge.h"

namespace Torvik {

namespace {

// Least index blend shown while the finger touches the trigger.
constexpr float kRestingIndexValue = 0.1f;
constexpr int kThumbLayer = 1;
constexpr int kPointLayer = 2;

// The finger ranges of a held object's active grab point.
struct GrabPointRanges {
    float indexMin, indexMax, thumbMin, thumbMax;
};

// Nothing without an active grab point: then there is nothing to blend and nothing to read.
std::optional<GrabPointRanges> ActiveRanges(const Grabbable& held) {
    const GrabPoint* point = held.ActiveGrabPoint.get();
    if (!point) return std::nullopt;
    return GrabPointRanges{point->IndexBlendMin, point->IndexBlendMax, point->ThumbBlendMin,
                           point->ThumbBlendMax};
}

void SetLayerWeight(engine::Animator& animator, int layer, float weight) {
    // A hand animator built with fewer layers simply lacks that blend.
    if (layer < animator.layerCount()) animator.SetLayerWeight(layer, weight);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void HandController::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    offsetHelper = GetComponent<ControllerOffsetHelper>();
    // Created before MountOnAnchor runs, which uses the marker unchecked and moves it from the
    // hand to the anchor.
    offsetMarker = &gameObject().world().CreateGameObject("OffsetHelper", &transform());
    MountOnAnchor();

    if (!grabber) grabber = GetComponentInChildren<Grabber>();
    if (Grabber* g = grabber.get()) {
        // Bound to this hand, so a copy of the hand listens to its own grabber.
        g->onAfterGrabEvent.AddListener(*this, &HandController::OnGrabberGrabbed);
        g->onReleaseEvent.AddListener(*this, &HandController::OnGrabberReleased);
    }
    SetHandAnimator();
    input = &InputBridge::Instance();
}

void HandController::MountOnAnchor() {
    engine::Transform* anchor = HandAnchor.get();
    if (!anchor) return;
    transform().SetParent(anchor);
    offsetMarker->transform().SetParent(anchor);
    if (!ResetHandAnchorPosition) return;
    const ControllerOffsetHelper* offset = offsetHelper.get();
    // Without an offset helper the hand sits exactly on the anchor, unrotated.
    transform().SetLocalPosition(offset ? offset->OffsetPosition : engine::Vector3(0.0f));
    transform().SetLocalEulerAngles(offset ? offset->OffsetRotation : engine::Vector3(0.0f));
}

void HandController::SetHandAnimator() {
    // An animator that is merely disabled is kept, because DisableHandAnimator does that in normal
    // use; only one on an inactive object is replaced.
    if (!HandAnimator || !HandAnimator->gameObject().activeInHierarchy())
        HandAnimator = GetComponentInChildren<engine::Animator>();
}

// ---------------------------------------------------------------- per frame

void HandController::Update() {
    // Comes before the posing below, so that UseBlending already belongs to the object held now.
    CheckForGrabChange();
    if (ReadControllerInputs) UpdateFromInputs();

    if (HandPoseOverride) {
        UpdateHandPoser();
    } else if (HoldingObject()) {
        // This call can clear UseBlending, which is why the flag is tested again on the next line.
        if (UseBlending && !ActiveRanges(*Held())) StopBlendingWithoutGrabPoint();
        if (UseBlending) {
            ApplyHeldRangesToBlender();
            UpdateHandPoserBlendState();
        } else {
            UpdateHeldObjectState();
        }
    } else {
        UpdateIdleState();
    }
}

void HandController::StopBlendingWithoutGrabPoint() {
    // The grab point went away while held: show the held pose as it is.
    UseBlending = false;
    if (HandPoser* poser = handPoser.get()) poser->OnPoseChanged();
}

void HandController::ApplyHeldRangesToBlender() {
    const auto ranges = ActiveRanges(*Held());
    if (!blender || !ranges) return;
    blender->SetIndexBlend(ranges->indexMin, ranges->indexMax);
    blender->SetThumbBlend(ranges->thumbMin, ranges->thumbMax);
}

// The first branch catches a drop, the second both a first grab and a direct swap from one object
// to another. If the release event has already run OnGrabDrop, PreviousHeldObject is empty and the
// drop is not handled again here.
void HandController::CheckForGrabChange() {
    if (!grabber) return;
    Grabbable* held = Held();
    if (!held && PreviousHeldObject) {
        OnGrabDrop();
    } else if (held && &held->gameObject() != PreviousHeldObject.get()) {
        OnGrabChange(&held->gameObject());
    }
}

void HandController::UpdateFromInputs() {
    Grabber* g = grabber.get();
    // Without a working grabber the hand side is unknown, so another is looked for and the amounts
    // are zero for this frame.
    if (!g || !g->isActiveAndEnabled()) {
        grabber = GetComponentInChildren<Grabber>();
        GripAmount = PointAmount = ThumbAmount = 0.0f;
        return;
    }
    ReadHand();
    GripAmount = gripValue;
    // The amount stands for a raised thumb: 0 while it touches the controller, 1 when lifted.
    ThumbAmount = thumbNear ? 0.0f : 1.0f;

    const InputBridge* bridge = input.get();
    const bool steam = bridge && bridge->InputSource == XRInputSource::SteamVR;
    // A released trigger gives 0.5 at first, or 0.25 on SteamVR, a half-pulled one half of that,
    // and a full pull 0. The steps below then raise it to 1 for a finger that is off the trigger.
    PointAmount = (1.0f - triggerValue) * (steam ? 0.25f : 0.5f);
    // With touch sensing, a finger away from the trigger points fully unless the trigger reads a
    // full pull. Without it, a trigger value of exactly zero is taken to mean that the finger is
    // off.
    if (bridge && bridge->SupportsIndexTouch) {
        if (!triggerNear && PointAmount != 0.0f) PointAmount = 1.0f;
    } else if (triggerValue == 0.0f) {
        PointAmount = 1.0f;
    }
}

// Without a bridge, or with a hand side of None, the last values stay. The grabber is used
// unchecked; UpdateFromInputs has tested it before calling.
void HandController::ReadHand() {
    const InputBridge* bridge = input.get();
    if (!bridge) return;
    switch (grabber->HandSide) {
        case ControllerHand::Left:
            triggerNear = bridge->LeftTriggerNear;
            thumbNear = bridge->LeftThumbNear;
            triggerValue = bridge->LeftTrigger;
            gripValue = bridge->LeftGrip;
            break;
        case ControllerHand::Right:
            triggerNear = bridge->RightTriggerNear;
            thumbNear = bridge->RightThumbNear;
            triggerValue = bridge->RightTrigger;
            gripValue = bridge->RightGrip;
            break;
        case ControllerHand::None:
            break;
    }
}

// ---------------------------------------------------------------- grab and drop

void HandController::OnGrabChange(engine::GameObject* newlyHeldObject) {
    // A swap starts from scratch: the last object's blending never carries over.
    UseBlending = false;
    // Under an override pose the held object has no say in the pose, but it is still remembered
    // below.
    if (HoldingObject() && !HandPoseOverride) {
        Grabbable& held = *Held();
        switch (held.handPoseType) {
            case HandPoseType::AnimatorID:
                EnableHandAnimator();
                break;
            case HandPoseType::HandPose:
                // An object without a selected pose shows nothing here; OnGrabberGrabbed gives it
                // the default closed pose.
                if (held.SelectedHandPose) ShowHeldPose(held);
                break;
            case HandPoseType::AutoPoseOnce:
                EnableAutoPoser(false);
                break;
            case HandPoseType::AutoPoseContinuous:
                EnableAutoPoser(true);
                break;
            case HandPoseType::None:
                break;
        }
    }
    // Without this, CheckForGrabChange would take the same object for a new grab every frame.
    PreviousHeldObject = newlyHeldObject;
}

void HandController::ShowHeldPose(const Grabbable& held) {
    EnableHandPoser();
    // Switched on again below only if the grab point has an index range to blend over.
    DisablePoseBlender();
    if (HandPoser* poser = FindHandPoser()) poser->CurrentPose = held.SelectedHandPose;
    // A grab point with an index range blends the trigger finger towards the fist.
    const auto ranges = ActiveRanges(held);
    // A range with both ends at zero leaves the trigger finger nothing to do, so the plain held
    // pose stays.
    if (!ranges || (ranges->indexMin == 0.0f && ranges->indexMax == 0.0f) || !blender) return;
    UseBlending = true;
    blender->UpdatePose = true;
    // The poser was given the held pose just above; the fallback serves a hand without a poser.
    blender->Pose1 = handPoser ? handPoser->CurrentPose : held.SelectedHandPose;
    blender->Pose2 = GetDefaultClosedPose();
    ApplyHeldRangesToBlender();
}

// Returns the hand to its idle type. Both the release event and CheckForGrabChange lead here, and
// clearing PreviousHeldObject at the end keeps the second from repeating the work of the first.
void HandController::OnGrabDrop() {
    switch (IdlePoseType) {
        case HandPoserType::HandPoser:
            DisableAutoPoser();
            if (HandPoser* poser = handPoser.get()) {
                poser->ResetAnimationState();
                // ShowHeldPose put the held object's pose into Pose1. The idle update changes only
                // the blend values, so the open and closed pair has to be put back here.
                if (UseBlending && blender && blender->UpdatePose) {
                    blender->Pose1 = GetDefaultOpenPose();
                    blender->Pose2 = GetDefaultClosedPose();
                }
            }
            break;
        case HandPoserType::Animator:
            DisablePoseBlender();
            EnableHandAnimator();
            DisableAutoPoser();
            break;
        case HandPoserType::AutoPoser:
            EnableAutoPoser(true);
            break;
        case HandPoserType::None:
            break;
    }
    // Cleared only after the switch, which still reads it to tell whether the blender's poses were
    // replaced.
    UseBlending = false;
    if (blender) blender->ResetBlendRatios();
    PreviousHeldObject.reset();
}

void HandController::OnGrabberReleased(Grabbable* /*grabbable*/) {
    OnGrabDrop();
}

void HandController::OnGrabberGrabbed(Grabbable* grabbable) {
    if (!grabbable) return;
    if (grabbable->SelectedHandPose) {
        UpdateCurrentHandPose();
    } else if (grabbable->handPoseType == HandPoseType::HandPose) {
        // The closed pose is stored on the object itself, so its later grabs take the first
        // branch.
        grabbable->SelectedHandPose = GetDefaultClosedPose();
        UpdateCurrentHandPose();
    }
}

// ---------------------------------------------------------------- posing

void HandController::UpdateIdleState() {
    switch (IdlePoseType) {
        case HandPoserType::HandPoser:
            UpdateHandPoserIdleState();
            break;
        case HandPoserType::Animator:
            UpdateAnimimationStates();
            break;
        case HandPoserType::AutoPoser:
            EnableAutoPoser(true);
            break;
        case HandPoserType::None:
            break;
    }
}

// Auto-posed objects need nothing here, as OnGrabChange has already set the AutoPoser going.
void HandController::UpdateHeldObjectState() {
    if (IsAnimatorGrabbable())
        UpdateAnimimationStates();
    else if (IsHandPoserGrabbable())
        UpdateHandPoser();
}

void HandController::UpdateHandPoserIdleState() {
    DisableHandAnimator();
    // Success means that both handPoser and blender are set, and the code below uses them
    // unchecked.
    if (!SetupPoseBlender()) return;
    HandPoseBlender& b = *blender;
    b.UpdatePose = true;
    if (UseIndexFingerTracking && input && input->IsValveIndexController()) {
        UpdateIndexFingerBlending();
        return;
    }
    // Each value steps towards its target by at most this much a frame.
    const float step = engine::Clamp01(engine::Time::deltaTime() * handPoser->AnimationSpeed);
    b.ThumbValue = engine::MoveTowards(b.ThumbValue, thumbNear ? 1.0f : 0.0f, step);
    float index = triggerValue;
    // A touched trigger at 0.04 shows as 0.1, so a resting finger is slightly bent; untouched, the
    // same value stays 0.04.
    if (index < kRestingIndexValue && triggerNear) index = kRestingIndexValue;
    b.IndexValue = engine::MoveTowards(b.IndexValue, index, step);
    b.GripValue = engine::MoveTowards(b.GripValue, gripValue, step);
}

void HandController::UpdateIndexFingerBlending() {}

// Thumb and index move as in the idle hand, but the grip is zeroed so that squeezing to hold the
// object adds nothing to the blend.
void HandController::UpdateHandPoserBlendState() {
    UpdateHandPoserIdleState();
    if (blender) blender->GripValue = 0.0f;
}

void HandController::UpdateHandPoser() {
    if (!DoUpdateHandPoser) return;
    HandPoser* poser = FindHandPoser();
    Grabbable* held = Held();
    // An override pose needs none of these. Otherwise there must be a poser and a held object that
    // is posed by HandPose.
    if (!HandPoseOverride && (!grabber || !poser || !held || held->handPoseType != HandPoseType::HandPose))
        return;
    // A single fixed pose is shown from here on, so the blender must stop updating.
    if (blender && blender->UpdatePose) blender->UpdatePose = false;
    if (HandPoseOverride) {
        UpdateCurrentHandPose();
        return;
    }
    const auto& shown = poser->CurrentPose;
    const auto& wanted = held->SelectedHandPose;
    // Poses are compared by name, so two poses that share a name count as the same and are not
    // applied again. A missing pose on either side leads to an update every time.
    if (!shown || !wanted || shown->PoseName != wanted->PoseName) UpdateCurrentHandPose();
}

// The override wins over the held object's pose. With neither, the current pose stays, yet
// OnPoseChanged is still called.
void HandController::UpdateCurrentHandPose() {
    HandPoser* poser = handPoser.get();
    if (!poser) return;
    if (HandPoseOverride)
        poser->CurrentPose = HandPoseOverride;
    else if (Grabbable* held = Held())
        poser->CurrentPose = held->SelectedHandPose;
    poser->OnPoseChanged();
}

void HandController::UpdateAnimimationStates() {
    if (!DoUpdateAnimationStates) return;
    // An animator-posed object needs the animator, which an earlier pose may have switched off.
    if (IsAnimatorGrabbable() && !AnimatorRunning()) EnableHandAnimator();
    if (!AnimatorRunning() || !HandAnimator->hasController) return;
    engine::Animator& animator = *HandAnimator;

    // At a speed of 20, a 0.01 second frame moves each value by at most 0.2; the clamp limits a
    // long frame to one full step.
    const float step = engine::Clamp01(engine::Time::deltaTime() * HandAnimationSpeed);
    smoothedGrip = engine::MoveTowards(smoothedGrip, GripAmount, step);
    smoothedThumb = engine::MoveTowards(smoothedThumb, ThumbAmount, step);
    smoothedPoint = engine::MoveTowards(smoothedPoint, PointAmount, step);
    animator.SetFloat("Flex", smoothedGrip);
    SetLayerWeight(animator, kThumbLayer, smoothedThumb);
    SetLayerWeight(animator, kPointLayer, smoothedPoint);

    Grabbable* held = Held();
    // Comes after the smoothed values were written, because a held object replaces them: the three
    // layers go to zero and only an active grab point raises them again.
    if (held) {
        for (int layer = 0; layer <= kPointLayer; ++layer)
            SetLayerWeight(animator, layer, 0.0f);
        PoseId = static_cast<int>(held->CustomHandPose);
        if (const auto ranges = ActiveRanges(*held)) {
            SetLayerWeight(animator, 0, 1.0f);
            animator.SetFloat("Flex", 1.0f);
            // The range's upper end scales the live amount: an indexMax of 0.5 with a PointAmount
            // of 1 gives a layer weight of 0.5.
            SetLayerWeight(animator, kPointLayer, ranges->indexMax * PointAmount);
            SetLayerWeight(animator, kThumbLayer, ranges->thumbMax * ThumbAmount);
        } else if (grabber->HoldingItem()) {
            // Set after the smoothing, so this frame's layers do not change, but other readers of
            // the amounts, such as HandCollision, find a closed fist.
            PointAmount = 0.0f;
            GripAmount = 1.0f;
            ThumbAmount = 0.0f;
        }
    }
    // PoseId keeps the last object's number, so an empty hand has to send 0 explicitly.
    animator.SetInteger("Pose", held ? PoseId : 0);
}

void HandController::EnableAutoPoser(bool continuous) {
    if (!autoPoser || !autoPoser->isActiveAndEnabled()) {
        HandPoser* poser = FindHandPoser();
        // When there is a hand poser, the AutoPoser is expected on the same object; the children
        // are searched only when there is none.
        autoPoser = poser ? poser->GetComponent<AutoPoser>() : GetComponentInChildren<AutoPoser>();
    }
    AutoPoser* poser = autoPoser.get();
    if (!poser) return;
    poser->UpdateContinuously = continuous;
    // In continuous mode the flag alone is enough; a single pose has to be asked for here.
    if (!continuous) poser->UpdateAutoPoseOnce();
    // The animator and the blender are stopped so that they do not compete with the AutoPoser over
    // the same hand.
    DisableHandAnimator();
    DisablePoseBlender();
}

void HandController::DisableAutoPoser() {
    if (autoPoser) autoPoser->UpdateContinuously = false;
}

// The animator is stopped only if there is a poser to take over from it.
void HandController::EnableHandPoser() {
    if (FindHandPoser()) DisableHandAnimator();
}

void HandController::EnableHandAnimator() {
    if (HandAnimator && !HandAnimator->enabled()) HandAnimator->SetEnabled(true);
    // With the pose cleared, UpdateHandPoser treats the next one as new even if its name is the
    // same as before.
    if (handPoser) handPoser->CurrentPose.reset();
}

void HandController::DisableHandAnimator() {
    if (HandAnimator && HandAnimator->enabled()) HandAnimator->SetEnabled(false);
}

void HandController::DisablePoseBlender() {
    if (blender) blender->UpdatePose = false;
}

// Loaded on first use and then kept; a pose assigned beforehand is used instead. If loading yields
// nothing, the next call tries again.
std::shared_ptr<HandPose> HandController::GetDefaultOpenPose() {
    if (!DefaultOpenPose) DefaultOpenPose = HandPoseLibrary::Load("Open");
    return DefaultOpenPose;
}

std::shared_ptr<HandPose> HandController::GetDefaultClosedPose() {
    if (!DefaultClosePose) DefaultClosePose = HandPoseLibrary::Load("Closed");
    return DefaultClosePose;
}

// Returns false only when the hand has no poser. Otherwise a usable blender is looked for below
// the poser and one is added if none is found, so blender is set on return.
bool HandController::SetupPoseBlender() {
    HandPoser* poser = FindHandPoser();
    if (!poser) return false;
    if (!blender || !blender->isActiveAndEnabled())
        blender = poser->GetComponentInChildren<HandPoseBlender>();
    if (!blender) {
        auto& added = poser->gameObject().AddComponent<HandPoseBlender>();
        // A new blender starts idle with the open and closed pair; one that was found keeps its
        // own poses.
        added.UpdatePose = false;
        added.Pose1 = GetDefaultOpenPose();
        added.Pose2 = GetDefaultClosedPose();
        blender = &added;
    }
    return true;
}

// ---------------------------------------------------------------- queries

HandPoser* HandController::FindHandPoser() {
    // A cached poser that has been disabled or deactivated is looked up afresh, so the result can
    // change between calls and can be null.
    if (!handPoser || !handPoser->isActiveAndEnabled()) handPoser = GetComponentInChildren<HandPoser>();
    return handPoser.get();
}

bool HandController::AnimatorRunning() const {
    return HandAnimator && HandAnimator->isActiveAndEnabled();
}

// Null both without a grabber and with an empty one, so callers need a single test.
Grabbable* HandController::Held() const {
    return grabber ? grabber->HeldGrabbable.get() : nullptr;
}

bool HandController::HoldingObject() const {
    return Held() != nullptr;
}

bool HandController::IsAnimatorGrabbable() {
    const Grabbable* held = Held();
    return HandAnimator && held && held->handPoseType == HandPoseType::AnimatorID;
}

bool HandController::IsHandPoserGrabbable() {
    const Grabbable* held = Held();
    return handPoser && held && held->handPoseType == HandPoseType::HandPose;
}

bool HandController::IsAutoPoserGrabbable() {
    const Grabbable* held = Held();
    return autoPoser && held &&
           (held->handPoseType == HandPoseType::AutoPoseOnce ||
            held->handPoseType == HandPoseType::AutoPoseContinuous);
}

// References that may point into the hand itself are remapped to the copy's objects. The rest is
// dropped, because Start and SetupPoseBlender find or create it again; a shared offsetMarker would
// tie the copy to the original's marker.
void HandController::OnCopied(engine::CopyMap& map) {
    map.Remap(HandAnchor);
    map.Remap(HandAnimator);
    map.Remap(handPoser);
    map.Remap(autoPoser);
    map.Remap(grabber);
    map.Remap(PreviousHeldObject);
    blender.reset();
    offsetHelper.reset();
    input.reset();
    rigid.reset();
    offsetMarker.reset();
}

}  // namespace Torvik
