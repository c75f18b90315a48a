/*
 * Exercises the device layer that stands between XR hardware and the game: devices and the handles
 * that read them, lookup by flags or node, haptic pulses, connection notices, input subsystems,
 * the loader and display state. Tests add scripted XRDevice objects to an XRDevices layer, change
 * them directly, and then look at them through InputDevice handles as a consumer would. A handle
 * reads real values only while its device is connected to a living layer, which is why many checks
 * change the connection first and query afterwards.
 */
#include "engine/xr/XRDevices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace engine {
namespace {

using C = InputDeviceCharacteristics;

class XRDevicesTest : public ::testing::Test {
protected:
    // Debug gets raw pointers to the fixture's members, so TearDown must take them back before
    // those members are destroyed.
    void SetUp() override { Debug::SetLogBook(&log, &logFrame); }
    void TearDown() override { Debug::SetLogBook(nullptr, nullptr); }

    std::shared_ptr<XRDevice> Add(const std::string& name, C characteristics, bool connect = true) {
        // With connect false the device is registered but stays offline, so lookups leave it out
        // and no connect notice is sent.
        return xr.AddDevice({.name = name, .characteristics = characteristics}, connect);
    }

    static std::vector<std::string> Names(const std::vector<InputDevice>& list) {
        std::vector<std::string> names;
        for (const auto& d : list)
            names.push_back(d.name());
        return names;
    }

    // Declared ahead of the layer, so the log and its frame counter are still alive while the
    // layer is destroyed.
    LogBook log;
    int logFrame = 0;
    XRDevices xr;
};

TEST_F(XRDevicesTest, FeatureReadsReportPresenceAndGiveZeroWhenAbsent) {
    auto device = Add("Controller", C::Controller | C::Left);
    device->SetFeatureValue(CommonUsages::trigger, 0.75f);
    device->SetFeatureValue(CommonUsages::primaryButton, true);
    device->SetFeatureValue(CommonUsages::primary2DAxis, glm::vec2(0.5f, -0.25f));
    device->SetFeatureValue(CommonUsages::devicePosition, glm::vec3(1, 2, 3));
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    device->SetFeatureValue(CommonUsages::deviceRotation, turned);
    // The handle refers to the device and holds no snapshot: the feature removed at the end of
    // this test disappears from this same handle.
    InputDevice handle(device);

    float trigger = -1;
    EXPECT_TRUE(handle.TryGetFeatureValue(CommonUsages::trigger, trigger));
    EXPECT_FLOAT_EQ(trigger, 0.75f);
    bool button = false;
    EXPECT_TRUE(handle.TryGetFeatureValue(CommonUsages::primaryButton, button));
    EXPECT_TRUE(button);
    EXPECT_EQ(handle.GetFeatureValueOrZero(CommonUsages::primary2DAxis), glm::vec2(0.5f, -0.25f));
    EXPECT_EQ(handle.GetFeatureValueOrZero(CommonUsages::devicePosition), glm::vec3(1, 2, 3));
    EXPECT_EQ(handle.GetFeatureValueOrZero(CommonUsages::deviceRotation), turned);

    float grip = -1;
    // A failed read also overwrites the output with zero. Starting from -1 proves the write, since
    // an untouched variable would still be -1.
    EXPECT_FALSE(handle.TryGetFeatureValue(CommonUsages::grip, grip));
    EXPECT_EQ(grip, 0.0f);
    // Same name, other type: not the feature the caller asked for.
    bool triggerAsBool = true;
    EXPECT_FALSE(handle.TryGetFeatureValue(FeatureUsage<bool>{"trigger"}, triggerAsBool));
    EXPECT_FALSE(triggerAsBool);

    device->RemoveFeature(CommonUsages::trigger.name);
    EXPECT_FALSE(handle.TryGetFeatureValue(CommonUsages::trigger, trigger));
}

// Covers three ways to be invalid: a handle never given a device, a disconnected device, and a
// removed device. The test holds shared pointers to the last two, so their handles are invalid
// although the objects still exist.
TEST_F(XRDevicesTest, InvalidHandlesReadFalseAndZero) {
    auto disconnected = Add("Gone", C::Controller | C::Right);
    disconnected->SetFeatureValue(CommonUsages::grip, 0.9f);
    disconnected->SetFeatureValue(CommonUsages::deviceVelocity, glm::vec3(1, 1, 1));
    // Haptics are supported here, so the refused impulse below is due to the lost connection and
    // not to a missing capability.
    disconnected->SetHapticCapabilities(HapticCapabilities{1, true});
    xr.DisconnectDevice(*disconnected);
    auto removed = Add("Removed", C::Controller | C::Left);
    removed->SetFeatureValue(CommonUsages::grip, 0.9f);
    xr.RemoveDevice(*removed);

    for (const InputDevice& handle : {InputDevice(), InputDevice(disconnected), InputDevice(removed)}) {
        EXPECT_FALSE(handle.isValid());
        EXPECT_EQ(handle.name(), "");
        EXPECT_EQ(handle.characteristics(), C::None);
        float grip = -1;
        EXPECT_FALSE(handle.TryGetFeatureValue(CommonUsages::grip, grip));
        EXPECT_EQ(grip, 0.0f);
        EXPECT_EQ(handle.GetFeatureValueOrZero(CommonUsages::deviceVelocity), glm::vec3(0));
        // For a rotation, zero means the identity quaternion, not four zero components.
        EXPECT_EQ(handle.GetFeatureValueOrZero(CommonUsages::deviceRotation), glm::quat(1, 0, 0, 0));
        // Starts out claiming support, so the check below proves that a failed query resets the
        // caller's struct.
        HapticCapabilities caps{5, true};
        EXPECT_FALSE(handle.TryGetHapticCapabilities(caps));
        EXPECT_FALSE(caps.supportsImpulse);
        EXPECT_FALSE(handle.SendHapticImpulse(0, 0.5f, 0.1f));
    }
    EXPECT_TRUE(xr.HapticImpulses().empty());
    // Id 0 belongs to the empty handle; real devices start at 1, as the notices test shows with
    // Ctrl#1.
    EXPECT_EQ(InputDevice().id(), 0u);

    // Disconnecting is reversible: the same device object reads as valid again once it is
    // reconnected.
    xr.ConnectDevice(*disconnected);
    EXPECT_TRUE(InputDevice(disconnected).isValid());
}

// Does without the fixture because the layer has to be destroyed in the middle of the test.
TEST(XRDevicesLifetime, HandlesOutlivingTheLayerAreInvalid) {
    std::shared_ptr<XRDevice> kept;
    InputDevice handle;
    {
        XRDevices xr;
        // Holding the device past the inner scope shows that validity depends on the layer too,
        // not just on the device object being alive.
        kept = xr.AddDevice(
            {.name = "HMD", .characteristics = C::HeadMounted, .haptics = HapticCapabilities{1, true}});
        handle = InputDevice(kept);
        EXPECT_TRUE(handle.isValid());
    }
    EXPECT_FALSE(handle.isValid());
    EXPECT_FALSE(handle.SendHapticImpulse(0, 1, 1));
    // Calling the device directly must fail as well, so it may not reach for the layer it was
    // added to once that is gone.
    EXPECT_FALSE(kept->SendHapticImpulse(0, 1, 1));
}

TEST_F(XRDevicesTest, DevicesMatchAllFlagsInConnectionOrder) {
    auto hmd = Add("HMD", C::HeadMounted | C::TrackedDevice);
    auto right = Add("Right", C::Controller | C::HeldInHand | C::Right | C::TrackedDevice);
    auto left = Add("Left", C::Controller | C::HeldInHand | C::Left | C::TrackedDevice);
    Add("Tracker", C::TrackedDevice);
    Add("LeftHandTracking", C::HandTracking | C::HeldInHand | C::Left);
    Add("Offline", C::Controller | C::HeldInHand | C::Left, /*connect=*/false);

    // A device matches when it has all the requested flags; extra ones do no harm. For Left,
    // Controller and HeldInHand together, "Left" matches, "LeftHandTracking" lacks Controller, and
    // "Offline" has all three but is not connected. None asks for nothing, so it returns all
    // connected devices.
    struct Case {
        C flags;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {C::None, {"HMD", "Right", "Left", "Tracker", "LeftHandTracking"}},
        {C::TrackedDevice, {"HMD", "Right", "Left", "Tracker"}},
        {C::Left, {"Left", "LeftHandTracking"}},
        {C::Left | C::Controller | C::HeldInHand, {"Left"}},
        {C::HeldInHand, {"Right", "Left", "LeftHandTracking"}},
        {C::HeadMounted | C::Controller, {}},
        {C::EyeTracking, {}},
    };
    // The one vector is reused for all cases, so leftovers from an earlier case would show up in
    // the next.
    std::vector<InputDevice> out{InputDevice(hmd)};  // stale content must be cleared
    for (const auto& c : cases) {
        xr.GetDevicesWithCharacteristics(c.flags, out);
        EXPECT_EQ(Names(out), c.expected) << static_cast<unsigned>(c.flags);
    }

    // Connecting again puts a device behind the others.
    xr.DisconnectDevice(*right);
    // The order is now HMD, Left, Tracker, LeftHandTracking, Right; filtering by HeldInHand keeps
    // the second, fourth and fifth.
    xr.ConnectDevice(*right);
    xr.GetDevicesWithCharacteristics(C::HeldInHand, out);
    EXPECT_EQ(Names(out), (std::vector<std::string>{"Left", "LeftHandTracking", "Right"}));
}

TEST_F(XRDevicesTest, DevicesAtNodes) {
    // A node without a matching device gives an invalid handle rather than an error, so callers
    // have to check isValid.
    EXPECT_FALSE(xr.GetDeviceAtXRNode(XRNode::LeftHand).isValid());
    auto hmd = Add("HMD", C::HeadMounted);
    auto left = Add("Left", C::Controller | C::HeldInHand | C::Left);
    auto right = Add("Right", C::Controller | C::HeldInHand | C::Right);
    EXPECT_EQ(xr.GetDeviceAtXRNode(XRNode::Head), InputDevice(hmd));
    // Head and CenterEye are both answered by the head-mounted device.
    EXPECT_EQ(xr.GetDeviceAtXRNode(XRNode::CenterEye), InputDevice(hmd));
    EXPECT_EQ(xr.GetDeviceAtXRNode(XRNode::LeftHand), InputDevice(left));
    EXPECT_EQ(xr.GetDeviceAtXRNode(XRNode::RightHand), InputDevice(right));
    EXPECT_FALSE(xr.GetDeviceAtXRNode(XRNode::TrackingReference).isValid());
}

TEST_F(XRDevicesTest, HapticImpulsesAreRecordedOnlyWhenSupported) {
    auto left = xr.AddDevice(
        {.name = "Left", .characteristics = C::Controller | C::Left, .haptics = HapticCapabilities{1, true}});
    // This device reports haptics but cannot pulse, while the next one reports no haptics. Both
    // refuse impulses, but they differ when asked for their capabilities.
    auto noImpulse = xr.AddDevice({.name = "NoImpulse", .haptics = HapticCapabilities{1, false}});
    auto noReport = Add("NoReport", C::Controller);

    // Impulses are stamped with the layer's frame count, so two frame starts make the recorded
    // frame 2.
    xr.OnFrameBegin();
    xr.OnFrameBegin();
    EXPECT_TRUE(InputDevice(left).SendHapticImpulse(0, 0.3f, 0.1f));
    EXPECT_TRUE(InputDevice(left).SendHapticImpulse(0, 1.0f, 0.5f));   // overlapping pulses both go out
    EXPECT_FALSE(InputDevice(left).SendHapticImpulse(1, 0.3f, 0.1f));  // no such channel
    EXPECT_FALSE(InputDevice(noImpulse).SendHapticImpulse(0, 0.3f, 0.1f));
    EXPECT_FALSE(InputDevice(noReport).SendHapticImpulse(0, 0.3f, 0.1f));

    HapticCapabilities caps;
    EXPECT_TRUE(InputDevice(noImpulse).TryGetHapticCapabilities(caps));
    EXPECT_FALSE(caps.supportsImpulse);
    EXPECT_FALSE(InputDevice(noReport).TryGetHapticCapabilities(caps));

    // Five sends were tried and two accepted; refused ones leave no record. The assertion ends the
    // test here if the count is off, so the indexing below stays in range.
    ASSERT_EQ(xr.HapticImpulses().size(), 2u);
    // Refers into the layer's own list, so it must not be used after ClearHapticImpulses.
    const HapticImpulse& first = xr.HapticImpulses()[0];
    EXPECT_EQ(first.deviceId, left->id());
    EXPECT_EQ(first.channel, 0u);
    EXPECT_FLOAT_EQ(first.amplitude, 0.3f);
    EXPECT_FLOAT_EQ(first.duration, 0.1f);
    EXPECT_EQ(first.frame, 2);
    EXPECT_FLOAT_EQ(xr.HapticImpulses()[1].amplitude, 1.0f);
    xr.ClearHapticImpulses();
    EXPECT_TRUE(xr.HapticImpulses().empty());
}

TEST_F(XRDevicesTest, NoticesFollowConnectDisconnectAndConfigChanges) {
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        // The label is captured by value because the parameter is gone once record returns; the
        // list is captured by reference so that all three listeners append to the same one.
        return [&seen, what](const InputDevice& d) {
            seen.push_back(std::string(what) + ":" + d.name() + "#" + std::to_string(d.id()));
        };
    };
    xr.deviceConnected.AddListener(record("connected"));
    const auto disconnectedToken = xr.deviceDisconnected.AddListener(record("disconnected"));
    xr.deviceConfigChanged.AddListener(record("config"));

    auto device = Add("Ctrl", C::Controller);
    device->SetFeatureValue(CommonUsages::grip, 0.5f);  // a value change is not a configuration change
    device->SetName("Ctrl2");
    xr.ConnectDevice(*device);  // already connected: nothing
    xr.DisconnectDevice(*device);
    device->SetName("Ctrl3");  // not connected: no notice
    // The name given while offline first appears in this notice, and the id stays 1 because it is
    // the same device.
    xr.ConnectDevice(*device);
    // With this listener gone, removing the connected device below adds no entry to the list.
    xr.deviceDisconnected.RemoveListener(disconnectedToken);
    xr.RemoveDevice(*device);
    Add("Offline", C::Controller, /*connect=*/false);

    // The disconnect notice arrives after the change: the handle already reads invalid, yet it
    // still tells which device left.
    const std::vector<std::string> expected = {"connected:Ctrl#1", "config:Ctrl2#1", "disconnected:#1",
                                               "connected:Ctrl3#1"};
    EXPECT_EQ(seen, expected);
}

TEST_F(XRDevicesTest, ListenerRemovingItselfOnConnectStillLetsOthersRun) {
    int first = 0, second = 0;
    // Declared before the listener because the lambda captures it by reference: the real value is
    // known only after AddListener returns, and the lambda needs it when it runs.
    Event<const InputDevice&>::Token token = 0;
    token = xr.deviceConnected.AddListener([&](const InputDevice&) {
        ++first;
        xr.deviceConnected.RemoveListener(token);
    });
    xr.deviceConnected.AddListener([&](const InputDevice&) { ++second; });
    Add("A", C::Controller);
    Add("B", C::Controller);
    // The first listener ran for A and removed itself. The second ran for A and B, so the removal
    // during A's notice did not make the event skip it.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(TrackingOriginModeFlags, NamesAsTheLogsPrintThem) {
    using M = TrackingOriginModeFlags;
    EXPECT_EQ(TrackingOriginModeName(M::Unknown), "Unknown");
    EXPECT_EQ(TrackingOriginModeName(M::Device), "Device");
    EXPECT_EQ(TrackingOriginModeName(M::Floor), "Floor");
    EXPECT_EQ(TrackingOriginModeName(M::TrackingReference), "TrackingReference");
    EXPECT_EQ(TrackingOriginModeName(M::Unbounded), "Unbounded");
    // Combined flags are joined with a comma and a space.
    EXPECT_EQ(TrackingOriginModeName(M::Device | M::Floor), "Device, Floor");
}

TEST_F(XRDevicesTest, InputSubsystemsRecordModeRequests) {
    using M = TrackingOriginModeFlags;
    // Starts with a null entry, so an empty result proves that the call clears the caller's
    // vector.
    std::vector<std::shared_ptr<XRInputSubsystem>> subsystems{nullptr};
    xr.GetInputSubsystems(subsystems);
    EXPECT_TRUE(subsystems.empty());

    auto floorOnly = xr.AddInputSubsystem(M::Floor, /*running=*/false);
    auto failing = xr.AddInputSubsystem(M::Device | M::Floor);
    // Makes the request fail even for a mode the subsystem supports, which separates a runtime
    // refusal from an unsupported mode.
    failing->SetTrySetResult(false);
    xr.GetInputSubsystems(subsystems);
    ASSERT_EQ(subsystems.size(), 2u);
    // Subsystems are listed in the order they were added, including those that are not running.
    EXPECT_EQ(subsystems[0], floorOnly);
    EXPECT_FALSE(floorOnly->running());
    EXPECT_EQ(floorOnly->GetSupportedTrackingOriginModes(), M::Floor);

    // Refused requests leave the current mode as it was, here Unknown.
    EXPECT_FALSE(floorOnly->TrySetTrackingOriginMode(M::Device));
    EXPECT_FALSE(floorOnly->TrySetTrackingOriginMode(M::Unknown));
    EXPECT_EQ(floorOnly->GetTrackingOriginMode(), M::Unknown);
    EXPECT_TRUE(floorOnly->TrySetTrackingOriginMode(M::Floor));
    EXPECT_EQ(floorOnly->GetTrackingOriginMode(), M::Floor);
    // Refused requests are recorded along with the accepted one, in call order, so a test can see
    // what was attempted.
    EXPECT_EQ(floorOnly->trySetRequests(), (std::vector<M>{M::Device, M::Unknown, M::Floor}));

    EXPECT_FALSE(failing->TrySetTrackingOriginMode(M::Floor));
    EXPECT_EQ(failing->GetTrackingOriginMode(), M::Unknown);
    EXPECT_EQ(failing->trySetRequests().size(), 1u);
}

TEST_F(XRDevicesTest, LoaderShutDownStopsSubsystemsAndDeactivates) {
    auto subsystem = xr.AddInputSubsystem();
    // ActiveLoader is null until the loader is made active, while Loader gives access to it at any
    // time.
    EXPECT_EQ(xr.ActiveLoader(), nullptr);
    xr.Loader().SetActive(true);
    // Kept in a variable because ActiveLoader returns null after the shutdown.
    XRLoader* loader = xr.ActiveLoader();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->StopSubsystems());
    EXPECT_TRUE(loader->Deinitialize());
    EXPECT_FALSE(subsystem->running());
    EXPECT_EQ(xr.ActiveLoader(), nullptr);
    // The counters are read through Loader, since the loader is no longer active by now.
    EXPECT_EQ(xr.Loader().stopSubsystemsCalls(), 1);
    EXPECT_EQ(xr.Loader().deinitializeCalls(), 1);
}

TEST_F(XRDevicesTest, DisplayAndRuntimeState) {
    EXPECT_EQ(xr.DisplayRefreshRate(), 72.0f);
    EXPECT_EQ(xr.LoadedDeviceName(), "");
    EXPECT_FALSE(xr.IsDeviceActive());
    xr.SetDisplayRefreshRate(0.0f);  // "not reported" is a valid report
    EXPECT_EQ(xr.DisplayRefreshRate(), 0.0f);
    // The negative rate and the NaN that follow are both ignored, which leaves 90 in place.
    xr.SetDisplayRefreshRate(90.0f);
    xr.SetDisplayRefreshRate(-1.0f);
    xr.SetDisplayRefreshRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(xr.DisplayRefreshRate(), 90.0f);
    EXPECT_EQ(log.Count("Display refresh rate"), 2);
}

}  // namespace
}  // namespace engine
