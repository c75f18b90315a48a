#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/InputDevice.h"
#include "input/ControllerHandedness.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Torvik {

class AutoPoser;
class HandPoseBlender;
class HandPoser;
class PoseableObject;

// Drives one hand model straight from a controller of the XR device layer: finger values for the
// pose blender while the hand is empty, and the held object's pose (a stored pose or a short spell
// of auto-posing) once per hold.
class SampleHandController : public engine::Behaviour {
public:
    ControllerHandedness ControllerSide = ControllerHandedness::Right;  // anything else: the left controller
    engine::Ref<PoseableObject> HeldObject;
    bool wasHoldingObject = false;
    engine::Ref<engine::Animator> handAnimator;
    engine::Ref<HandPoser> handPoser;
    engine::Ref<AutoPoser> autoPoser;
    engine::Ref<HandPoseBlender> poseBlender;
    engine::InputDevice controller;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void DoHandControllerUpdate();
    virtual void SetCurrentlyHeldObject(engine::GameObject* holdObject);
    virtual void ClearCurrentlyHeldObject();
    virtual void ResetToIdleComponents();
    virtual void UpdateFingerInputs();
    virtual void DoHeldItemPose();
    virtual void DisableContinousAutoPose();
    virtual void DoIdlePose();
    virtual bool HoldingObject() const;
    virtual void UpdateXRDevices();
    virtual engine::InputDevice GetLeftController();
    virtual engine::InputDevice GetRightController();
    virtual bool GetThumbIsNear() const;
    virtual bool GetIndexIsNear() const;

    // The feature's value clamped to 0..1, or 0 when it cannot be read.
    static float getFeatureUsage(const engine::InputDevice& device, engine::FeatureUsage<float> feature);
    // The feature's value, or false when it cannot be read.
    static bool getFeatureUsage(const engine::InputDevice& device, engine::FeatureUsage<bool> feature);
    // The value to three decimals, an exact half going to the even thousandth.
    static float correctValue(float inputValue);

    // Every connected device, refilled at each look-up (kept for the class; nothing reads it).
    static engine::StaticValue<std::vector<engine::InputDevice>> devices;

private:
    void FindHandComponents();
    void AddPoseBlender();
    void StartAutoPosing(float duration);

    bool missingPoser = false;
};

}  // namespace Torvik
