/*
 * Holds controller and headset state for a scene, plus the machinery that fills it. Sampling runs
 * through UpdateInputs and the virtual back-end methods, and ends in public fields that listeners
 * can still change. Device detection is a separate path: virtual probes work out what is
 * connected, and plain getters return the stored outcome. The registered instance, the device list
 * and both events are static, so they are shared between bridges rather than kept per object.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/InputDevice.h"
#include "engine/xr/TrackingOriginModeFlags.h"
#include "input/InputEnums.h"

namespace engine {
// A forward declaration is enough, since the class uses this type through a reference and a
// weak_ptr.
class XRDevices;
}

namespace Torvik {

// The one scene-wide view of the hand controllers and the headset. Each frame it samples the chosen
// back end into flat public fields, then raises OnInputsUpdated so listeners (the desktop emulator)
// may overwrite them. Other components only read the fields.
class InputBridge : public engine::Behaviour {
public:
    // --- Designer-set values ---
    XRInputSource InputSource = XRInputSource::XRInput;
    // Shared ownership keeps the asset alive while the bridge holds it. It starts null, so a
    // bridge may have no asset.
    std::shared_ptr<engine::InputActionAsset> actionSet;
    engine::TrackingOriginModeFlags TrackingOrigin = engine::TrackingOriginModeFlags::Floor;
    float ThumbstickDeadzoneX = 0.001f;
    float ThumbstickDeadzoneY = 0.001f;
    bool CheckFixedDeltaTime = true;

    // --- Sampled state ---
    float LeftGrip = 0.0f;
    // Grips have a Down edge but no Up edge, unlike the triggers. Against DownThreshold, a squeeze
    // going from 0.1 to 0.3 between samples crosses 0.2 and is a press, while 0.3 to 0.5 does not
    // cross it.
    bool LeftGripDown = false;
    float RightGrip = 0.0f;
    bool RightGripDown = false;

    float LeftTrigger = 0.0f;
    bool LeftTriggerNear = false;
    bool LeftTriggerUp = false;
    bool LeftTriggerDown = false;
    float RightTrigger = 0.0f;
    bool RightTriggerUp = false;
    bool RightTriggerDown = false;
    bool RightTriggerNear = false;

    bool LeftThumbNear = false;
    bool RightThumbNear = false;

    bool LeftThumbstickDown = false;
    bool LeftThumbstickUp = false;
    bool RightThumbstickDown = false;
    bool RightThumbstickUp = false;
    bool LeftThumbstick = false;
    bool RightThumbstick = false;

    bool AButton = false;
    bool AButtonDown = false;
    bool AButtonUp = false;
    bool BButton = false;
    bool BButtonDown = false;
    bool BButtonUp = false;
    bool XButton = false;
    bool XButtonDown = false;
    bool XButtonUp = false;
    bool YButton = false;
    bool YButtonDown = false;
    bool YButtonUp = false;

    // Start and Back carry no Up flag, so code that needs their release must compare the held flag
    // with its own earlier copy.
    bool StartButton = false;
    bool StartButtonDown = false;
    bool BackButton = false;
    bool BackButtonDown = false;

    engine::Vector2 LeftThumbstickAxis{0.0f, 0.0f};
    engine::Vector2 RightThumbstickAxis{0.0f, 0.0f};
    engine::Vector2 LeftTouchPadAxis{0.0f, 0.0f};
    engine::Vector2 RightTouchPadAxis{0.0f, 0.0f};

    // --- Device state ---
    // Threshold of the analog Down/Up edges and of the binding queries.
    static constexpr float DownThreshold = 0.2f;
    ControllerType ConnectedControllerType = ControllerType::None;
    bool HMDActive = false;
    bool SupportsBothTouchPadAndJoystick = false;
    bool SupportsIndexTouch = false;
    bool SupportsThumbTouch = false;

    // Results of the last device detection.
    SDKProvider LoadedSDK() const { return loadedSDK; }
    // These getters return the values stored by detection and do not call the similarly named
    // virtual probes, so a changed probe result stays unseen until detection stores it. Until then
    // they are false and LoadedSDK is Unknown.
    bool IsOculusDevice() const { return isOculusDevice; }
    bool IsOculusQuest() const { return isOculusQuest; }
    bool IsHTCDevice() const { return isHTCDevice; }
    bool IsPicoDevice() const { return isPicoDevice; }
    bool IsValveIndexController() const { return isValveIndexController; }

    // Raised at the end of every UpdateInputs, after the back end's sampling.
    static engine::StaticEvent<> OnInputsUpdated;
    // Raised by device detection when a controller name is known.
    static engine::StaticEvent<> OnControllerFound;

    // The registered bridge; finds one in the scene or creates one when none is registered.
    static InputBridge& Instance();
    // The registered bridge, or null; never creates one.
    static InputBridge* Existing();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // --- Overridable operations (the order is part of the class's contract) ---
    virtual void UpdatePicoInput();
    virtual bool GetIsHTCDevice();
    virtual ControllerType GetControllerType();
    virtual void UpdateXRInput();
    virtual bool GetIsPicoDevice();
    virtual bool GetSupportsIndexTouch();
    virtual void UpdateSteamInput();
    virtual void UpdateVantaInput();
    virtual std::string GetControllerName();
    virtual void EnableActions();
    virtual bool GetIsOculusQuest();
    virtual void DisableActions();
    virtual bool GetIsValveIndexController();
    virtual void SetTrackingOriginMode(engine::TrackingOriginModeFlags mode);
    virtual SDKProvider GetLoadedSDK();
    virtual bool GetSupportsThumbTouch();
    virtual bool GetIsOculusDevice();
    virtual void CreateVantaInputActions();
    virtual void UpdateDeviceActive();
    virtual bool GetSupportsXRInput();
    virtual void UpdateOVRInput();
    // An override that does not call the base must itself raise OnInputsUpdated after its
    // sampling, or listeners lose their chance to overwrite the fields.
    virtual void UpdateInputs();

    // --- Bindings and axes ---
    bool GetControllerBindingValue(ControllerBinding binding) const;
    engine::Vector2 GetInputAxisValue(InputAxis axis) const;
    // The hand is given at call time, so one designer setting serves an object held in either
    // hand. Both the binding and the hand can also be None.
    bool GetGrabbedControllerBinding(GrabbedControllerBinding binding, ControllerHand hand) const;

    // --- Devices, poses and velocities (tracking space) ---
    engine::InputDevice GetHMD() const;
    engine::InputDevice GetLeftController() const;
    engine::InputDevice GetRightController() const;
    std::string GetHMDName() const;
    engine::Vector3 GetHMDLocalPosition() const;
    engine::Quaternion GetHMDLocalRotation() const;
    engine::Vector3 GetControllerLocalPosition(ControllerHand hand) const;
    engine::Quaternion GetControllerLocalRotation(ControllerHand hand) const;
    engine::Vector3 GetControllerVelocity(ControllerHand hand) const;
    engine::Vector3 GetControllerAngularVelocity(ControllerHand hand) const;

    // --- Haptics and actions ---
    // `frequency` is accepted for callers' sake; no back end uses it.
    void VibrateController(float frequency, float amplitude, float duration, ControllerHand hand);
    std::shared_ptr<engine::InputAction> CreateInputAction(const std::string& actionName,
                                                           const std::string& bindingPath, bool isValue);

private:
    friend class InputBridgeTestPeer;

    engine::XRDevices& Xr() const;

    void UpdateDeviceInfo();
    void OnDeviceChanged(const engine::InputDevice& device);
    void SubscribeDeviceNotices();
    void UnsubscribeDeviceNotices();
    void CheckFixedTimeStep();
    // Takes the mode by value, so the routine does not depend on the caller's variable while it
    // runs.
    engine::Routine ChangeTrackingOriginRoutine(engine::TrackingOriginModeFlags mode);
    engine::Routine VibrateForDuration(float duration);

    void ReadXRThumbsticks();
    void ReadXRAxes();
    void ReadXRGripsAndTriggers();
    void ReadXRProximity();
    void ReadXRButtons();
    bool ReadXRTriggerNear(const engine::InputDevice& controller,
                           const std::shared_ptr<engine::InputAction>& nearAction) const;
    // Being static, it cannot see the bridge's fields or actions and works from the device passed
    // in; the trigger counterpart also takes an action.
    static bool ReadXRThumbNear(const engine::InputDevice& controller);
    // Works on a copy and, being const, cannot write the axis fields. The filtered axis is the
    // return value, which callers must store.
    engine::Vector2 ApplyDeadZone(engine::Vector2 axis) const;

    void ReadVantaLeftHand();
    void ReadVantaRightHand();
    void ReadVantaButtons();

    // One slot shared by the whole program. When it is empty, Existing returns null, while
    // Instance finds or creates a bridge.
    static engine::StaticValue<engine::Ref<InputBridge>> instance;
    static engine::StaticValue<std::vector<engine::InputDevice>> devices;

    engine::InputDevice leftController;
    engine::InputDevice rightController;
    // Kept per instance, so the features read for stick and pad can be chosen at run time. Both
    // axis usages have the same type, so swapping them still compiles and silently exchanges the
    // two axes.
    engine::FeatureUsage<engine::Vector2> thumbstickAxisUsage{};
    engine::FeatureUsage<engine::Vector2> touchpadAxisUsage{};
    engine::FeatureUsage<bool> thumbstickClickUsage{};
    bool trackingOriginSet = false;

    SDKProvider loadedSDK = SDKProvider::Unknown;
    bool isOculusDevice = false;
    bool isOculusQuest = false;
    bool isHTCDevice = false;
    bool isPicoDevice = false;
    bool isValveIndexController = false;

    // Remembers which device system the notices were registered with, without keeping it alive. It
    // must be locked before use: if that system is gone, the lock yields null and there is nothing
    // left to unsubscribe from.
    std::weak_ptr<engine::XRDevices> noticeSource;
    // These tokens go with the object in noticeSource, so the four members must change together.
    int connectedToken = 0;
    int disconnectedToken = 0;
    int configChangedToken = 0;

    // The actions from here on start null and stay null until created, so code that reads them
    // must allow for an empty pointer.
    std::shared_ptr<engine::InputAction> leftGrip;
    std::shared_ptr<engine::InputAction> leftTrigger;
    std::shared_ptr<engine::InputAction> leftTriggerNear;
    std::shared_ptr<engine::InputAction> rightGrip;
    std::shared_ptr<engine::InputAction> rightTrigger;
    std::shared_ptr<engine::InputAction> rightTriggerNear;
    std::shared_ptr<engine::InputAction> leftThumbstick;
    std::shared_ptr<engine::InputAction> leftThumbstickDown;
    std::shared_ptr<engine::InputAction> leftThumbNear;
    std::shared_ptr<engine::InputAction> leftTouchpad;
    std::shared_ptr<engine::InputAction> leftTouchpadDown;
    std::shared_ptr<engine::InputAction> rightThumbstick;
    std::shared_ptr<engine::InputAction> rightThumbstickDown;
    std::shared_ptr<engine::InputAction> rightThumbNear;
    std::shared_ptr<engine::InputAction> rightTouchpad;
    std::shared_ptr<engine::InputAction> rightTouchpadDown;
    std::shared_ptr<engine::InputAction> aButton;
    std::shared_ptr<engine::InputAction> bButton;
    std::shared_ptr<engine::InputAction> xButton;
    std::shared_ptr<engine::InputAction> yButton;
    std::shared_ptr<engine::InputAction> startButton;
    std::shared_ptr<engine::InputAction> backButton;
};

}  // namespace Torvik
