/*
 * Poses a hand model from controller input and from whatever the hand holds. Start gathers the
 * posing components, and each update then refreshes the controller, feeds finger values to the
 * blender and picks the idle or held pose. HeldObject decides between the two, and
 * wasHoldingObject limits the held pose to one application per hold. Releasing an object through
 * ClearCurrentlyHeldObject restores the idle components and rearms that flag.
 */
#include "hands/SampleHandController.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/xr/XRDevices.h"
#include "hands/AutoPoser.h"
#include "hands/HandPoseBlender.h"
#include "hands/HandPoseLibrary.h"
#include "hands/HandPoser.h"
#include "hands/PoseableObject.h"

namespace Torvik {

using engine::InputDeviceCharacteristics;
namespace Usages = engine::CommonUsages;

engine::StaticValue<std::vector<engine::InputDevice>> SampleHandController::devices;

namespace {
// Least index value while the finger touches the trigger without pulling it.
constexpr float kRestingIndexValue = 0.1f;
// Key shared by Invoke and CancelInvoke; both must use the same one for a pending stop to be
// cancelled.
constexpr const char* kDisableAutoPose = "DisableContinousAutoPose";

engine::XRDevices& DeviceLayer() {
    return engine::World::Current().Service<engine::XRDevices>();
}

// Refills the shared device list as a side effect, then asks for a device matching the side,
// controller and held-in-hand flags combined.
engine::InputDevice FirstHandController(InputDeviceCharacteristics side) {
    DeviceLayer().GetDevices(*SampleHandController::devices);
    return DeviceLayer().FirstDeviceWithCharacteristics(side | InputDeviceCharacteristics::Controller |
                                                        InputDeviceCharacteristics::HeldInHand);
}
}  // namespace

// Without a HandPoser, missingPoser is set and every later DoHandControllerUpdate returns at once.
// A missing blender, by contrast, is created here.
void SampleHandController::Start() {
    FindHandComponents();
    if (!handPoser) {
        missingPoser = true;
        engine::Debug::LogError("SampleHandController on " + name() +
                                " found no HandPoser; the hand stays idle");
        return;
    }
    if (!poseBlender) AddPoseBlender();
    // This class drives the blender itself, calling DoIdleBlendPose on each update with an empty
    // hand.
    poseBlender->UpdatePose = false;
}

void SampleHandController::FindHandComponents() {
    handAnimator = GetComponentInChildren<engine::Animator>();
    handPoser = GetComponentInChildren<HandPoser>();
    autoPoser = GetComponentInChildren<AutoPoser>();
    poseBlender = GetComponentInChildren<HandPoseBlender>();
}

void SampleHandController::AddPoseBlender() {
    // On the poser's own object, where the blender looks for its poser.
    auto& blender = handPoser->gameObject().AddComponent<HandPoseBlender>();
    blender.Pose1 = HandPoseLibrary::Load("Open");
    blender.Pose2 = HandPoseLibrary::Load("Closed");
    poseBlender = &blender;
}

void SampleHandController::Update() {
    DoHandControllerUpdate();
}

void SampleHandController::DoHandControllerUpdate() {
    // The poser and blender are checked again each frame because the finger and pose methods below
    // dereference them unchecked.
    if (missingPoser || !handPoser || !poseBlender) return;
    UpdateXRDevices();
    UpdateFingerInputs();
    if (HoldingObject())
        DoHeldItemPose();
    else
        DoIdlePose();
}

// Null, or an object without a PoseableObject, leaves HeldObject empty, so the hand counts as
// empty. When changing objects, call ClearCurrentlyHeldObject in between; otherwise
// wasHoldingObject stays set and the new object's pose is not applied.
void SampleHandController::SetCurrentlyHeldObject(engine::GameObject* holdObject) {
    HeldObject = holdObject ? holdObject->GetComponent<PoseableObject>() : nullptr;
}

void SampleHandController::ClearCurrentlyHeldObject() {
    if (HeldObject) {
        HeldObject.reset();
        ResetToIdleComponents();
    }
    wasHoldingObject = false;
}

bool SampleHandController::HoldingObject() const {
    return static_cast<bool>(HeldObject);
}

// Undoes what a held pose may have changed: the poser runs again with no stored pose, and the auto
// poser and animator are switched off.
void SampleHandController::ResetToIdleComponents() {
    if (HandPoser* poser = handPoser.get()) {
        poser->SetEnabled(true);
        poser->CurrentPose.reset();
    }
    if (autoPoser) autoPoser->SetEnabled(false);
    if (handAnimator) handAnimator->SetEnabled(false);
}

void SampleHandController::UpdateFingerInputs() {
    // Clamped so that a long frame lands on the target instead of overshooting. With an
    // AnimationSpeed of 10 and 0.02 s frames the blend is 0.2, taking a touched thumb from 0 to
    // 0.2, then to 0.36.
    const float blend = engine::Clamp01(engine::Time::deltaTime() * handPoser->AnimationSpeed);
    HandPoseBlender& blender = *poseBlender;
    blender.ThumbValue = engine::Lerp(blender.ThumbValue, GetThumbIsNear() ? 1.0f : 0.0f, blend);

    float index = correctValue(getFeatureUsage(controller, Usages::trigger));
    // A touched trigger reading 0.03 is raised to 0.1, giving a slight curl; untouched it stays
    // 0.03.
    if (index < kRestingIndexValue && GetIndexIsNear()) index = kRestingIndexValue;
    blender.IndexValue = engine::Lerp(blender.IndexValue, index, blend);

    // Grip is assigned directly, without the smoothing that thumb and index get.
    blender.GripValue = correctValue(getFeatureUsage(controller, Usages::grip));
}

void SampleHandController::DoIdlePose() {
    poseBlender->DoIdleBlendPose();
}

void SampleHandController::DoHeldItemPose() {
    // The pose was already applied for this hold; repeating it would restart the auto-pose timer
    // every frame.
    if (wasHoldingObject) return;
    const PoseableObject& held = *HeldObject;
    switch (held.poseType) {
        case PoseableObject::PoseType::AutoPoseOnce:
        case PoseableObject::PoseType::AutoPoseContinuous:
            if (autoPoser) StartAutoPosing(held.AutoPoseDuration);
            break;
        case PoseableObject::PoseType::HandPose:
            if (handAnimator) handAnimator->SetEnabled(false);
            if (autoPoser) autoPoser->SetEnabled(false);
            handPoser->CurrentPose = held.EquipHandPose;
            break;
        case PoseableObject::PoseType::Animator:
        // These types change no component, but the hold is still marked as handled below.
        case PoseableObject::PoseType::Other:
        case PoseableObject::PoseType::None:
            break;
    }
    wasHoldingObject = true;
}

// The caller must have checked autoPoser. Clears the stored pose, lets the auto poser update
// continuously and schedules the stop, after 0.15 s with the default duration.
void SampleHandController::StartAutoPosing(float duration) {
    if (handAnimator) handAnimator->SetEnabled(false);
    autoPoser->SetEnabled(true);
    autoPoser->UpdateContinuously = true;
    handPoser->CurrentPose.reset();
    // An earlier hold's pending stop would otherwise cut this one short.
    CancelInvoke(kDisableAutoPose);
    Invoke(kDisableAutoPose, duration, [this] { DisableContinousAutoPose(); });
}

// Stops only the continuous updates; the component stays enabled. The reference is checked again
// because this runs later, from the timer.
void SampleHandController::DisableContinousAutoPose() {
    if (autoPoser) autoPoser->UpdateContinuously = false;
}

void SampleHandController::UpdateXRDevices() {
    // Looked up anew on each update, so the handle is not kept from one frame to the next.
    controller = ControllerSide == ControllerHandedness::Right ? GetRightController() : GetLeftController();
}

engine::InputDevice SampleHandController::GetLeftController() {
    return FirstHandController(InputDeviceCharacteristics::Left);
}

engine::InputDevice SampleHandController::GetRightController() {
    return FirstHandController(InputDeviceCharacteristics::Right);
}

bool SampleHandController::GetThumbIsNear() const {
    return getFeatureUsage(controller, Usages::thumbTouch) > 0.0f ||
           getFeatureUsage(controller, Usages::primaryTouch) ||
           getFeatureUsage(controller, Usages::secondaryTouch) ||
           getFeatureUsage(controller, Usages::primary2DAxisTouch);
}

bool SampleHandController::GetIndexIsNear() const {
    return getFeatureUsage(controller, Usages::indexTouch) > 0.0f;
}

float SampleHandController::getFeatureUsage(const engine::InputDevice& device,
                                            engine::FeatureUsage<float> feature) {
    float value = 0.0f;
    // A NaN let through could stay in the blender's IndexValue, since each frame's lerp starts
    // from the previous value.
    if (!device.TryGetFeatureValue(feature, value) || !engine::IsFinite(value)) return 0.0f;
    return engine::Clamp01(value);
}

bool SampleHandController::getFeatureUsage(const engine::InputDevice& device,
                                           engine::FeatureUsage<bool> feature) {
    bool value = false;
    return device.TryGetFeatureValue(feature, value) && value;
}

float SampleHandController::correctValue(float inputValue) {
    // For example 0.0625 becomes 62.5, rounds to the even 62 and returns 0.062.
    return engine::RoundHalfToEven(inputValue * 1000.0f) / 1000.0f;
}

void SampleHandController::OnCopied(engine::CopyMap& map) {
    map.Remap(HeldObject);
    map.Remap(handAnimator);
    map.Remap(handPoser);
    map.Remap(autoPoser);
    map.Remap(poseBlender);
}

}  // namespace Torvik
