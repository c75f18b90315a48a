/*
 * Checks how the input bridge reacts to the devices and settings around it: headset and controller
 * detection, tracking origin, physics step length, shutdown and the rule of a single bridge. The
 * simulated XR layer is normally set up before the bridge is made, because detection runs when the
 * bridge wakes and afterwards on device notices, not every frame. Table tests build a fresh
 * BridgeScene for each case, while the fixture classes give each test one world to change step by
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/InputBridge.h"
#include "input/InputBridgeFixture.h"

namespace Torvik {
namespace {

using namespace testing_support;
using engine::LogType;
using engine::TrackingOriginModeFlags;
namespace Usages = engine::CommonUsages;

// ---------------------------------------------------------------- device detection

struct DetectionCase {
    const char* name;
    const char* hmdName;  // null: no headset
    const char* hmdManufacturer;
    const char* loadedDevice;
    float refreshRate;
    const char* rightControllerName;  // null: no right controller
    XRInputSource source;
    bool oculus, quest, htc, pico, index;
    // Decided apart from the device flags: a loaded device called "MetaOculus" sets the Oculus
    // flag but leaves the SDK Unknown.
    SDKProvider sdk;
    ControllerType controllers;
};

constexpr auto XR = XRInputSource::XRInput;
constexpr auto Unknown = SDKProvider::Unknown;
constexpr auto OculusSDK = SDKProvider::OculusSDK;
constexpr auto OpenVR = SDKProvider::OpenVR;

// Neighbouring rows differ in little, to show where a rule ends. "Oculus" as manufacturer counts
// but "oculus" does not, and "HTC Vive" counts but "htc vive" does not. An Oculus headset is also
// taken for a Quest at 72 Hz, while a Quest recognised by name alone does not set the Oculus flag.
const std::vector<DetectionCase> kDetectionCases = {
    {"no headset", nullptr, "", "", 90, nullptr, XR, false, false, false, false, false, Unknown,
     ControllerType::Unknown},
    {"Oculus manufacturer", "Rift", "Oculus", "", 90, "Touch", XR, true, false, false, false, false, Unknown,
     ControllerType::OculusTouch},
    {"manufacturer must match exactly", "Rift", "oculus", "", 90, nullptr, XR, false, false, false, false,
     false, Unknown, ControllerType::Unknown},
    {"Oculus at 72 Hz is a Quest", "Headset", "Oculus", "", 72, nullptr, XR, true, true, false, false, false,
     Unknown, ControllerType::OculusTouch},
    {"Quest by name suffix", "Headset (Oculus Quest)", "", "", 90, nullptr, XR, false, true, false, false,
     false, Unknown, ControllerType::Unknown},
    {"Quest by name", "Oculus Quest 2", "", "", 90, nullptr, XR, false, true, false, false, false, Unknown,
     ControllerType::Unknown},
    {"loaded Oculus device", "Headset", "", "OculusXRDisplay", 72, nullptr, XR, true, true, false, false,
     false, OculusSDK, ControllerType::OculusTouch},
    {"loaded device containing oculus", "Headset", "", "MetaOculus", 90, nullptr, XR, true, false, false,
     false, false, Unknown, ControllerType::OculusTouch},
    {"loaded OpenVR device", "Headset", "", "OpenVR Display", 90, nullptr, XR, false, false, false, false,
     false, OpenVR, ControllerType::Unknown},
    {"HTC manufacturer", "Vive", "HTC", "", 90, nullptr, XR, false, false, true, false, false, Unknown,
     ControllerType::Wand},
    {"loaded HTC device", "Vive", "", "HTC Vive", 90, nullptr, XR, false, false, true, false, false, Unknown,
     ControllerType::Wand},
    {"HTC prefix is case sensitive", "Vive", "", "htc vive", 90, nullptr, XR, false, false, false, false,
     false, Unknown, ControllerType::Unknown},
    {"loaded Pico device", "Neo", "", "PicoXR", 90, nullptr, XR, false, false, false, true, false, Unknown,
     ControllerType::Unknown},
    {"Pico source", "Neo", "", "", 90, nullptr, XRInputSource::Pico, false, false, false, true, false,
     Unknown, ControllerType::Unknown},
    {"Index controllers win over the headset", "Rift", "Oculus", "OpenVR", 90, "Knuckles EV3", XR, true,
     false, false, false, true, OpenVR, ControllerType::Knuckles},
    {"Knuckles on the left only is no Index", "Index", "", "", 90, "Wand", XR, false, false, false, false,
     false, Unknown, ControllerType::Unknown},
};

TEST(InputBridgeDetection, FlagsSdkAndControllerType) {
    for (const auto& c : kDetectionCases) {
        SCOPED_TRACE(c.name);
        BridgeScene scene;
        // A null name means that no device is added, which is not the same as a device with an
        // empty name.
        if (c.hmdName) scene.AddHmd(c.hmdName, c.hmdManufacturer);
        if (c.rightControllerName) scene.AddController(kRightHand, c.rightControllerName);
        // Present in every case, so any row without the Index flag also proves that a Knuckles
        // controller on the left does not count.
        scene.AddController(kLeftHand, "Knuckles Left");
        scene.xr.SetLoadedDeviceName(c.loadedDevice);
        scene.xr.SetDisplayRefreshRate(c.refreshRate);
        // Created last, since the bridge reads devices, loaded device name and refresh rate as it
        // wakes.
        auto& b = scene.MakeBridge(c.source);
        EXPECT_EQ(b.IsOculusDevice(), c.oculus);
        EXPECT_EQ(b.IsOculusQuest(), c.quest);
        EXPECT_EQ(b.IsHTCDevice(), c.htc);
        EXPECT_EQ(b.IsPicoDevice(), c.pico);
        EXPECT_EQ(b.IsValveIndexController(), c.index);
        EXPECT_EQ(b.SupportsBothTouchPadAndJoystick, c.index);
        EXPECT_EQ(b.LoadedSDK(), c.sdk);
        EXPECT_EQ(b.ConnectedControllerType, c.controllers);
        EXPECT_TRUE(b.SupportsIndexTouch);
        EXPECT_TRUE(b.SupportsThumbTouch);
    }
}

// An event is raised once when at least one controller has a name. Connected controllers with
// empty names count as not found.
TEST(InputBridgeDetection, ControllerFoundOnlyWithAName) {
    struct Case {
        const char* name;
        const char* left;  // null: not connected
        const char* right;
        int raised;
    };
    const std::vector<Case> cases = {{"no controllers", nullptr, nullptr, 0},
                                     {"unnamed controllers", "", "", 0},
                                     {"named left only", "Left", "", 1},
                                     {"named right", nullptr, "Right", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BridgeScene scene;
        int raised = 0;
        // Added before the bridge exists, because the controllers are already connected and the
        // event is raised while the bridge starts.
        InputBridge::OnControllerFound.AddListener([&] { ++raised; });
        if (c.left) scene.AddController(kLeftHand, c.left);
        if (c.right) scene.AddController(kRightHand, c.right);
        auto& b = scene.MakeBridge();
        EXPECT_EQ(raised, c.raised);
        // The right controller's name comes first, then the left one's, then an empty string. In
        // "named left only" the right controller is connected but unnamed, so "Left" is expected.
        EXPECT_EQ(b.GetControllerName(), c.right && *c.right ? c.right : (c.left ? c.left : ""));
    }
}

class InputBridgeDevices : public BridgeWorld {};

// No frame is stepped between a change and its check: the bridge has to detect again within the
// notice itself.
TEST_F(InputBridgeDevices, DeviceNoticesRedetect) {
    auto& bridge = MakeBridge();
    EXPECT_FALSE(bridge.IsOculusDevice());
    int found = 0;
    InputBridge::OnControllerFound.AddListener([&] { ++found; });

    auto hmd = AddHmd("Rift", "Oculus");
    EXPECT_TRUE(bridge.IsOculusDevice());
    EXPECT_EQ(bridge.ConnectedControllerType, ControllerType::OculusTouch);

    auto right = AddController(kRightHand, "Knuckles Right");
    EXPECT_EQ(bridge.ConnectedControllerType, ControllerType::Knuckles);
    EXPECT_EQ(found, 1);

    right->SetName("Touch Right");  // a configuration change
    EXPECT_FALSE(bridge.IsValveIndexController());
    xr.DisconnectDevice(*right);
    // With the Knuckles controller gone, the type falls back to what the Oculus headset implies.
    EXPECT_EQ(bridge.ConnectedControllerType, ControllerType::OculusTouch);
    // Counts the rename and the disconnect together. The disconnect leaves no named controller,
    // which raises nothing, so the second event belongs to the rename.
    EXPECT_EQ(found, 2);
}

TEST_F(InputBridgeDevices, FlagsKeepTheirValuesBetweenNotices) {
    AddHmd("Rift", "Oculus");
    auto& bridge = MakeBridge();
    // Changing the loaded device sends no notice, so LoadedSDK keeps the value found at wake while
    // GetLoadedSDK looks again.
    xr.SetLoadedDeviceName("OpenVR");
    Step(2);
    EXPECT_EQ(bridge.LoadedSDK(), SDKProvider::Unknown);
    EXPECT_EQ(bridge.GetLoadedSDK(), SDKProvider::OpenVR);  // evaluates afresh
}

TEST_F(InputBridgeDevices, NoticesStopWhenSwitchedOff) {
    auto& bridge = MakeBridge();
    bridge.SetEnabled(false);
    // This notice is missed while the bridge is off. The controller's notice after switching on
    // runs the whole detection again, so the headset is recognised then as well.
    AddHmd("Rift", "Oculus");
    EXPECT_FALSE(bridge.IsOculusDevice());
    bridge.SetEnabled(true);
    AddController(kRightHand, "Knuckles Right");
    EXPECT_TRUE(bridge.IsOculusDevice());
    EXPECT_TRUE(bridge.IsValveIndexController());
}

// For these sources nothing is detected at wake, although headset and presence are there
// beforehand. A later notice still triggers detection and a tracking origin request, whereas
// HMDActive stays false throughout.
TEST(InputBridgeWithoutXR, SkipsWakeDetectionAndStartOriginButFollowsNotices) {
    for (auto source : {XRInputSource::WebXR, XRInputSource::None}) {
        SCOPED_TRACE(static_cast<int>(source));
        BridgeScene scene;
        auto subsystem = scene.xr.AddInputSubsystem();
        auto hmd = scene.AddHmd("Rift", "Oculus");
        hmd->SetFeatureValue(Usages::userPresence, true);
        scene.xr.SetDeviceActive(true);
        auto& b = scene.MakeBridge(source);
        scene.Step(3);
        EXPECT_FALSE(b.IsOculusDevice());
        EXPECT_TRUE(subsystem->trySetRequests().empty());
        EXPECT_FALSE(b.HMDActive);  // never refreshed

        scene.AddController(kRightHand, "Touch");
        // The origin request waits one frame after the notice, hence two steps.
        scene.Step(2);
        EXPECT_TRUE(b.IsOculusDevice());
        EXPECT_EQ(subsystem->trySetRequests().size(), 1u);
        EXPECT_FALSE(b.HMDActive);
    }
}

// The presence feature wins whenever the headset reports it, in both directions: false beats a set
// device flag, and true beats a cleared one.
TEST_F(InputBridgeDevices, HMDActiveFromUserPresenceElseTheDeviceFlag) {
    auto hmd = AddHmd();
    auto& bridge = MakeBridge();
    xr.SetDeviceActive(true);
    Step();
    EXPECT_TRUE(bridge.HMDActive);  // no presence feature: the layer's flag
    hmd->SetFeatureValue(Usages::userPresence, false);
    Step();
    EXPECT_FALSE(bridge.HMDActive);
    hmd->SetFeatureValue(Usages::userPresence, true);
    xr.SetDeviceActive(false);
    Step();
    EXPECT_TRUE(bridge.HMDActive);
}

// ---------------------------------------------------------------- tracking origin

class InputBridgeTrackingOrigin : public BridgeWorld {};

// After a success the request counts as settled, so neither a new device notice nor the R key
// repeats it.
TEST_F(InputBridgeTrackingOrigin, SetAfterOneFrameOnce) {
    auto first = xr.AddInputSubsystem();
    auto second = xr.AddInputSubsystem();
    auto& bridge = MakeBridge();
    Step();
    EXPECT_TRUE(first->trySetRequests().empty());  // waits one frame
    Step();
    EXPECT_EQ(first->GetTrackingOriginMode(), TrackingOriginModeFlags::Floor);
    EXPECT_EQ(second->trySetRequests().size(), 1u);  // every subsystem is tried, also after a success
    // The flag is not part of the bridge's public interface, so it is read through the test peer.
    EXPECT_TRUE(InputBridgeTestPeer::TrackingOriginSet(bridge));

    AddController(kLeftHand);  // a notice asks again
    PressKey(engine::KeyCode::R);
    Step(3);
    EXPECT_EQ(first->trySetRequests().size(), 1u);
    EXPECT_EQ(second->trySetRequests().size(), 1u);
}

// The warning names the mode that was asked for, so Device is chosen here instead of the Floor
// expected in the other tests.
TEST_F(InputBridgeTrackingOrigin, NoSubsystemsWarns) {
    MakeBridge(XRInputSource::XRInput,
               [](InputBridge& b) { b.TrackingOrigin = TrackingOriginModeFlags::Device; });
    Step(2);
    EXPECT_TRUE(world.log().Contains(LogType::Warning,
                                     "No subsystems detected. Unable to set Tracking Origin to Device"));
}

TEST_F(InputBridgeTrackingOrigin, NoModeDoesNothing) {
    // A working subsystem is present, so the lack of a request can only come from the mode being
    // Unknown.
    auto subsystem = xr.AddInputSubsystem();
    MakeBridge(XRInputSource::XRInput,
               [](InputBridge& b) { b.TrackingOrigin = TrackingOriginModeFlags::Unknown; });
    Step(3);
    EXPECT_TRUE(subsystem->trySetRequests().empty());
    EXPECT_FALSE(world.log().Contains("Unable to set Tracking Origin"));
}

// The subsystem without Floor support comes first, which shows that the loop goes on to the next
// one. Support is checked before asking, so the first receives no request at all.
TEST_F(InputBridgeTrackingOrigin, UnsupportedModeIsLoggedAndSkipped) {
    auto deviceOnly = xr.AddInputSubsystem(TrackingOriginModeFlags::Device);
    auto floor = xr.AddInputSubsystem(TrackingOriginModeFlags::Floor);
    MakeBridge();
    Step(2);
    EXPECT_TRUE(world.log().Contains(LogType::Log, "No support for mode Floor"));
    EXPECT_TRUE(deviceOnly->trySetRequests().empty());
    EXPECT_EQ(floor->GetTrackingOriginMode(), TrackingOriginModeFlags::Floor);
}

TEST_F(InputBridgeTrackingOrigin, FailureWarnsAndTheRKeyRetries) {
    auto subsystem = xr.AddInputSubsystem();
    subsystem->SetTrySetResult(false);
    MakeBridge();
    Step(2);
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "Failed to set TrackingOriginMode to Floor"));
    // One request after the failure: the bridge does not repeat it by itself in these frames.
    EXPECT_EQ(subsystem->trySetRequests().size(), 1u);

    subsystem->SetTrySetResult(true);
    PressKey(engine::KeyCode::R);
    Step();
    EXPECT_EQ(subsystem->trySetRequests().size(), 2u);
    EXPECT_EQ(subsystem->GetTrackingOriginMode(), TrackingOriginModeFlags::Floor);

    // The retry has succeeded, so a further press must leave the count at two.
    PressKey(engine::KeyCode::R);
    Step(2);
    EXPECT_EQ(subsystem->trySetRequests().size(), 2u);
}

TEST(InputBridgeTrackingOriginWait, UpTo50WaitsForAStoppedSubsystem) {
    struct Case {
        float startAfter;  // seconds of game time; negative: never
        bool applied;
    };
    // 50 waits of 0.1 s each, begun one frame after start.
    for (const Case& c : {Case{0.5f, true}, Case{4.5f, true}, Case{5.6f, false}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.startAfter);
        BridgeScene scene;
        // The second argument creates the subsystem stopped; it supports Floor, so only its not
        // running holds the request back.
        auto subsystem = scene.xr.AddInputSubsystem(TrackingOriginModeFlags::Floor, false);
        scene.MakeBridge();
        // Runs to 7 s, well past the end of the waits, so a late request would be seen.
        while (scene.world.time() < 7.0f) {
            if (c.startAfter >= 0 && scene.world.time() >= c.startAfter) subsystem->Start();
            scene.world.Step(0.05f);
        }
        EXPECT_EQ(subsystem->GetTrackingOriginMode() == TrackingOriginModeFlags::Floor, c.applied);
        EXPECT_EQ(subsystem->trySetRequests().size(), c.applied ? 1u : 0u);
        // Giving up on a stopped subsystem is not reported as a failed request.
        EXPECT_FALSE(scene.world.log().Contains(LogType::Warning, "TrackingOriginMode"));
    }
}

// ---------------------------------------------------------------- fixed time step

TEST(InputBridgeFixedStep, FollowsTheRefreshRate) {
    struct Case {
        const char* name;
        float fixedStep;
        float refreshRate;
        float timeScale;
        bool check;
        float expected;
        bool warns;
    };
    // A step of 0.019 or more is replaced by time scale / refresh rate, so 72 Hz at half speed
    // gives 0.5 / 72, about 0.00694 s. Without a reported rate, 1/72 = 0.0138889 is used. A time
    // scale of 0 is treated as 1, since multiplying by it would give a step of zero. A shorter
    // step such as 0.0185 counts as chosen by hand and is kept.
    const std::vector<Case> cases = {
        {"default step at 72 Hz", 0.02f, 72.0f, 1.0f, true, 1.0f / 72.0f, true},
        {"default step at 90 Hz", 0.02f, 90.0f, 1.0f, true, 1.0f / 90.0f, true},
        {"no refresh rate reported", 0.02f, 0.0f, 1.0f, true, 0.0138889f, true},
        {"paused at start", 0.02f, 72.0f, 0.0f, true, 1.0f / 72.0f, true},
        {"paused, no refresh rate", 0.02f, 0.0f, 0.0f, true, 0.0138889f, true},
        {"slowed time scales the step", 0.02f, 72.0f, 0.5f, true, 0.5f / 72.0f, true},
        {"a longer step is replaced too", 0.05f, 72.0f, 1.0f, true, 1.0f / 72.0f, true},
        {"exactly 0.019 is replaced", 0.019f, 72.0f, 1.0f, true, 1.0f / 72.0f, true},
        {"set by hand", 0.0185f, 72.0f, 1.0f, true, 0.0185f, false},
        {"check switched off", 0.02f, 72.0f, 1.0f, false, 0.02f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BridgeScene scene;
        // World settings come before the bridge, which compares and replaces the step at its
        // start.
        scene.world.SetFixedDeltaTime(c.fixedStep);
        scene.world.SetTimeScale(c.timeScale);
        scene.xr.SetDisplayRefreshRate(c.refreshRate);
        scene.MakeBridge(XRInputSource::XRInput, [&](InputBridge& b) { b.CheckFixedDeltaTime = c.check; });
        scene.Step();
        EXPECT_FLOAT_EQ(scene.world.fixedDeltaTime(), c.expected);
        EXPECT_EQ(scene.world.log().Contains(LogType::Warning, "engine default of 0.02 s"), c.warns);
        EXPECT_FALSE(scene.world.log().Contains(LogType::Warning, "refused"));
    }
}

TEST(InputBridgeFixedStep, WarningSaysWhyAndHowToTurnItOff) {
    BridgeScene scene;
    scene.MakeBridge();
    scene.Step();
    const auto& log = scene.world.log();
    // The warning appears once; the checks below look for its reason and for the ways to deal with
    // it.
    EXPECT_EQ(log.Count("engine default of 0.02 s"), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "jitter in a headset"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "device refresh rate"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "by hand"));
}

// ---------------------------------------------------------------- quit

TEST(InputBridgeQuit, ShutsTheActiveLoaderDown) {
    struct Case {
        XRInputSource source;
        bool loaderActive;
        int calls;
    };
    // Shutdown needs both an active loader and a source that runs through it: WebXR leaves even an
    // active loader alone, while VantaInput is handled like XRInput.
    for (const auto& c : {Case{XRInputSource::XRInput, true, 1}, Case{XRInputSource::XRInput, false, 0},
                          Case{XRInputSource::WebXR, true, 0}, Case{XRInputSource::VantaInput, true, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.source));
        BridgeScene scene;
        auto subsystem = scene.xr.AddInputSubsystem();
        scene.xr.Loader().SetActive(c.loaderActive);
        scene.MakeBridge(c.source);
        scene.Step();
        scene.world.Quit();
        EXPECT_EQ(scene.xr.Loader().stopSubsystemsCalls(), c.calls);
        EXPECT_EQ(scene.xr.Loader().deinitializeCalls(), c.calls);
        // The subsystem stops exactly when the loader was shut down, which confirms that the calls
        // had their effect.
        EXPECT_EQ(subsystem->running(), c.calls == 0);
    }
}

// ---------------------------------------------------------------- registration

class InputBridgeInstance : public BridgeWorld {};

// The duplicate gives way by removing its own component, and the removal is complete after a
// frame. Its game object stays, because it may carry other components.
TEST_F(InputBridgeInstance, SecondBridgeRemovesItselfOnly) {
    auto& first = MakeBridge();
    auto& secondObject = world.CreateGameObject("Second");
    secondObject.AddComponent<InputBridge>();
    Step();
    EXPECT_EQ(&InputBridge::Instance(), &first);
    EXPECT_EQ(secondObject.GetComponent<InputBridge>(), nullptr);
    EXPECT_EQ(world.Find("Second"), &secondObject);
    EXPECT_EQ(world.FindObjectsOfType<InputBridge>().size(), 1u);
}

TEST_F(InputBridgeInstance, DuplicateNeitherSubscribesNorCreatesActions) {
    MakeBridge();
    auto& input = world.Service<engine::InputSystem>();
    // Taken after the first bridge has created its actions, so any increase would come from the
    // duplicate.
    const auto actions = input.actionCount();
    int raised = 0;
    InputBridge::OnInputsUpdated.AddListener([&] { ++raised; });
    world.CreateGameObject("Second").AddComponent<InputBridge>();
    EXPECT_EQ(input.actionCount(), actions);
    Step();
    // Two active bridges would raise this event twice in one frame.
    EXPECT_EQ(raised, 1);
}

// Existing only looks and returns null, whereas Instance creates a bridge when none is found. The
// second call to Instance must return the same object, so the world still holds one.
TEST_F(InputBridgeInstance, CreatesABridgeWhenTheSceneHasNone) {
    EXPECT_EQ(InputBridge::Existing(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0);
    InputBridge& created = InputBridge::Instance();
    EXPECT_EQ(created.gameObject().name(), "InputBridge");
    EXPECT_EQ(InputBridge::Existing(), &created);
    EXPECT_EQ(&InputBridge::Instance(), &created);
    EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(InputBridgeInstance, FindsAnUnregisteredBridgeBeforeItWakes) {
    InputBridge* placed = nullptr;
    InputBridge* seen = nullptr;
    // Components added inside Build do not wake until the block ends, so the bridge is in the
    // scene but has not registered itself when Instance is called.
    world.Build([&] {
        placed = &world.CreateGameObject("Placed").AddComponent<InputBridge>();
        seen = &InputBridge::Instance();  // another component's wake asks first
    });
    EXPECT_EQ(seen, placed);
    Step();
    // Being found early must not make the bridge take itself for a duplicate when it wakes.
    EXPECT_EQ(world.Find("Placed")->GetComponent<InputBridge>(), placed);
    EXPECT_EQ(InputBridge::Existing(), placed);
}

TEST_F(InputBridgeInstance, ExistingIsEmptyOnceTheBridgeIsGone) {
    auto& bridge = MakeBridge();
    EXPECT_EQ(InputBridge::Existing(), &bridge);
    engine::Destroy(&bridge);
    // Destruction takes effect with the frame. The check afterwards uses Existing, because
    // Instance would create a new bridge.
    Step();
    EXPECT_EQ(InputBridge::Existing(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<InputBridge>(), nullptr);
}

}  // namespace
}  // namespace Torvik
