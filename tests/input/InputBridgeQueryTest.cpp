/*
 * Checks what an InputBridge answers when asked directly: button and axis lookups, haptic pulses,
 * device poses, and the input actions it creates when switched on. The lookup tests write the
 * bridge's public fields by hand and query without stepping the world, so sampling cannot replace
 * the values. The haptic and pose tests go through simulated devices instead, and read back either
 * the recorded impulses or the features set on the devices. The action tests switch the bridge off
 * and on and compare its private actions with a table. Tables drive much of the work, with a new
 * scene per case so that no state carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "input/InputBridge.h"
#include "input/InputBridgeFixture.h"

namespace Torvik {
namespace {

using namespace testing_support;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace Usages = engine::CommonUsages;

using Set = std::function<void(InputBridge&)>;
// Just past the analog threshold. A value of exactly 0.2f must read as not pressed, so the pair
// pins down a strict greater-than comparison.
constexpr float kAbove = 0.2001f;

// ---------------------------------------------------------------- bindings

struct BindingCase {
    ControllerBinding binding;
    Set press;
};

// One row per binding except None. Held and Down bindings have separate fields, so setting AButton
// must not make AButtonDown answer true. Trigger and grip are floats and need a value over the
// threshold instead of a flag.
const std::vector<BindingCase> kBindings = {
    {ControllerBinding::AButton, [](InputBridge& b) { b.AButton = true; }},
    {ControllerBinding::AButtonDown, [](InputBridge& b) { b.AButtonDown = true; }},
    {ControllerBinding::BButton, [](InputBridge& b) { b.BButton = true; }},
    {ControllerBinding::BButtonDown, [](InputBridge& b) { b.BButtonDown = true; }},
    {ControllerBinding::XButton, [](InputBridge& b) { b.XButton = true; }},
    {ControllerBinding::XButtonDown, [](InputBridge& b) { b.XButtonDown = true; }},
    {ControllerBinding::YButton, [](InputBridge& b) { b.YButton = true; }},
    {ControllerBinding::YButtonDown, [](InputBridge& b) { b.YButtonDown = true; }},
    {ControllerBinding::LeftTrigger, [](InputBridge& b) { b.LeftTrigger = kAbove; }},
    {ControllerBinding::LeftTriggerDown, [](InputBridge& b) { b.LeftTriggerDown = true; }},
    {ControllerBinding::LeftGrip, [](InputBridge& b) { b.LeftGrip = kAbove; }},
    {ControllerBinding::LeftGripDown, [](InputBridge& b) { b.LeftGripDown = true; }},
    {ControllerBinding::LeftThumbstick, [](InputBridge& b) { b.LeftThumbstick = true; }},
    {ControllerBinding::LeftThumbstickDown, [](InputBridge& b) { b.LeftThumbstickDown = true; }},
    {ControllerBinding::RightTrigger, [](InputBridge& b) { b.RightTrigger = kAbove; }},
    {ControllerBinding::RightTriggerDown, [](InputBridge& b) { b.RightTriggerDown = true; }},
    {ControllerBinding::RightGrip, [](InputBridge& b) { b.RightGrip = kAbove; }},
    {ControllerBinding::RightGripDown, [](InputBridge& b) { b.RightGripDown = true; }},
    {ControllerBinding::RightThumbstick, [](InputBridge& b) { b.RightThumbstick = true; }},
    {ControllerBinding::RightThumbstickDown, [](InputBridge& b) { b.RightThumbstickDown = true; }},
    {ControllerBinding::StartButton, [](InputBridge& b) { b.StartButton = true; }},
    {ControllerBinding::StartButtonDown, [](InputBridge& b) { b.StartButtonDown = true; }},
    {ControllerBinding::BackButton, [](InputBridge& b) { b.BackButton = true; }},
    {ControllerBinding::BackButtonDown, [](InputBridge& b) { b.BackButtonDown = true; }},
};

// The 24 rows above plus None. The loop below takes the values to run from 0 to 24, and another
// test uses 25 as a value outside the enumeration, so a new binding needs both a row and a higher
// count here.
constexpr int kBindingCount = 25;

// Each binding answers for its own field and for no other.
TEST(InputBridgeBindings, EachBindingReadsItsField) {
    for (const auto& c : kBindings) {
        SCOPED_TRACE(static_cast<int>(c.binding));
        // Pressed fields stay set, so a scene shared between rows would let an earlier press
        // answer for a later binding.
        BridgeScene scene;
        auto& b = scene.MakeBridge();
        c.press(b);
        // Asks for the whole range, not just the pressed binding, so a lookup wired to two fields
        // fails too. For the AButton row, one query must be true and the other 24 false.
        for (int i = 0; i < kBindingCount; ++i)
            EXPECT_EQ(b.GetControllerBindingValue(static_cast<ControllerBinding>(i)),
                      static_cast<ControllerBinding>(i) == c.binding)
                << "binding " << i;
    }
}

TEST(InputBridgeBindings, AnalogBindingsNeedMoreThanTheThreshold) {
    BridgeScene scene;
    auto& b = scene.MakeBridge();
    // Sits exactly on the threshold. The binding lookup and the grabbed lookup are both checked,
    // since they could drift apart and treat the same trigger differently.
    b.LeftTrigger = b.LeftGrip = b.RightTrigger = b.RightGrip = 0.2f;
    for (auto binding : {ControllerBinding::LeftTrigger, ControllerBinding::LeftGrip,
                         ControllerBinding::RightTrigger, ControllerBinding::RightGrip})
        EXPECT_FALSE(b.GetControllerBindingValue(binding));
    for (auto binding : {GrabbedControllerBinding::Trigger, GrabbedControllerBinding::Grip})
        for (auto hand : {ControllerHand::Left, ControllerHand::Right})
            EXPECT_FALSE(b.GetGrabbedControllerBinding(binding, hand));
}

TEST(InputBridgeBindings, ValuesOutsideTheEnumerationsGiveNothing) {
    BridgeScene scene;
    auto& b = scene.MakeBridge();
    // With every binding's field pressed, a lookup that fell through to some real field would
    // return true. On an untouched bridge the false results would prove nothing.
    for (const auto& c : kBindings)
        c.press(b);
    // Nonzero for the same reason: an unknown axis that fell back to the left thumbstick would
    // give (1, 1) instead of zero.
    b.LeftThumbstickAxis = Vector2(1.0f, 1.0f);
    EXPECT_FALSE(b.GetControllerBindingValue(ControllerBinding::None));
    EXPECT_FALSE(b.GetControllerBindingValue(static_cast<ControllerBinding>(kBindingCount)));
    EXPECT_FALSE(b.GetControllerBindingValue(static_cast<ControllerBinding>(-1)));
    EXPECT_EQ(b.GetInputAxisValue(static_cast<InputAxis>(9)), Vector2(0.0f));
    EXPECT_FALSE(
        b.GetGrabbedControllerBinding(static_cast<GrabbedControllerBinding>(9), ControllerHand::Left));
    // X and A are both pressed here, so treating the unknown hand as left or as right would return
    // true.
    EXPECT_FALSE(
        b.GetGrabbedControllerBinding(GrabbedControllerBinding::Button1, static_cast<ControllerHand>(7)));
}

TEST(InputBridgeBindings, AxesByName) {
    BridgeScene scene;
    auto& b = scene.MakeBridge();
    // Four different x values, so two swapped axes cannot pass: if the left touch pad lookup read
    // the left thumbstick, it would return 0.1 instead of 0.2.
    b.LeftThumbstickAxis = Vector2(0.1f, 0.0f);
    b.LeftTouchPadAxis = Vector2(0.2f, 0.0f);
    b.RightThumbstickAxis = Vector2(0.3f, 0.0f);
    b.RightTouchPadAxis = Vector2(0.4f, 0.0f);
    EXPECT_EQ(b.GetInputAxisValue(InputAxis::None), Vector2(0.0f));
    EXPECT_EQ(b.GetInputAxisValue(InputAxis::LeftThumbStickAxis), Vector2(0.1f, 0.0f));
    EXPECT_EQ(b.GetInputAxisValue(InputAxis::LeftTouchPadAxis), Vector2(0.2f, 0.0f));
    EXPECT_EQ(b.GetInputAxisValue(InputAxis::RightThumbStickAxis), Vector2(0.3f, 0.0f));
    EXPECT_EQ(b.GetInputAxisValue(InputAxis::RightTouchPadAxis), Vector2(0.4f, 0.0f));
}

TEST(InputBridgeBindings, GrabbedBindingsFollowTheHoldingHand) {
    // The same grabbed binding maps to a different field for each hand. Button1 is X on the left
    // and A on the right, and Button2 is Y on the left and B on the right.
    struct Case {
        GrabbedControllerBinding binding;
        Set pressLeft;
        Set pressRight;
    };
    const std::vector<Case> cases = {
        {GrabbedControllerBinding::Button1, [](InputBridge& b) { b.XButton = true; },
         [](InputBridge& b) { b.AButton = true; }},
        {GrabbedControllerBinding::Button1Down, [](InputBridge& b) { b.XButtonDown = true; },
         [](InputBridge& b) { b.AButtonDown = true; }},
        {GrabbedControllerBinding::Button2, [](InputBridge& b) { b.YButton = true; },
         [](InputBridge& b) { b.BButton = true; }},
        {GrabbedControllerBinding::Button2Down, [](InputBridge& b) { b.YButtonDown = true; },
         [](InputBridge& b) { b.BButtonDown = true; }},
        {GrabbedControllerBinding::Trigger, [](InputBridge& b) { b.LeftTrigger = kAbove; },
         [](InputBridge& b) { b.RightTrigger = kAbove; }},
        {GrabbedControllerBinding::TriggerDown, [](InputBridge& b) { b.LeftTriggerDown = true; },
         [](InputBridge& b) { b.RightTriggerDown = true; }},
        {GrabbedControllerBinding::Grip, [](InputBridge& b) { b.LeftGrip = kAbove; },
         [](InputBridge& b) { b.RightGrip = kAbove; }},
        {GrabbedControllerBinding::GripDown, [](InputBridge& b) { b.LeftGripDown = true; },
         [](InputBridge& b) { b.RightGripDown = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.binding));
        // Runs each row twice, pressing one side at a time. For Button1 with pressLeft true, X is
        // set, so the left hand must read true and the right hand false; the second pass reverses
        // both.
        for (bool pressLeft : {true, false}) {
            BridgeScene scene;
            auto& b = scene.MakeBridge();
            (pressLeft ? c.pressLeft : c.pressRight)(b);
            EXPECT_EQ(b.GetGrabbedControllerBinding(c.binding, ControllerHand::Left), pressLeft);
            EXPECT_EQ(b.GetGrabbedControllerBinding(c.binding, ControllerHand::Right), !pressLeft);
            // No holding hand means no input here. Other calls read None differently: vibration
            // falls back to the left controller and velocities to the right.
            EXPECT_FALSE(b.GetGrabbedControllerBinding(c.binding, ControllerHand::None));
            // Uses the hand whose field is pressed, so the false result can come only from the
            // binding being None.
            EXPECT_FALSE(b.GetGrabbedControllerBinding(
                GrabbedControllerBinding::None, pressLeft ? ControllerHand::Left : ControllerHand::Right));
        }
    }
}

// ---------------------------------------------------------------- haptics

TEST(InputBridgeHaptics, PulsesBySourceAndHand) {
    // The pulsed list holds device names in the order in which the impulses are expected, and an
    // empty list means that nothing may be sent.
    struct Case {
        const char* name;
        XRInputSource source;
        ControllerHand hand;
        std::vector<const char*> pulsed;
    };
    // The expected lists also fix which devices qualify. A device is chosen by its side and by
    // support for impulses, not by being a held controller, which is why the right tracker is
    // pulsed along with the right controller. A hand of None counts as left.
    const std::vector<Case> cases = {
        {"left", XRInputSource::XRInput, ControllerHand::Left, {"Left"}},
        {"right", XRInputSource::XRInput, ControllerHand::Right, {"Right", "Right tracker"}},
        {"none pulses the left", XRInputSource::XRInput, ControllerHand::None, {"Left"}},
        {"action-based source", XRInputSource::VantaInput, ControllerHand::Right, {"Right", "Right tracker"}},
        {"sources without sampling still pulse", XRInputSource::SteamVR, ControllerHand::Left, {"Left"}},
        {"OVRInput sends nothing", XRInputSource::OVRInput, ControllerHand::Left, {}},
        {"WebXR sends nothing", XRInputSource::WebXR, ControllerHand::Right, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BridgeScene scene;
        // Recorded impulses carry a device id, so this map turns them back into the names used in
        // the table.
        std::map<std::uint64_t, std::string> names;
        auto add = [&](engine::XRDeviceDescription d) { names[scene.xr.AddDevice(d)->id()] = d.name; };
        add({.name = "Left", .characteristics = kLeftHand, .haptics = engine::HapticCapabilities{1, true}});
        // Reports haptics but no impulse support, so it must be passed over although it is on the
        // requested side.
        add({.name = "Left no impulse",
             .characteristics = kLeftHand,
             .haptics = engine::HapticCapabilities{1, false}});
        add({.name = "Right", .characteristics = kRightHand, .haptics = engine::HapticCapabilities{1, true}});
        // Has no haptic capabilities set, which must count as unable to pulse and not as an error
        // that stops the search before the tracker.
        add({.name = "Right unreported", .characteristics = kRightHand});
        // Has the Right flag but neither Controller nor HeldInHand. It reports two channels, yet
        // the impulse is still expected on channel 0 and nowhere else.
        add({.name = "Right tracker",
             .characteristics = C::Right,
             .haptics = engine::HapticCapabilities{2, true}});
        auto& b = scene.MakeBridge(c.source);
        scene.Step();
        // The numbers differ so that swapped arguments show up: 0.6 has to arrive as the amplitude
        // and 0.25 as the duration. The first argument, 0.3, is not checked against the impulse.
        b.VibrateController(0.3f, 0.6f, 0.25f, c.hand);
        std::vector<std::string> pulsed;
        for (const auto& impulse : scene.xr.HapticImpulses()) {
            pulsed.push_back(names[impulse.deviceId]);
            EXPECT_EQ(impulse.channel, 0u);
            EXPECT_FLOAT_EQ(impulse.amplitude, 0.6f);
            EXPECT_FLOAT_EQ(impulse.duration, 0.25f);
        }
        // Comparing whole vectors checks order and repeats as well as membership, so pulsing the
        // same device twice fails.
        EXPECT_EQ(pulsed, std::vector<std::string>(c.pulsed.begin(), c.pulsed.end()));
    }
}

TEST(InputBridgeHaptics, NoDevicesSendsNothingQuietly) {
    BridgeScene scene;
    auto& b = scene.MakeBridge();
    scene.Step();
    // Counted after the first frame, so lines logged while the bridge starts up are not blamed on
    // the vibration call.
    const auto lines = scene.world.log().Entries().size();
    b.VibrateController(1.0f, 1.0f, 0.1f, ControllerHand::Right);
    EXPECT_TRUE(scene.xr.HapticImpulses().empty());
    EXPECT_EQ(scene.world.log().Entries().size(), lines);
}

// ---------------------------------------------------------------- poses and velocities

class InputBridgePoses : public BridgeWorld {
protected:
    // Gives each device its own position and turns it about a different axis, so a getter that
    // reads the wrong device returns a visibly wrong value. No frame is stepped, so the getters
    // have to work before any per-frame sampling.
    void SetUp() override {
        hmd = AddHmd("Headset");
        left = AddController(kLeftHand, "Left");
        right = AddController(kRightHand, "Right");
        hmd->SetFeatureValue(Usages::devicePosition, Vector3(0.0f, 1.7f, 0.0f));
        hmd->SetFeatureValue(Usages::deviceRotation, engine::Euler(0.0f, 90.0f, 0.0f));
        left->SetFeatureValue(Usages::devicePosition, Vector3(-0.3f, 1.0f, 0.2f));
        left->SetFeatureValue(Usages::deviceRotation, engine::Euler(10.0f, 0.0f, 0.0f));
        left->SetFeatureValue(Usages::deviceVelocity, Vector3(1.0f, 0.0f, 0.0f));
        left->SetFeatureValue(Usages::deviceAngularVelocity, Vector3(0.0f, 0.0f, 3.0f));
        right->SetFeatureValue(Usages::devicePosition, Vector3(0.3f, 1.0f, 0.2f));
        right->SetFeatureValue(Usages::deviceRotation, engine::Euler(0.0f, 0.0f, 20.0f));
        right->SetFeatureValue(Usages::deviceVelocity, Vector3(0.0f, 2.0f, 0.0f));
        right->SetFeatureValue(Usages::deviceAngularVelocity, Vector3(4.0f, 0.0f, 0.0f));
        bridge = &MakeBridge();
    }
    // Kept so that a test can change or disconnect a device after the bridge exists. The bridge
    // itself belongs to the world and is held here by a plain pointer.
    std::shared_ptr<engine::XRDevice> hmd, left, right;
    InputBridge* bridge = nullptr;
};

TEST_F(InputBridgePoses, VelocitiesReadTheRightControllerForNone) {
    EXPECT_EQ(bridge->GetControllerVelocity(ControllerHand::Left), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(bridge->GetControllerVelocity(ControllerHand::Right), Vector3(0.0f, 2.0f, 0.0f));
    // None falls through to the right controller for both velocity getters, unlike the pose
    // getters, which return neutral values for it.
    EXPECT_EQ(bridge->GetControllerVelocity(ControllerHand::None), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(bridge->GetControllerAngularVelocity(ControllerHand::Left), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(bridge->GetControllerAngularVelocity(ControllerHand::None), Vector3(4.0f, 0.0f, 0.0f));
    // Takes effect without a frame, so the velocity is read from the device at the time of the
    // call. A missing feature gives zero, not the last known value.
    right->RemoveFeature("deviceVelocity");
    EXPECT_EQ(bridge->GetControllerVelocity(ControllerHand::Right), Vector3(0.0f));
}

TEST_F(InputBridgePoses, LocalPosesAndNoneGivesZeroAndIdentity) {
    EXPECT_EQ(bridge->GetHMDLocalPosition(), Vector3(0.0f, 1.7f, 0.0f));
    EXPECT_EQ(bridge->GetHMDLocalRotation(), engine::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(bridge->GetControllerLocalPosition(ControllerHand::Left), Vector3(-0.3f, 1.0f, 0.2f));
    EXPECT_EQ(bridge->GetControllerLocalRotation(ControllerHand::Left), engine::Euler(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(bridge->GetControllerLocalPosition(ControllerHand::Right), Vector3(0.3f, 1.0f, 0.2f));
    EXPECT_EQ(bridge->GetControllerLocalRotation(ControllerHand::Right), engine::Euler(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(bridge->GetControllerLocalPosition(ControllerHand::None), Vector3(0.0f));
    // The first component is w, so this is the identity rotation, not a zero quaternion.
    EXPECT_EQ(bridge->GetControllerLocalRotation(ControllerHand::None), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(InputBridgePoses, DeviceLookups) {
    EXPECT_EQ(bridge->GetHMDName(), "Headset");
    EXPECT_EQ(bridge->GetLeftController().name(), "Left");
    EXPECT_EQ(bridge->GetRightController().name(), "Right");
    // The test still holds the headset object, so the lookup has to go by connection, not by
    // whether the object exists. The name and position getters must then cope with an invalid
    // device and return empty and zero.
    xr.DisconnectDevice(*hmd);
    EXPECT_FALSE(bridge->GetHMD().isValid());
    EXPECT_EQ(bridge->GetHMDName(), "");
    EXPECT_EQ(bridge->GetHMDLocalPosition(), Vector3(0.0f));
}

// ---------------------------------------------------------------- created actions and the action set

struct ActionRow {
    const char* name;
    const char* path;
    engine::InputActionType kind;
};

constexpr auto V = engine::InputActionType::Value;
constexpr auto B = engine::InputActionType::Button;

// Row order must equal the order of CreatedActions, because the test pairs the two by index. The
// A, B and start buttons are bound to the right hand, and X, Y and back to the left. The near rows
// are touch inputs but are expected as Value, not Button.
const std::vector<ActionRow> kActionTable = {
    {"leftGrip", "<XRController>{LeftHand}/{grip}", V},
    {"leftTrigger", "<XRController>{LeftHand}/{trigger}", V},
    {"leftTriggerNear", "<XRController>{LeftHand}/triggerTouched", V},
    {"rightGrip", "<XRController>{RightHand}/{grip}", V},
    {"rightTrigger", "<XRController>{RightHand}/{trigger}", V},
    {"rightTriggerNear", "<XRController>{RightHand}/triggerTouched", V},
    {"leftThumbstick", "<XRController>{LeftHand}/{primary2DAxis}", V},
    {"leftThumbstickDown", "<XRController>{LeftHand}/{primary2DAxisClick}", B},
    {"leftThumbNear", "<XRController>{LeftHand}/thumbstickTouched", V},
    {"leftTouchpad", "<XRController>{LeftHand}/{secondary2DAxis}", V},
    {"leftTouchpadDown", "<XRController>{LeftHand}/{secondary2DAxisClick}", B},
    {"rightThumbstick", "<XRController>{RightHand}/{primary2DAxis}", V},
    {"rightThumbstickDown", "<XRController>{RightHand}/{primary2DAxisClick}", B},
    {"rightThumbNear", "<XRController>{RightHand}/thumbstickTouched", V},
    {"rightTouchpad", "<XRController>{RightHand}/{secondary2DAxis}", V},
    {"rightTouchpadDown", "<XRController>{RightHand}/{secondary2DAxisClick}", B},
    {"aButton", "<XRController>{RightHand}/{primaryButton}", B},
    {"bButton", "<XRController>{RightHand}/{secondaryButton}", B},
    {"xButton", "<XRController>{LeftHand}/{primaryButton}", B},
    {"yButton", "<XRController>{LeftHand}/{secondaryButton}", B},
    {"startButton", "<XRController>{RightHand}/{menu}", B},
    {"backButton", "<XRController>{LeftHand}/{menu}", B},
};

class InputBridgeActions : public BridgeWorld {
protected:
    // Two maps with one Value and one Button action each, four actions in total, so enabling just
    // the first map or just one type would be noticed.
    std::shared_ptr<engine::InputActionAsset> MakeAsset() {
        auto asset = std::make_shared<engine::InputActionAsset>("Game");
        for (const char* mapName : {"Locomotion", "Menu"}) {
            auto map = std::make_shared<engine::InputActionMap>(mapName);
            map->AddAction(std::make_shared<engine::InputAction>(std::string(mapName) + "A", V));
            map->AddAction(std::make_shared<engine::InputAction>(std::string(mapName) + "B", B));
            asset->AddActionMap(map);
        }
        return asset;
    }
    // A half-enabled asset gives false for either argument, so checking for false is not the same
    // as negating a check for true. An asset without actions would pass both ways.
    static bool AllEnabled(const engine::InputActionAsset& asset, bool enabled) {
        for (const auto& map : asset.actionMaps())
            for (const auto& action : map->actions())
                if (action->enabled() != enabled) return false;
        return true;
    }
};

TEST_F(InputBridgeActions, SwitchOnCreatesTheTableOfActions) {
    auto& bridge = MakeBridge();
    const auto actions = InputBridgeTestPeer::CreatedActions(bridge);
    // Has to stop the test on a mismatch, since the loop uses the same index on both lists.
    ASSERT_EQ(actions.size(), kActionTable.size());
    for (size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(kActionTable[i].name);
        ASSERT_NE(actions[i], nullptr);
        EXPECT_EQ(actions[i]->name(), kActionTable[i].name);
        EXPECT_EQ(actions[i]->type(), kActionTable[i].kind);
        ASSERT_EQ(actions[i]->bindings().size(), 1u);
        EXPECT_EQ(actions[i]->bindings()[0].path, kActionTable[i].path);
        EXPECT_TRUE(actions[i]->enabled());
    }
    // Compares the system's total with the table, so an extra action that is registered but
    // missing from the peer's list also fails.
    EXPECT_EQ(world.Service<engine::InputSystem>().actionCount(), kActionTable.size());
}

TEST_F(InputBridgeActions, CreateInputActionIsEnabledAtOnce) {
    auto& bridge = MakeBridge();
    // The last argument selects the type: false gives a Button action, as the next check shows.
    auto action = bridge.CreateInputAction("extra", "<XRController>{LeftHand}/{grip}", false);
    EXPECT_EQ(action->type(), B);
    EXPECT_TRUE(action->enabled());
    // The controller arrives after the action was created and enabled, so the binding must pick up
    // devices that connect later. No frame is stepped before the read.
    auto left = AddController(kLeftHand);
    left->SetFeatureValue(Usages::grip, 0.7f);
    // Being of type Button does not round the value: the grip still reads as 0.7, not as 0 or 1.
    EXPECT_FLOAT_EQ(action->ReadFloat(), 0.7f);
}

TEST_F(InputBridgeActions, SwitchOffDisablesTheSetButNotTheCreatedActions) {
    auto asset = MakeAsset();
    // The set is assigned in the configure callback, before the bridge wakes, so that switching on
    // finds it and enables its actions.
    auto& bridge = MakeBridge(XRInputSource::VantaInput, [&](InputBridge& b) { b.actionSet = asset; });
    EXPECT_TRUE(AllEnabled(*asset, true));
    // These shared pointers keep the first actions alive after the bridge replaces them. A new
    // action therefore cannot reuse an old one's address, which the pointer comparison at the end
    // depends on.
    const auto firstSet = InputBridgeTestPeer::CreatedActions(bridge);

    bridge.SetEnabled(false);
    EXPECT_TRUE(AllEnabled(*asset, false));
    for (const auto& action : firstSet)
        EXPECT_TRUE(action->enabled()) << action->name();
    // Still readable by a sampling step called from outside.
    auto right = AddController(kRightHand);
    right->SetFeatureValue(Usages::primaryButton, true);
    // Called directly because the bridge is switched off. The press is seen only if the created
    // actions still work in that state.
    bridge.UpdateVantaInput();
    EXPECT_TRUE(bridge.AButton);

    bridge.SetEnabled(true);
    EXPECT_TRUE(AllEnabled(*asset, true));
    const auto secondSet = InputBridgeTestPeer::CreatedActions(bridge);
    for (size_t i = 0; i < secondSet.size(); ++i) {
        // Compares pointers, not contents: switching on again must build new actions, even though
        // names and paths stay the same.
        EXPECT_NE(secondSet[i], firstSet[i]);
        EXPECT_TRUE(secondSet[i]->enabled());
    }
}

TEST_F(InputBridgeActions, NoActionSetIsFine) {
    // No configure callback is passed, so actionSet stays null, and switching off, switching on
    // and stepping must each tolerate that.
    auto& bridge = MakeBridge();
    bridge.SetEnabled(false);
    bridge.SetEnabled(true);
    Step();
    EXPECT_EQ(bridge.actionSet, nullptr);
}

}  // namespace
}  // namespace Torvik
