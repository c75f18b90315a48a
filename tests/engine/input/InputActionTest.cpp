/*
 * Checks input actions from binding path to device feature. A test adds simulated XR devices,
 * creates an action through an InputSystem, enables it, sets features and reads the action. Values
 * are read live from the devices, while WasPerformedThisFrame depends on OnFrameBegin, which must
 * run after the features are set for a frame. Further tests cover unknown paths, several bindings
 * on one action, actions that outlive their system or devices, and assets that group actions into
 * maps.
 */
#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XRDevices.h"

namespace engine {
namespace {

using C = InputDeviceCharacteristics;
using VT = InputControlPath::ValueType;

// Gives each test its own device list, input system and log, so no device, action or warning
// carries over from one test to the next.
class InputActionTest : public ::testing::Test {
protected:
    // Debug is pointed at members of this fixture, so TearDown has to detach it before they are
    // destroyed; otherwise later logging would write through dangling pointers.
    void SetUp() override { Debug::SetLogBook(&log, &logFrame); }
    void TearDown() override { Debug::SetLogBook(nullptr, nullptr); }

    // Only the side flag varies; the flags for a held controller are added here. The returned
    // pointer lets a test change features while the device is connected.
    std::shared_ptr<XRDevice> AddController(C hand) {
        return xr.AddDevice({.name = "Controller", .characteristics = C::Controller | C::HeldInHand | hand});
    }

    LogBook log;
    int logFrame = 0;
    XRDevices xr;
    // Declared after xr because it is built from it, and so also destroyed before it.
    InputSystem input{xr};
};

// Sets the named feature of a device to a recognisable non-zero value of its type.
void SetFeature(XRDevice& device, const std::string& feature, VT type) {
    switch (type) {
        case VT::Bool:
            device.SetFeatureValue(FeatureUsage<bool>{feature}, true);
            break;
        case VT::Float:
            device.SetFeatureValue(FeatureUsage<float>{feature}, 0.625f);
            break;
        case VT::Vector2:
            device.SetFeatureValue(FeatureUsage<glm::vec2>{feature}, glm::vec2(0.25f, -0.75f));
            break;
    }
}

// One row of the table: how to create the action, and which feature of which hand must drive it.
// The path's control name and the feature name can differ, as with triggerTouched and indexTouch.
struct PathCase {
    const char* action;
    const char* path;
    InputActionType kind;
    C hand;
    const char* feature;
    VT type;
};

// Short names that keep the rows of the table below readable.
constexpr InputActionType V = InputActionType::Value;
constexpr InputActionType B = InputActionType::Button;

// The actions the input bridge creates, and the device feature each must read.
const std::vector<PathCase> kBridgePaths = {
    {"leftGrip", "<XRController>{LeftHand}/{grip}", V, C::Left, "grip", VT::Float},
    {"leftTrigger", "<XRController>{LeftHand}/{trigger}", V, C::Left, "trigger", VT::Float},
    {"leftTriggerNear", "<XRController>{LeftHand}/triggerTouched", V, C::Left, "indexTouch", VT::Float},
    {"rightGrip", "<XRController>{RightHand}/{grip}", V, C::Right, "grip", VT::Float},
    {"rightTrigger", "<XRController>{RightHand}/{trigger}", V, C::Right, "trigger", VT::Float},
    {"rightTriggerNear", "<XRController>{RightHand}/triggerTouched", V, C::Right, "indexTouch", VT::Float},
    {"leftThumbstick", "<XRController>{LeftHand}/{primary2DAxis}", V, C::Left, "primary2DAxis", VT::Vector2},
    {"leftThumbstickDown", "<XRController>{LeftHand}/{primary2DAxisClick}", B, C::Left, "primary2DAxisClick",
     VT::Bool},
    {"leftThumbNear", "<XRController>{LeftHand}/thumbstickTouched", V, C::Left, "thumbTouch", VT::Float},
    {"leftTouchpad", "<XRController>{LeftHand}/{secondary2DAxis}", V, C::Left, "secondary2DAxis",
     VT::Vector2},
    {"leftTouchpadDown", "<XRController>{LeftHand}/{secondary2DAxisClick}", B, C::Left,
     "secondary2DAxisClick", VT::Bool},
    {"rightThumbstick", "<XRController>{RightHand}/{primary2DAxis}", V, C::Right, "primary2DAxis",
     VT::Vector2},
    {"rightThumbstickDown", "<XRController>{RightHand}/{primary2DAxisClick}", B, C::Right,
     "primary2DAxisClick", VT::Bool},
    {"rightThumbNear", "<XRController>{RightHand}/thumbstickTouched", V, C::Right, "thumbTouch", VT::Float},
    {"rightTouchpad", "<XRController>{RightHand}/{secondary2DAxis}", V, C::Right, "secondary2DAxis",
     VT::Vector2},
    {"rightTouchpadDown", "<XRController>{RightHand}/{secondary2DAxisClick}", B, C::Right,
     "secondary2DAxisClick", VT::Bool},
    {"aButton", "<XRController>{RightHand}/{primaryButton}", B, C::Right, "primaryButton", VT::Bool},
    {"bButton", "<XRController>{RightHand}/{secondaryButton}", B, C::Right, "secondaryButton", VT::Bool},
    {"xButton", "<XRController>{LeftHand}/{primaryButton}", B, C::Left, "primaryButton", VT::Bool},
    {"yButton", "<XRController>{LeftHand}/{secondaryButton}", B, C::Left, "secondaryButton", VT::Bool},
    {"startButton", "<XRController>{RightHand}/{menu}", B, C::Right, "menuButton", VT::Bool},
    {"backButton", "<XRController>{LeftHand}/{menu}", B, C::Left, "menuButton", VT::Bool},
};

TEST_F(InputActionTest, BridgePathsReadTheirFeatureOfTheirHandOnly) {
    // Guards the table itself: a row lost in an edit would otherwise drop its check without any
    // failure.
    ASSERT_EQ(kBridgePaths.size(), 22u);
    for (const PathCase& c : kBridgePaths) {
        SCOPED_TRACE(c.path);
        // Fresh devices for each row, so a feature set for one path cannot satisfy a later row
        // that reads the same feature.
        XRDevices devices;
        InputSystem system(devices);
        // The action is created and enabled before its devices exist, so this also relies on
        // devices being looked up when the action is read.
        auto action = system.CreateAction(c.action, c.kind, c.path);
        action->Enable();
        auto own = devices.AddDevice({.characteristics = C::Controller | C::HeldInHand | c.hand});
        auto other = devices.AddDevice(
            {.characteristics = C::Controller | C::HeldInHand | (c.hand == C::Left ? C::Right : C::Left)});

        // The wrong hand goes first, while the right one is still idle: a binding that ignored the
        // hand would read non-zero here.
        SetFeature(*other, c.feature, c.type);
        EXPECT_EQ(action->ReadFloat(), 0.0f);
        EXPECT_EQ(action->ReadVector2(), glm::vec2(0));

        SetFeature(*own, c.feature, c.type);
        switch (c.type) {
            case VT::Bool:
                EXPECT_EQ(action->ReadFloat(), 1.0f);
                EXPECT_TRUE(action->IsPressed());
                break;
            case VT::Float:
                EXPECT_FLOAT_EQ(action->ReadFloat(), 0.625f);
                break;
            case VT::Vector2:
                EXPECT_EQ(action->ReadVector2(), glm::vec2(0.25f, -0.75f));
                // A two-axis control has no single float value, so ReadFloat gives zero although
                // the stick is deflected.
                EXPECT_EQ(action->ReadFloat(), 0.0f);
                break;
        }
        EXPECT_EQ(action->name(), c.action);
        EXPECT_EQ(action->type(), c.kind);
        ASSERT_EQ(action->bindings().size(), 1u);
        EXPECT_EQ(action->bindings()[0].path, c.path);
        // With no override in place, the effective path is the path as given.
        EXPECT_EQ(action->bindings()[0].effectivePath(), c.path);
    }
    // Counted over all rows, so a single path the parser rejects is enough to fail.
    EXPECT_EQ(log.Count("not understood"), 0);
}

TEST_F(InputActionTest, OtherControlsResolveByUsage) {
    const std::vector<std::pair<const char*, const char*>> paths = {
        {"<XRController>{LeftHand}/{gripButton}", "gripButton"},
        {"<XRController>{LeftHand}/{triggerButton}", "triggerButton"},
        {"<XRController>{LeftHand}/{primaryTouch}", "primaryTouch"},
        {"<XRController>{LeftHand}/{secondaryTouch}", "secondaryTouch"},
        {"<XRController>{LeftHand}/{primary2DAxisTouch}", "primary2DAxisTouch"},
        {"<XRController>{LeftHand}/{menuButton}", "menuButton"},
        {"<XRController>/{primaryButton}", "primaryButton"},  // no usage: any controller
    };
    // One device serves the whole loop and its features stay set. That works because each path
    // names a different feature, so the first check still finds the button up.
    auto left = AddController(C::Left);
    for (const auto& [path, feature] : paths) {
        auto action = input.CreateAction("a", InputActionType::Button, path);
        action->Enable();
        EXPECT_FALSE(action->IsPressed()) << path;
        left->SetFeatureValue(FeatureUsage<bool>{feature}, true);
        EXPECT_TRUE(action->IsPressed()) << path;
    }
}

TEST_F(InputActionTest, UnknownPathsReadZeroWithAWarning) {
    auto left = AddController(C::Left);
    // The grip is fully pressed, so a path accepted by a loose match, such as the wrong device or
    // a misspelt hand, would read 1 and not 0.
    left->SetFeatureValue(CommonUsages::grip, 1.0f);
    const std::vector<const char*> paths = {
        "<XRController>{LeftHand}/{nothing}", "<Gamepad>/{grip}",
        "<XRController>{LeftFoot}/{grip}",    "grip",
        "<XRController>{LeftHand}",           "",
        "{LeftHand}/<XRController>/grip",
    };
    for (const char* path : paths) {
        auto action = input.CreateAction("bad", InputActionType::Value);
        action->AddBinding(path);
        action->Enable();
        EXPECT_EQ(action->ReadFloat(), 0.0f) << path;
        EXPECT_FALSE(action->IsPressed()) << path;
        // Latching also has to cope with a binding that leads to no control, and must not report
        // it as performed.
        input.OnFrameBegin();
        EXPECT_FALSE(action->WasPerformedThisFrame()) << path;
    }
    // One warning per path, although each action is read, tested and latched: the warning must not
    // repeat with every use.
    EXPECT_EQ(log.Count("not understood"), static_cast<int>(paths.size()));
}

TEST_F(InputActionTest, DevicesAreLookedUpAtReadTime) {
    // Made while no controller is connected; it must pick up the one added later without being
    // enabled again.
    auto action = input.CreateAction("leftGrip", InputActionType::Value, "<XRController>{LeftHand}/{grip}");
    action->Enable();
    EXPECT_EQ(action->ReadFloat(), 0.0f);
    auto left = AddController(C::Left);
    left->SetFeatureValue(CommonUsages::grip, 0.4f);
    EXPECT_FLOAT_EQ(action->ReadFloat(), 0.4f);
    // The test still holds the device pointer with grip at 0.4, so the zero comes from the
    // disconnection and not from a cleared feature.
    xr.DisconnectDevice(*left);
    EXPECT_EQ(action->ReadFloat(), 0.0f);
}

TEST_F(InputActionTest, DisabledActionsReadZeroAndNeverPerform) {
    auto left = AddController(C::Left);
    left->SetFeatureValue(CommonUsages::trigger, 0.8f);
    auto action = input.CreateAction("t", InputActionType::Value, "<XRController>{LeftHand}/{trigger}");
    EXPECT_FALSE(action->enabled());  // new actions start disabled
    // A frame begins with the trigger already held, so a disabled action has something it could
    // wrongly perform on.
    input.OnFrameBegin();
    EXPECT_EQ(action->ReadFloat(), 0.0f);
    EXPECT_FALSE(action->IsPressed());
    EXPECT_FALSE(action->WasPerformedThisFrame());
    action->Enable();
    // Read straight after Enable with no new frame, which shows that values are not held back
    // until the next latch.
    EXPECT_FLOAT_EQ(action->ReadFloat(), 0.8f);
    EXPECT_TRUE(action->IsPressed());
}

TEST_F(InputActionTest, ButtonPerformsInTheFrameItBecomesPressed) {
    auto right = AddController(C::Right);
    auto action =
        input.CreateAction("aButton", InputActionType::Button, "<XRController>{RightHand}/{primaryButton}");
    action->Enable();
    // One frame's input and expected result. A press is reported on the change from up to down
    // only, so the held frame after it expects false.
    struct Step {
        bool held;
        bool performed;
    };
    const std::vector<Step> frames = {
        {false, false}, {true, true}, {true, false}, {false, false}, {true, true}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The feature must change before OnFrameBegin, because that call compares the state with
        // the previous frame's.
        right->SetFeatureValue(CommonUsages::primaryButton, frames[i].held);
        input.OnFrameBegin();
        EXPECT_EQ(action->WasPerformedThisFrame(), frames[i].performed) << "frame " << i;
        EXPECT_EQ(action->triggered(), frames[i].performed) << "frame " << i;
        EXPECT_EQ(action->IsPressed(), frames[i].held) << "frame " << i;
    }

    // Held across a disable: enabling again counts as a fresh press.
    action->Disable();
    input.OnFrameBegin();
    EXPECT_FALSE(action->WasPerformedThisFrame());
    action->Enable();
    // The button has stayed down since the last step of the table. Disabling must therefore forget
    // the earlier state, or this frame would look like a continued hold.
    input.OnFrameBegin();
    EXPECT_TRUE(action->WasPerformedThisFrame());
}

TEST_F(InputActionTest, ButtonOnAnAnalogControlPressesAtHalf) {
    auto left = AddController(C::Left);
    auto action = input.CreateAction("grab", InputActionType::Button, "<XRController>{LeftHand}/{grip}");
    action->Enable();
    // The threshold includes its own value: 0.49 is still up, and exactly 0.5 is pressed.
    left->SetFeatureValue(CommonUsages::grip, 0.49f);
    input.OnFrameBegin();
    EXPECT_FALSE(action->IsPressed());
    EXPECT_FALSE(action->WasPerformedThisFrame());
    left->SetFeatureValue(CommonUsages::grip, 0.5f);
    input.OnFrameBegin();
    EXPECT_TRUE(action->IsPressed());
    EXPECT_TRUE(action->WasPerformedThisFrame());
}

TEST_F(InputActionTest, ValuePerformsWhenItChangesToNonZero) {
    auto left = AddController(C::Left);
    auto action =
        input.CreateAction("stick", InputActionType::Value, "<XRController>{LeftHand}/{primary2DAxis}");
    action->Enable();
    // Unlike a button, a value performs again on each change between non-zero values: (0.2, 0) to
    // (0.3, 0.1) counts, staying at (0.2, 0) does not, and neither does the return to zero.
    struct Step {
        glm::vec2 value;
        bool performed;
    };
    const std::vector<Step> frames = {
        {{0, 0}, false}, {{0.2f, 0}, true}, {{0.2f, 0}, false}, {{0.3f, 0.1f}, true}, {{0, 0}, false}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        left->SetFeatureValue(CommonUsages::primary2DAxis, frames[i].value);
        input.OnFrameBegin();
        EXPECT_EQ(action->WasPerformedThisFrame(), frames[i].performed) << "frame " << i;
    }
}

TEST_F(InputActionTest, MostActuatedBindingWins) {
    auto left = AddController(C::Left);
    auto right = AddController(C::Right);
    auto action = input.CreateAction("anyGrip", InputActionType::Value, "<XRController>{LeftHand}/{grip}");
    // The stronger grip is put on the second binding, so taking the first would read 0.3 and
    // adding them 1.0. The expected 0.7 fits only the larger one.
    action->AddBinding("<XRController>{RightHand}/{grip}");
    action->Enable();
    left->SetFeatureValue(CommonUsages::grip, 0.3f);
    right->SetFeatureValue(CommonUsages::grip, 0.7f);
    EXPECT_FLOAT_EQ(action->ReadFloat(), 0.7f);
    EXPECT_EQ(action->bindings()[0].path, "<XRController>{LeftHand}/{grip}");
}

TEST_F(InputActionTest, SystemDoesNotDangleWhenActionsDie) {
    auto right = AddController(C::Right);
    auto kept =
        input.CreateAction("kept", InputActionType::Button, "<XRController>{RightHand}/{primaryButton}");
    kept->Enable();
    // The returned pointers are dropped at once, so these actions die immediately. The count of 1
    // afterwards shows that the system does not keep its actions alive.
    for (int i = 0; i < 22; ++i)
        input.CreateAction("gone", InputActionType::Value, "<XRController>{LeftHand}/{grip}");
    EXPECT_EQ(input.actionCount(), 1u);
    right->SetFeatureValue(CommonUsages::primaryButton, true);
    input.OnFrameBegin();
    EXPECT_TRUE(kept->WasPerformedThisFrame());

    // An action moved to another system is latched by that one only.
    InputSystem other(xr);
    // Registering takes the action away from its first system. Latched by two, it would be
    // compared with its own fresh state the second time and lose the press.
    other.Register(kept);
    EXPECT_EQ(input.actionCount(), 0u);
    EXPECT_EQ(other.actionCount(), 1u);
}

// Removes the parts in the awkward order, devices first and then the system, while the action is
// still held and enabled.
TEST(InputActionLifetime, ActionsOutlivingTheirSystemOrDevicesReadZero) {
    std::shared_ptr<InputAction> action;
    auto xr = std::make_unique<XRDevices>();
    auto left = xr->AddDevice({.characteristics = C::Controller | C::Left});
    left->SetFeatureValue(CommonUsages::grip, 0.9f);
    {
        InputSystem system(*xr);
        action = system.CreateAction("g", InputActionType::Value, "<XRController>{LeftHand}/{grip}");
        action->Enable();
        EXPECT_FLOAT_EQ(action->ReadFloat(), 0.9f);
        // The system was built from a reference to these devices, yet reading and OnFrameBegin
        // must both still work once they are gone.
        xr.reset();
        EXPECT_EQ(action->ReadFloat(), 0.0f);
        system.OnFrameBegin();
    }
    EXPECT_EQ(action->ReadFloat(), 0.0f);
    EXPECT_FALSE(action->IsPressed());

    // Built directly and not through CreateAction, so it has no system to find devices with and
    // reads zero even when enabled.
    InputAction unregistered("u", InputActionType::Value, "<XRController>{LeftHand}/{grip}");
    unregistered.Enable();
    EXPECT_EQ(unregistered.ReadFloat(), 0.0f);
}

TEST_F(InputActionTest, AssetsEnableAndFindActionsMapByMap) {
    auto asset = std::make_shared<InputActionAsset>("Rig");
    auto left = std::make_shared<InputActionMap>("Left");
    auto right = std::make_shared<InputActionMap>("Right");
    left->AddAction(input.CreateAction("grip", InputActionType::Value, "<XRController>{LeftHand}/{grip}"));
    // A null action is ignored, which is why the map's size is checked as 1 below.
    left->AddAction(nullptr);
    right->AddAction(input.CreateAction("grip", InputActionType::Value, "<XRController>{RightHand}/{grip}"));
    right->AddAction(input.CreateAction("menu", InputActionType::Button, "<XRController>{RightHand}/{menu}"));
    asset->AddActionMap(left);
    asset->AddActionMap(right);

    // Both maps have an action named grip. The search follows the order in which the maps were
    // added, so the left one is found.
    EXPECT_EQ(asset->FindAction("grip"), left->actions()[0]);
    EXPECT_EQ(asset->FindAction("menu"), right->actions()[1]);
    EXPECT_EQ(asset->FindAction("nothing"), nullptr);
    EXPECT_EQ(asset->FindActionMap("Right"), right);
    EXPECT_EQ(left->actions().size(), 1u);

    asset->Enable();
    EXPECT_TRUE(left->enabled());
    EXPECT_TRUE(right->enabled());
    // Disabling one map reaches its own actions only; the left map stays enabled until the whole
    // asset is disabled.
    right->Disable();
    EXPECT_FALSE(right->actions()[1]->enabled());
    EXPECT_TRUE(left->actions()[0]->enabled());
    asset->Disable();
    EXPECT_FALSE(left->actions()[0]->enabled());
}

}  // namespace
}  // namespace engine
