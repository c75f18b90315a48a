/*
 * Samples headset and controller state once per frame into public fields, then notifies listeners,
 * so game code reads one consistent snapshot. A single registered bridge serves callers; it is
 * found or created on demand. Device notices trigger a fresh detection of the hardware and another
 * request for the tracking origin. Sampling reads either XR devices directly or input actions,
 * depending on InputSource. Button edges come from comparing a new reading with the field's old
 * value, so a field must be sampled just once per frame.
 */
#include "input/InputBridge.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/LegacyInput.h"
#include "engine/xr/XRDevices.h"

namespace Torvik {

using engine::Contains;
using engine::EndsWith;
using engine::InputDevice;
using engine::StartsWith;
using engine::ToLower;
using engine::TrackingOriginModeFlags;
using C = engine::InputDeviceCharacteristics;
namespace Usages = engine::CommonUsages;

// The events belong to the class and not to a bridge, so code can subscribe before any bridge
// exists.
engine::StaticEvent<> InputBridge::OnInputsUpdated;
engine::StaticEvent<> InputBridge::OnControllerFound;
// The registered bridge, held as a reference so that Existing can report a missing one as null.
engine::StaticValue<engine::Ref<InputBridge>> InputBridge::instance;
// A shared buffer for the device lookup in VibrateController.
engine::StaticValue<std::vector<InputDevice>> InputBridge::devices;

namespace {

// A device has to carry the side, controller and held-in-hand flags together.
constexpr C kLeftController = C::Left | C::Controller | C::HeldInHand;
constexpr C kRightController = C::Right | C::Controller | C::HeldInHand;
// Lies just under 0.02, so the default step is caught despite float rounding while a step near
// 0.0139 passes as already tuned.
constexpr float kEngineDefaultStepFloor = 0.019f;
// One seventy-second of a second, used when the display reports no refresh rate.
constexpr float kFallbackFixedStep = 0.0138889f;
// 50 waits of 0.1 seconds give a subsystem about 5 seconds to start.
constexpr int kMaxSubsystemWaits = 50;
constexpr float kSubsystemWait = 0.1f;

// Previous is the field as it stands before it is overwritten, listener writes included.
void SampleButton(bool now, bool& level, bool& down) {
    // The edge is worked out before the level is overwritten; swapped, down would stay false. A
    // held button gives down true on its first sample and false on the next.
    down = now && !level;
    level = now;
}

void SampleButton(bool now, bool& level, bool& down, bool& up) {
    // The release needs the old level too, so it comes before the call that replaces it.
    up = !now && level;
    SampleButton(now, level, down);
}

void SampleGrip(float now, float& level, bool& down) {
    // Down marks the sample that reaches the threshold from below; staying above it gives no
    // further down.
    down = now >= InputBridge::DownThreshold && level < InputBridge::DownThreshold;
    level = now;
}

void SampleTrigger(float now, float& level, bool& down, bool& up) {
    // The release edge is taken first because SampleGrip overwrites the level.
    up = now < InputBridge::DownThreshold && level > InputBridge::DownThreshold;
    SampleGrip(now, level, down);
}

float RoundToThousandths(float value) {
    // For example 0.12345 becomes 123.45, rounds to 123 and returns as 0.123. This hides tiny
    // sensor noise around rest.
    return engine::RoundHalfToEven(value * 1000.0f) / 1000.0f;
}

// Actions are read rounded and unclamped.
float ReadRounded(const std::shared_ptr<engine::InputAction>& action) {
    // A missing action reads as 0, so callers need no null check.
    return action ? RoundToThousandths(action->ReadFloat()) : 0.0f;
}

bool Pressed(const std::shared_ptr<engine::InputAction>& action) {
    // The rounding sets the sensitivity: 0.0004 rounds to 0 and doesn't count as pressed, while
    // 0.001 does.
    return ReadRounded(action) > 0.0f;
}

engine::Vector2 ReadAxis(const std::shared_ptr<engine::InputAction>& action) {
    // Axes are passed on without rounding or a dead zone.
    return action ? action->ReadVector2() : engine::Vector2(0.0f);
}

}  // namespace

// ---------------------------------------------------------------- registration

InputBridge& InputBridge::Instance() {
    // Looks for a bridge in three steps: the registered one, then one in the scene that hasn't
    // registered yet, then a new object. The result is registered, so later calls end at the first
    // step.
    if (InputBridge* registered = Existing()) return *registered;
    engine::World& world = engine::World::Current();
    InputBridge* bridge = world.FindObjectOfType<InputBridge>();
    if (!bridge) bridge = &world.CreateGameObject("InputBridge").AddComponent<InputBridge>();
    *instance = engine::Ref<InputBridge>(bridge);
    return *bridge;
}

// Returns the registered bridge or null, without creating one, so Awake can ask without side
// effects.
InputBridge* InputBridge::Existing() {
    return instance->get();
}

// ---------------------------------------------------------------- lifecycle

void InputBridge::Awake() {
    // Instance() may have registered this very bridge before it woke.
    InputBridge* registered = Existing();
    // A second bridge removes just its own component and leaves its object in place. It returns
    // early so that it neither takes over the registration nor scans devices.
    if (registered && registered != this) {
        engine::Destroy(this);
        return;
    }
    *instance = engine::Ref<InputBridge>(this);
    // Registration has to come first, because UpdateDeviceInfo goes through Instance() and may
    // notify listeners that call it as well.
    if (GetSupportsXRInput()) UpdateDeviceInfo();
}

void InputBridge::OnEnable() {
    SubscribeDeviceNotices();
    // The actions are created whatever the input source is, since the XR path also reads the two
    // trigger-near actions.
    CreateVantaInputActions();
    EnableActions();
}

void InputBridge::OnDisable() {
    UnsubscribeDeviceNotices();
    DisableActions();
}

void InputBridge::Start() {
    // The change itself runs a frame later, in a coroutine.
    if (GetSupportsXRInput()) SetTrackingOriginMode(TrackingOrigin);
    if (CheckFixedDeltaTime) CheckFixedTimeStep();
}

void InputBridge::Update() {
    // Headset presence is refreshed before sampling, so listeners of OnInputsUpdated see this
    // frame's HMDActive.
    if (GetSupportsXRInput()) UpdateDeviceActive();
    UpdateInputs();
    // The R key asks for the tracking origin again. Once trackingOriginSet is true the request
    // ends without effect.
    if (gameObject().world().Service<engine::LegacyInput>().GetKeyDown(engine::KeyCode::R))
        SetTrackingOriginMode(TrackingOrigin);
}

void InputBridge::OnApplicationQuit() {
    if (!GetSupportsXRInput()) return;
    engine::XRLoader* loader = Xr().ActiveLoader();
    // Without an active loader there is nothing to shut down.
    if (!loader) return;
    // The subsystems are stopped before the loader that owns them is deinitialized.
    loader->StopSubsystems();
    loader->Deinitialize();
}

engine::XRDevices& InputBridge::Xr() const {
    return gameObject().world().Service<engine::XRDevices>();
}

void InputBridge::SubscribeDeviceNotices() {
    engine::XRDevices& xr = Xr();
    // One handler serves the three notices, since connecting, disconnecting and reconfiguring all
    // call for the same rescan.
    auto onChanged = [this](const InputDevice& device) { OnDeviceChanged(device); };
    connectedToken = xr.deviceConnected.AddListener(*this, onChanged);
    disconnectedToken = xr.deviceDisconnected.AddListener(*this, onChanged);
    configChangedToken = xr.deviceConfigChanged.AddListener(*this, onChanged);
    // A weak reference lets OnDisable notice that the device service has already gone, and keeps
    // this bridge from prolonging its life.
    noticeSource = xr.WeakRef();
}

void InputBridge::UnsubscribeDeviceNotices() {
    // If the service is gone, its listener lists went with it and the tokens need no removal.
    if (auto xr = noticeSource.lock()) {
        xr->deviceConnected.RemoveListener(connectedToken);
        xr->deviceDisconnected.RemoveListener(disconnectedToken);
        xr->deviceConfigChanged.RemoveListener(configChangedToken);
    }
    noticeSource.reset();
}

// The device itself is ignored: detection looks at the headset and both controllers, so everything
// is read again.
void InputBridge::OnDeviceChanged(const InputDevice& /*device*/) {
    UpdateDeviceInfo();
    // Asks again because an earlier attempt may have found no subsystem.
    SetTrackingOriginMode(TrackingOrigin);
}

void InputBridge::CheckFixedTimeStep() {
    engine::World& world = gameObject().world();
    // A smaller step counts as chosen on purpose and is kept.
    if (world.fixedDeltaTime() < kEngineDefaultStepFloor) return;
    engine::Debug::LogWarning(
        "The fixed time step is still at the engine default of 0.02 s, which makes movement and rotation "
        "jitter in a headset. Setting it to the device refresh rate instead. Set the fixed time step by hand "
        "to turn this check off.");
    const float refreshRate = Xr().DisplayRefreshRate();
    // A rate of 0 means unknown, and dividing by it would give an infinite step.
    if (refreshRate == 0.0f) {
        world.SetFixedDeltaTime(kFallbackFixedStep);
        return;
    }
    // A paused game at start would otherwise ask for a fixed step of 0.
    const float scale = world.timeScale() > 0.0f ? world.timeScale() : 1.0f;
    // Gives one physics step per displayed frame: at 90 Hz and normal speed 1 / 90, about 0.0111
    // seconds. At half speed it is 0.0056 of game time, which still lasts one frame in real time.
    world.SetFixedDeltaTime(scale / refreshRate);
}

// ---------------------------------------------------------------- per-frame sampling

void InputBridge::UpdateInputs() {
    // Chooses one sampling path per frame. Sources without a path leave the fields at their last
    // values.
    switch (InputSource) {
        case XRInputSource::XRInput:
            UpdateXRInput();
            break;
        case XRInputSource::OVRInput:
            UpdateOVRInput();
            break;
        case XRInputSource::Pico:
            UpdatePicoInput();
            break;
        case XRInputSource::VantaInput:
            UpdateVantaInput();
            break;
        case XRInputSource::SteamVR:
        case XRInputSource::WebXR:
        case XRInputSource::None:
            break;
    }
    // Comes after sampling, so listeners read the new values.
    OnInputsUpdated.Invoke();
}

void InputBridge::UpdateDeviceActive() {
    bool userPresent = false;
    // The headset's own presence sensor is preferred; the device-active state stands in where it
    // reports none.
    if (GetHMD().TryGetFeatureValue(Usages::userPresence, userPresent))
        HMDActive = userPresent;
    else
        HMDActive = Xr().IsDeviceActive();
}

void InputBridge::UpdateOVRInput() {
    OnInputsUpdated.Invoke();
}

void InputBridge::UpdatePicoInput() {}

void InputBridge::UpdateSteamInput() {}

void InputBridge::UpdateXRInput() {
    // The controllers are looked up again each frame, so one that connects, drops out or is
    // replaced needs no further handling here.
    leftController = GetLeftController();
    rightController = GetRightController();
    // Controllers with both a touchpad and a stick report the pad as the primary axis and the
    // stick as the secondary one. On others the stick is primary. The stick's click follows the
    // same swap.
    if (SupportsBothTouchPadAndJoystick) {
        thumbstickAxisUsage = Usages::secondary2DAxis;
        touchpadAxisUsage = Usages::primary2DAxis;
        thumbstickClickUsage = Usages::secondary2DAxisClick;
    } else {
        thumbstickAxisUsage = Usages::primary2DAxis;
        touchpadAxisUsage = Usages::secondary2DAxis;
        thumbstickClickUsage = Usages::primary2DAxisClick;
    }
    // The readers below use the controllers and axis usages chosen above, so they must come after.
    ReadXRThumbsticks();
    ReadXRAxes();
    ReadXRGripsAndTriggers();
    ReadXRProximity();
    ReadXRButtons();
}

void InputBridge::ReadXRThumbsticks() {
    // The usage holds the pressed state; both edges are derived from the previous sample.
    SampleButton(leftController.GetFeatureValueOrZero(thumbstickClickUsage), LeftThumbstick,
                 LeftThumbstickDown, LeftThumbstickUp);
    SampleButton(rightController.GetFeatureValueOrZero(thumbstickClickUsage), RightThumbstick,
                 RightThumbstickDown, RightThumbstickUp);
}

engine::Vector2 InputBridge::ApplyDeadZone(engine::Vector2 axis) const {
    // The axes are cut separately and not rescaled. With a dead zone of 0.2 on both, (0.5, 0.1)
    // becomes (0.5, 0), and 0.21 passes as 0.21.
    if (std::abs(axis.x) < ThumbstickDeadzoneX) axis.x = 0.0f;
    if (std::abs(axis.y) < ThumbstickDeadzoneY) axis.y = 0.0f;
    return axis;
}

void InputBridge::ReadXRAxes() {
    LeftTouchPadAxis = ApplyDeadZone(leftController.GetFeatureValueOrZero(touchpadAxisUsage));
    LeftThumbstickAxis = ApplyDeadZone(leftController.GetFeatureValueOrZero(thumbstickAxisUsage));
    RightTouchPadAxis = ApplyDeadZone(rightController.GetFeatureValueOrZero(touchpadAxisUsage));
    RightThumbstickAxis = ApplyDeadZone(rightController.GetFeatureValueOrZero(thumbstickAxisUsage));
}

void InputBridge::ReadXRGripsAndTriggers() {
    auto analog = [](const InputDevice& device, engine::FeatureUsage<float> usage) {
        // Clamping before rounding keeps the result within 0 to 1 even when a device overshoots.
        return RoundToThousandths(engine::Clamp01(device.GetFeatureValueOrZero(usage)));
    };
    SampleGrip(analog(leftController, Usages::grip), LeftGrip, LeftGripDown);
    SampleGrip(analog(rightController, Usages::grip), RightGrip, RightGripDown);
    // Triggers also record a release edge; grips have fields for the press alone.
    SampleTrigger(analog(leftController, Usages::trigger), LeftTrigger, LeftTriggerDown, LeftTriggerUp);
    SampleTrigger(analog(rightController, Usages::trigger), RightTrigger, RightTriggerDown, RightTriggerUp);
}

bool InputBridge::ReadXRTriggerNear(const InputDevice& controller,
                                    const std::shared_ptr<engine::InputAction>& nearAction) const {
    // The touch sensor's reading decides first; the input action is asked when that shows nothing.
    if (engine::Clamp01(controller.GetFeatureValueOrZero(Usages::indexTouch)) > 0.0f) return true;
    return Pressed(nearAction);
}

// The thumb counts as near when it touches the thumb rest, either face button or the stick or pad,
// so one positive sensor is enough.
bool InputBridge::ReadXRThumbNear(const InputDevice& controller) {
    return engine::Clamp01(controller.GetFeatureValueOrZero(Usages::thumbTouch)) > 0.0f ||
           controller.GetFeatureValueOrZero(Usages::primaryTouch) ||
           controller.GetFeatureValueOrZero(Usages::secondaryTouch) ||
           controller.GetFeatureValueOrZero(Usages::primary2DAxisTouch);
}

void InputBridge::ReadXRProximity() {
    // The names differ just in the first letter: LeftTriggerNear is the sampled field,
    // leftTriggerNear the input action.
    LeftTriggerNear = ReadXRTriggerNear(leftController, leftTriggerNear);
    LeftThumbNear = ReadXRThumbNear(leftController);
    RightTriggerNear = ReadXRTriggerNear(rightController, rightTriggerNear);
    RightThumbNear = ReadXRThumbNear(rightController);
}

void InputBridge::ReadXRButtons() {
    // Primary and secondary mean A and B on the right controller but X and Y on the left.
    SampleButton(rightController.GetFeatureValueOrZero(Usages::primaryButton), AButton, AButtonDown,
                 AButtonUp);
    SampleButton(rightController.GetFeatureValueOrZero(Usages::secondaryButton), BButton, BButtonDown,
                 BButtonUp);
    SampleButton(leftController.GetFeatureValueOrZero(Usages::primaryButton), XButton, XButtonDown,
                 XButtonUp);
    SampleButton(leftController.GetFeatureValueOrZero(Usages::secondaryButton), YButton, YButtonDown,
                 YButtonUp);
    // The right menu button feeds Start and the left one Back; both record a press edge but no
    // release.
    SampleButton(rightController.GetFeatureValueOrZero(Usages::menuButton), StartButton, StartButtonDown);
    SampleButton(leftController.GetFeatureValueOrZero(Usages::menuButton), BackButton, BackButtonDown);
}

// Reads the actions made in CreateVantaInputActions and fills the same fields as the XR path, so
// callers needn't know which source is in use.
void InputBridge::UpdateVantaInput() {
    ReadVantaLeftHand();
    ReadVantaRightHand();
    ReadVantaButtons();
}

void InputBridge::ReadVantaLeftHand() {
    // Unlike the XR path, the value isn't clamped to the range 0 to 1.
    SampleGrip(ReadRounded(leftGrip), LeftGrip, LeftGripDown);
    SampleTrigger(ReadRounded(leftTrigger), LeftTrigger, LeftTriggerDown, LeftTriggerUp);
    LeftTriggerNear = Pressed(leftTriggerNear);
    // No dead zone is applied here, so small stick movements reach the caller.
    LeftThumbstickAxis = ReadAxis(leftThumbstick);
    // Despite its name the leftThumbstickDown action gives the held state; SampleButton turns it
    // into the separate press and release fields.
    SampleButton(Pressed(leftThumbstickDown), LeftThumbstick, LeftThumbstickDown, LeftThumbstickUp);
    LeftThumbNear = Pressed(leftThumbNear);
    LeftTouchPadAxis = ReadAxis(leftTouchpad);
}

void InputBridge::ReadVantaRightHand() {
    // Mirrors the left hand: the same steps with the right hand's actions and fields.
    SampleGrip(ReadRounded(rightGrip), RightGrip, RightGripDown);
    SampleTrigger(ReadRounded(rightTrigger), RightTrigger, RightTriggerDown, RightTriggerUp);
    RightTriggerNear = Pressed(rightTriggerNear);
    RightThumbstickAxis = ReadAxis(rightThumbstick);
    SampleButton(Pressed(rightThumbstickDown), RightThumbstick, RightThumbstickDown, RightThumbstickUp);
    RightThumbNear = Pressed(rightThumbNear);
    RightTouchPadAxis = ReadAxis(rightTouchpad);
}

void InputBridge::ReadVantaButtons() {
    // The action reading is reduced to pressed or not before edges are found, so a button gives
    // one down however long it is held.
    SampleButton(Pressed(aButton), AButton, AButtonDown, AButtonUp);
    SampleButton(Pressed(bButton), BButton, BButtonDown, BButtonUp);
    SampleButton(Pressed(xButton), XButton, XButtonDown, XButtonUp);
    SampleButton(Pressed(yButton), YButton, YButtonDown, YButtonUp);
    SampleButton(Pressed(startButton), StartButton, StartButtonDown);
    SampleButton(Pressed(backButton), BackButton, BackButtonDown);
}

// ---------------------------------------------------------------- device detection

void InputBridge::UpdateDeviceInfo() {
    // The flags are stored first because the controller type and the support fields below are
    // derived from them.
    isOculusDevice = GetIsOculusDevice();
    isOculusQuest = GetIsOculusQuest();
    isHTCDevice = GetIsHTCDevice();
    isPicoDevice = GetIsPicoDevice();
    isValveIndexController = GetIsValveIndexController();
    loadedSDK = GetLoadedSDK();

    SupportsIndexTouch = GetSupportsIndexTouch();
    SupportsThumbTouch = GetSupportsThumbTouch();
    // Decides in UpdateXRInput which axis counts as the stick, so it has to be refreshed when the
    // controller changes.
    SupportsBothTouchPadAndJoystick = isValveIndexController;

    ConnectedControllerType = GetControllerType();

    // Fires after the fields are filled, and just when a controller has a name. It can fire again
    // on each device notice, so listeners must cope with repeats.
    if (!Instance().GetControllerName().empty()) OnControllerFound.Invoke();
}

bool InputBridge::GetSupportsXRInput() {
    // The Vanta and Pico sources also count as XR here; just two sources are excluded.
    return InputSource != XRInputSource::WebXR && InputSource != XRInputSource::None;
}

bool InputBridge::GetIsOculusDevice() {
    // The manufacturer must match exactly, while the loaded device name is searched without regard
    // to case.
    return GetHMD().manufacturer() == "Oculus" || Contains(ToLower(Xr().LoadedDeviceName()), "oculus");
}

bool InputBridge::GetIsOculusQuest() {
    const std::string hmdName = GetHMD().name();
    if (EndsWith(hmdName, "(Oculus Quest)") || Contains(hmdName, "Oculus Quest")) return true;
    // Where the headset's name doesn't tell, an Oculus device running at exactly 72 Hz is taken
    // for a Quest.
    return GetIsOculusDevice() && Xr().DisplayRefreshRate() == 72.0f;
}

bool InputBridge::GetIsHTCDevice() {
    // Case counts in this prefix test, unlike the Oculus check.
    return GetHMD().manufacturer() == "HTC" || StartsWith(Xr().LoadedDeviceName(), "HTC");
}

bool InputBridge::GetIsPicoDevice() {
    // Choosing Pico as the input source is enough, whatever device is loaded.
    return InputSource == XRInputSource::Pico || StartsWith(Xr().LoadedDeviceName(), "Pico");
}

bool InputBridge::GetIsValveIndexController() {
    // Judged by the right controller alone; a missing one has an empty name and gives false.
    const std::string name = GetRightController().name();
    return !name.empty() && Contains(name, "Knuckles");
}

bool InputBridge::GetSupportsIndexTouch() {
    return true;
}

bool InputBridge::GetSupportsThumbTouch() {
    return true;
}

SDKProvider InputBridge::GetLoadedSDK() {
    // Lowered once so the prefixes can be written in lower case; a name such as "OpenVR Display"
    // gives OpenVR.
    const std::string loaded = ToLower(Xr().LoadedDeviceName());
    if (StartsWith(loaded, "oculus")) return SDKProvider::OculusSDK;
    if (StartsWith(loaded, "openvr")) return SDKProvider::OpenVR;
    return SDKProvider::Unknown;
}

ControllerType InputBridge::GetControllerType() {
    // The controller is tested before the headset makers because the two can be mixed: Knuckles
    // used with an HTC headset give Knuckles, not Wand. The flags must be current, so
    // UpdateDeviceInfo sets them first.
    if (isValveIndexController) return ControllerType::Knuckles;
    if (isOculusDevice) return ControllerType::OculusTouch;
    if (isHTCDevice) return ControllerType::Wand;
    return ControllerType::Unknown;
}

std::string InputBridge::GetControllerName() {
    std::string name = GetRightController().name();
    // The left controller stands in when the right has no name. An empty result means that neither
    // is known yet, which ControllerOffsetHelper uses as its signal to keep waiting.
    if (name.empty()) name = GetLeftController().name();
    return name;
}

// ---------------------------------------------------------------- tracking origin

void InputBridge::SetTrackingOriginMode(TrackingOriginModeFlags mode) {
    // Each call starts its own coroutine, so several requests may be pending at once.
    StartCoroutine(ChangeTrackingOriginRoutine(mode));
}

engine::Routine InputBridge::ChangeTrackingOriginRoutine(TrackingOriginModeFlags mode) {
    co_await engine::NextFrame();
    // Checked after the wait, so a request made in the same frame as another sees whether that one
    // has already succeeded.
    if (trackingOriginSet || mode == TrackingOriginModeFlags::Unknown) co_return;

    const std::string modeName = engine::TrackingOriginModeName(mode);
    std::vector<std::shared_ptr<engine::XRInputSubsystem>> subsystems;
    Xr().GetInputSubsystems(subsystems);
    // The flag stays false, so a later device notice or key press can try again.
    if (subsystems.empty()) {
        engine::Debug::LogWarning("No subsystems detected. Unable to set Tracking Origin to " + modeName);
        co_return;
    }

    for (const auto& subsystem : subsystems) {
        // The supported modes are bit flags, and the requested bits must all be present. The mask
        // keeps other supported modes from affecting the test.
        if ((subsystem->GetSupportedTrackingOriginModes() & mode) != mode) {
            engine::Debug::Log("No support for mode " + modeName);
            continue;
        }
        // A subsystem may still be starting up, so it gets a limited number of short waits. The
        // check comes before each wait, so one that already runs costs no delay.
        for (int waits = 0; !subsystem->running() && waits < kMaxSubsystemWaits; ++waits)
            co_await engine::WaitForSeconds(kSubsystemWait);
        // Still not running after the last wait: it is passed over, and the next subsystem gets
        // its turn.
        if (!subsystem->running()) continue;

        // One success is enough to end later requests, but the loop still goes on to set the
        // remaining subsystems.
        if (subsystem->TrySetTrackingOriginMode(mode))
            trackingOriginSet = true;
        else
            engine::Debug::LogWarning("Failed to set TrackingOriginMode to " + modeName);
    }
}

// ---------------------------------------------------------------- bindings and axes

bool InputBridge::GetControllerBindingValue(ControllerBinding binding) const {
    // Answers from the fields of the last sampling, without touching a device. The Down bindings
    // hold until the next sample, so a caller that asks once per frame sees a press once.
    switch (binding) {
        case ControllerBinding::None:
            return false;
        case ControllerBinding::AButton:
            return AButton;
        case ControllerBinding::AButtonDown:
            return AButtonDown;
        case ControllerBinding::BButton:
            return BButton;
        case ControllerBinding::BButtonDown:
            return BButtonDown;
        case ControllerBinding::XButton:
            return XButton;
        case ControllerBinding::XButtonDown:
            return XButtonDown;
        case ControllerBinding::YButton:
            return YButton;
        case ControllerBinding::YButtonDown:
            return YButtonDown;
        case ControllerBinding::LeftTrigger:
            // Triggers and grips are analog, so their held state is found by comparing with
            // DownThreshold; digital buttons return their field as it is.
            return LeftTrigger > DownThreshold;
        case ControllerBinding::LeftTriggerDown:
            return LeftTriggerDown;
        case ControllerBinding::LeftGrip:
            return LeftGrip > DownThreshold;
        case ControllerBinding::LeftGripDown:
            return LeftGripDown;
        case ControllerBinding::LeftThumbstick:
            return LeftThumbstick;
        case ControllerBinding::LeftThumbstickDown:
            return LeftThumbstickDown;
        case ControllerBinding::RightTrigger:
            return RightTrigger > DownThreshold;
        case ControllerBinding::RightTriggerDown:
            return RightTriggerDown;
        case ControllerBinding::RightGrip:
            return RightGrip > DownThreshold;
        case ControllerBinding::RightGripDown:
            return RightGripDown;
        case ControllerBinding::RightThumbstick:
            return RightThumbstick;
        case ControllerBinding::RightThumbstickDown:
            return RightThumbstickDown;
        case ControllerBinding::StartButton:
            return StartButton;
        case ControllerBinding::StartButtonDown:
            return StartButtonDown;
        case ControllerBinding::BackButton:
            return BackButton;
        case ControllerBinding::BackButtonDown:
            return BackButtonDown;
    }
    // Reached by a value outside the enumerators, such as a stored number cast to the type.
    return false;
}

// Returns the sampled axis; with XR input the dead zone has already been applied.
engine::Vector2 InputBridge::GetInputAxisValue(InputAxis axis) const {
    switch (axis) {
        case InputAxis::None:
            return engine::Vector2(0.0f);
        case InputAxis::LeftThumbStickAxis:
            return LeftThumbstickAxis;
        case InputAxis::LeftTouchPadAxis:
            return LeftTouchPadAxis;
        case InputAxis::RightThumbStickAxis:
            return RightThumbstickAxis;
        case InputAxis::RightTouchPadAxis:
            return RightTouchPadAxis;
    }
    return engine::Vector2(0.0f);
}

bool InputBridge::GetGrabbedControllerBinding(GrabbedControllerBinding binding, ControllerHand hand) const {
    // Without a definite side there is no button to choose.
    if (hand != ControllerHand::Left && hand != ControllerHand::Right) return false;
    const bool left = hand == ControllerHand::Left;
    switch (binding) {
        case GrabbedControllerBinding::None:
            return false;
        // Lets a held object ask for the same button in either hand: Button1 is X on the left and
        // A on the right, Button2 is Y or B.
        case GrabbedControllerBinding::Button1:
            return left ? XButton : AButton;
        case GrabbedControllerBinding::Button1Down:
            return left ? XButtonDown : AButtonDown;
        case GrabbedControllerBinding::Button2:
            return left ? YButton : BButton;
        case GrabbedControllerBinding::Button2Down:
            return left ? YButtonDown : BButtonDown;
        case GrabbedControllerBinding::Trigger:
            // The side is chosen first and the threshold applied to the result, so both hands
            // follow one rule.
            return (left ? LeftTrigger : RightTrigger) > DownThreshold;
        case GrabbedControllerBinding::TriggerDown:
            return left ? LeftTriggerDown : RightTriggerDown;
        case GrabbedControllerBinding::Grip:
            return (left ? LeftGrip : RightGrip) > DownThreshold;
        case GrabbedControllerBinding::GripDown:
            return left ? LeftGripDown : RightGripDown;
    }
    return false;
}

// ---------------------------------------------------------------- devices, poses and velocities

InputDevice InputBridge::GetHMD() const {
    // Looked up on each call and not cached, so a headset connected later is found.
    return Xr().FirstDeviceWithCharacteristics(C::HeadMounted);
}

InputDevice InputBridge::GetLeftController() const {
    return Xr().FirstDeviceWithCharacteristics(kLeftController);
}

InputDevice InputBridge::GetRightController() const {
    return Xr().FirstDeviceWithCharacteristics(kRightController);
}

std::string InputBridge::GetHMDName() const {
    return GetHMD().name();
}

engine::Vector3 InputBridge::GetHMDLocalPosition() const {
    // Asks the device at the time of the call, so the result can be newer than the sampled button
    // fields.
    return GetHMD().GetFeatureValueOrZero(Usages::devicePosition);
}

engine::Quaternion InputBridge::GetHMDLocalRotation() const {
    return GetHMD().GetFeatureValueOrZero(Usages::deviceRotation);
}

engine::Vector3 InputBridge::GetControllerLocalPosition(ControllerHand hand) const {
    // A hand that is neither left nor right gets a zero position and no device is asked.
    if (hand == ControllerHand::Left)
        return GetLeftController().GetFeatureValueOrZero(Usages::devicePosition);
    if (hand == ControllerHand::Right)
        return GetRightController().GetFeatureValueOrZero(Usages::devicePosition);
    return engine::Vector3(0.0f);
}

engine::Quaternion InputBridge::GetControllerLocalRotation(ControllerHand hand) const {
    // Follows the position query: the side picks the controller, and other hand values skip the
    // devices.
    if (hand == ControllerHand::Left)
        return GetLeftController().GetFeatureValueOrZero(Usages::deviceRotation);
    if (hand == ControllerHand::Right)
        return GetRightController().GetFeatureValueOrZero(Usages::deviceRotation);
    return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

engine::Vector3 InputBridge::GetControllerVelocity(ControllerHand hand) const {
    // Here anything but Left reads the right controller, whereas the position and rotation queries
    // return a fixed value for an undefined side.
    const InputDevice controller = hand == ControllerHand::Left ? GetLeftController() : GetRightController();
    return controller.GetFeatureValueOrZero(Usages::deviceVelocity);
}

engine::Vector3 InputBridge::GetControllerAngularVelocity(ControllerHand hand) const {
    // Picks the controller by the same rule as GetControllerVelocity, so the two readings belong
    // to one device.
    const InputDevice controller = hand == ControllerHand::Left ? GetLeftController() : GetRightController();
    return controller.GetFeatureValueOrZero(Usages::deviceAngularVelocity);
}

// ---------------------------------------------------------------- haptics

void InputBridge::VibrateController(float /*frequency*/, float amplitude, float duration,
                                    ControllerHand hand) {
    if (InputSource == XRInputSource::OVRInput) {
        StartCoroutine(VibrateForDuration(duration));
        return;
    }
    if (InputSource == XRInputSource::WebXR) return;

    // Asks by side alone, without the controller flags, so any tracked device on that side may
    // vibrate. A hand other than Right counts as Left.
    Xr().GetDevicesWithCharacteristics(hand == ControllerHand::Right ? C::Right : C::Left, *devices);
    for (const InputDevice& device : *devices) {
        engine::HapticCapabilities capabilities;
        // Devices that can't play an impulse are skipped; the rest receive it on channel 0.
        if (device.TryGetHapticCapabilities(capabilities) && capabilities.supportsImpulse)
            device.SendHapticImpulse(0, amplitude, duration);
    }
}

engine::Routine InputBridge::VibrateForDuration(float duration) {
    co_await engine::WaitForSeconds(duration);
}

// ---------------------------------------------------------------- actions

std::shared_ptr<engine::InputAction> InputBridge::CreateInputAction(const std::string& actionName,
                                                                    const std::string& bindingPath,
                                                                    bool isValue) {
    // Value suits analog readings and axes, Button the digital ones; isValue picks between them.
    auto action = gameObject().world().Service<engine::InputSystem>().CreateAction(
        actionName, isValue ? engine::InputActionType::Value : engine::InputActionType::Button, bindingPath);
    // Enabled here because an action gives no input until it is, and these are separate from the
    // optional actionSet.
    action->Enable();
    return action;
}

void InputBridge::CreateVantaInputActions() {
    // Names in braces refer to a control's usage and so fit different controller layouts; a name
    // without them, such as triggerTouched, is a specific control.
    leftGrip = CreateInputAction("leftGrip", "<XRController>{LeftHand}/{grip}", true);
    leftTrigger = CreateInputAction("leftTrigger", "<XRController>{LeftHand}/{trigger}", true);
    leftTriggerNear = CreateInputAction("leftTriggerNear", "<XRController>{LeftHand}/triggerTouched", true);
    rightGrip = CreateInputAction("rightGrip", "<XRController>{RightHand}/{grip}", true);
    rightTrigger = CreateInputAction("rightTrigger", "<XRController>{RightHand}/{trigger}", true);
    rightTriggerNear =
        CreateInputAction("rightTriggerNear", "<XRController>{RightHand}/triggerTouched", true);
    leftThumbstick = CreateInputAction("leftThumbstick", "<XRController>{LeftHand}/{primary2DAxis}", true);
    // Clicks are created as buttons, while the touch sensors are created as values; Pressed treats
    // both alike.
    leftThumbstickDown =
        CreateInputAction("leftThumbstickDown", "<XRController>{LeftHand}/{primary2DAxisClick}", false);
    leftThumbNear = CreateInputAction("leftThumbNear", "<XRController>{LeftHand}/thumbstickTouched", true);
    leftTouchpad = CreateInputAction("leftTouchpad", "<XRController>{LeftHand}/{secondary2DAxis}", true);
    leftTouchpadDown =
        CreateInputAction("leftTouchpadDown", "<XRController>{LeftHand}/{secondary2DAxisClick}", false);
    rightThumbstick = CreateInputAction("rightThumbstick", "<XRController>{RightHand}/{primary2DAxis}", true);
    rightThumbstickDown =
        CreateInputAction("rightThumbstickDown", "<XRController>{RightHand}/{primary2DAxisClick}", false);
    rightThumbNear = CreateInputAction("rightThumbNear", "<XRController>{RightHand}/thumbstickTouched", true);
    rightTouchpad = CreateInputAction("rightTouchpad", "<XRController>{RightHand}/{secondary2DAxis}", true);
    rightTouchpadDown =
        CreateInputAction("rightTouchpadDown", "<XRController>{RightHand}/{secondary2DAxisClick}", false);
    // Both hands use the same two usages, so the hand in the path is what tells A from X and B
    // from Y.
    aButton = CreateInputAction("aButton", "<XRController>{RightHand}/{primaryButton}", false);
    bButton = CreateInputAction("bButton", "<XRController>{RightHand}/{secondaryButton}", false);
    xButton = CreateInputAction("xButton", "<XRController>{LeftHand}/{primaryButton}", false);
    yButton = CreateInputAction("yButton", "<XRController>{LeftHand}/{secondaryButton}", false);
    startButton = CreateInputAction("startButton", "<XRController>{RightHand}/{menu}", false);
    backButton = CreateInputAction("backButton", "<XRController>{LeftHand}/{menu}", false);
}

void InputBridge::EnableActions() {
    // The set is optional; without one, the actions created in code still work.
    if (actionSet) actionSet->Enable();
}

void InputBridge::DisableActions() {
    // Affects the optional set alone; the actions created in code are not part of this call.
    if (actionSet) actionSet->Disable();
}

}  // namespace Torvik
