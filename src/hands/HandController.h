/*
 * Declares the component that poses one hand, with its settings as public fields and its working
 * state as private ones. Nearly every step is a separate virtual method, so a derived controller
 * can replace one step and keep the rest. Other components write to it from outside: the hand
 * model selector sets the animator whenever the shown model changes. The engine and gameplay types
 * appear only by name here, so a source file that uses their members must include their headers
 * itself.
 */
#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "hands/HandPose.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

class AutoPoser;
class ControllerOffsetHelper;
class Grabbable;
class Grabber;
class HandPoseBlender;
class HandPoser;
class InputBridge;

enum class HandPoserType { HandPoser, Animator, AutoPoser, None };

// Animates one virtual hand: reads grip, trigger and touch from the input bridge, watches the
// hand's grabber and poses the fingers by animator, by a stored pose (optionally blended per
// finger with the closed pose) or by auto-posing around the held object.
class HandController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> HandAnchor;
    bool ResetHandAnchorPosition = true;
    // Can change or become empty at run time: HandModelSelector::ChangeHandsModel resets it for
    // models with "physical" in their name, and otherwise points it at the first animator found in
    // the new model, which may be none. Code that uses it must test it each time and not keep the
    // raw pointer.
    engine::Ref<engine::Animator> HandAnimator;
    engine::Ref<HandPoser> handPoser;
    engine::Ref<AutoPoser> autoPoser;
    HandPoserType IdlePoseType = HandPoserType::HandPoser;
    // Poses are held by shared pointer, so one pose can serve several hands and lives as long as
    // one of them refers to it; a change made through one pointer shows in all of them.
    std::shared_ptr<HandPose> DefaultOpenPose;
    std::shared_ptr<HandPose> DefaultClosePose;
    bool UseIndexFingerTracking = true;
    float HandAnimationSpeed = 20.0f;
    engine::Ref<Grabber> grabber;
    std::shared_ptr<HandPose> HandPoseOverride;
    bool ReadControllerInputs = true;
    float GripAmount = 0.0f;
    float PointAmount = 0.0f;
    float ThumbAmount = 0.0f;
    int PoseId = 0;
    engine::Ref<engine::GameObject> PreviousHeldObject;
    bool UseBlending = false;
    bool DoUpdateAnimationStates = true;
    bool DoUpdateHandPoser = true;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void DisableAutoPoser();
    virtual void UpdateHandPoser();
    virtual std::shared_ptr<HandPose> GetDefaultOpenPose();
    virtual void EnableAutoPoser(bool continuous);
    virtual void UpdateHandPoserBlendState();
    virtual void UpdateHandPoserIdleState();
    virtual void UpdateFromInputs();
    virtual void OnGrabberReleased(Grabbable* grabbable);
    virtual void EnableHandPoser();
    virtual void UpdateHeldObjectState();
    virtual void OnGrabDrop();
    virtual void CheckForGrabChange();
    virtual bool IsAnimatorGrabbable();
    virtual void UpdateIdleState();
    virtual bool IsHandPoserGrabbable();
    // A hook for controllers that track each finger; nothing by default.
    virtual void UpdateIndexFingerBlending();
    virtual void UpdateAnimimationStates();
    virtual void OnGrabChange(engine::GameObject* newlyHeldObject);
    virtual void DisablePoseBlender();
    virtual std::shared_ptr<HandPose> GetDefaultClosedPose();
    virtual void OnGrabberGrabbed(Grabbable* grabbable);
    virtual void SetHandAnimator();
    virtual bool IsAutoPoserGrabbable();
    virtual void EnableHandAnimator();
    virtual void UpdateCurrentHandPose();
    virtual void DisableHandAnimator();
    virtual bool SetupPoseBlender();
    virtual bool HoldingObject() const;

    // Gives out a plain pointer while the Ref stays private, so callers can use the blender but
    // cannot replace it. It is null as long as no blender has been set.
    HandPoseBlender* poseBlender() const { return blender.get(); }

private:
    Grabbable* Held() const;
    HandPoser* FindHandPoser();
    bool AnimatorRunning() const;
    void ApplyHeldRangesToBlender();
    void StopBlendingWithoutGrabPoint();
    void ShowHeldPose(const Grabbable& held);
    void ReadHand();
    void MountOnAnchor();

    engine::Ref<HandPoseBlender> blender;
    float smoothedGrip = 0.0f;
    float smoothedPoint = 0.0f;
    float smoothedThumb = 0.0f;
    bool thumbNear = false;
    bool triggerNear = false;
    float triggerValue = 0.0f;
    float gripValue = 0.0f;
    engine::Ref<ControllerOffsetHelper> offsetHelper;
    engine::Ref<InputBridge> input;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::GameObject> offsetMarker;
};

}  // namespace Torvik
