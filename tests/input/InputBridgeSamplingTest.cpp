/*
 * Feeds feature values into simulated controllers, runs frames and compares the fields that
 * InputBridge exposes afterwards. Tables of member pointers let one loop check many controls: a
 * row ties a device feature on one hand to the fields it must drive. The parameterised suite runs
 * for two sources that differ in clamping and in the dead zone, and later tests cover axis
 * swapping, missing hardware and listeners. Values must be set before the step that samples them,
 * and the edge flags compare that step with the one before it, so the number of steps is part of
 * each expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/InputBridge.h"
#include "input/InputBridgeFixture.h"

namespace Torvik {

// Anything but XRInput is reported as VantaInput, which is enough while the suite below is
// instantiated with just these two. A third source there would need its own name, since test name
// suffixes must be unique.
static const char* SourceName(XRInputSource source) {
    return source == XRInputSource::XRInput ? "XRInput" : "VantaInput";
}

// Beside the enum, where the test framework's printer looks for it.
static void PrintTo(XRInputSource source, std::ostream* os) {
    *os << SourceName(source);
}

namespace {

using namespace testing_support;
using engine::FeatureUsage;
using engine::Vector2;
namespace Usages = engine::CommonUsages;

// One analog control: the device feature that feeds it and the bridge's fields.
struct AnalogControl {
    const char* name;
    // Selects the device, because the same usage exists on both hands.
    bool left;
    FeatureUsage<float> usage;
    // A pointer to a member holds no object, so the table can be built before any bridge exists;
    // the test binds it with bridge->*level.
    float InputBridge::*level;
    bool InputBridge::*down;
    bool InputBridge::*up;  // null for grips
};

const std::vector<AnalogControl> kAnalogControls = {
    {"LeftGrip", true, Usages::grip, &InputBridge::LeftGrip, &InputBridge::LeftGripDown, nullptr},
    {"RightGrip", false, Usages::grip, &InputBridge::RightGrip, &InputBridge::RightGripDown, nullptr},
    {"LeftTrigger", true, Usages::trigger, &InputBridge::LeftTrigger, &InputBridge::LeftTriggerDown,
     &InputBridge::LeftTriggerUp},
    {"RightTrigger", false, Usages::trigger, &InputBridge::RightTrigger, &InputBridge::RightTriggerDown,
     &InputBridge::RightTriggerUp},
};

// One transition between two consecutive frames: previous is sampled first, now in the next frame,
// and the expectations describe the state after that second frame. Both sources share the edge
// columns, as clamping changes the level but no edge in these cases.
struct AnalogCase {
    const char* name;
    float previous;
    float now;
    float levelXR;     // clamped and rounded
    float levelVanta;  // rounded only
    bool down;
    bool up;
};

const std::vector<AnalogCase> kAnalogCases = {
    {"rises to exactly the threshold", 0.1f, 0.2f, 0.2f, 0.2f, true, false},
    {"falls from exactly the threshold", 0.2f, 0.1f, 0.1f, 0.1f, false, false},
    {"falls from above the threshold", 0.3f, 0.1f, 0.1f, 0.1f, false, true},
    {"falls onto the threshold from above", 0.3f, 0.2f, 0.2f, 0.2f, false, false},
    {"stays above", 0.5f, 0.6f, 0.6f, 0.6f, false, false},
    {"stays just below", 0.0f, 0.199f, 0.199f, 0.199f, false, false},
    {"rounds up onto the threshold", 0.1f, 0.1996f, 0.2f, 0.2f, true, false},
    {"half a thousandth goes to the even below", 0.0f, 0.0125f, 0.012f, 0.012f, false, false},
    {"half a thousandth goes to the even above", 0.0f, 0.0135f, 0.014f, 0.014f, false, false},
    {"above one", 0.0f, 1.3f, 1.0f, 1.3f, true, false},
    {"below zero", 0.3f, -0.1f, 0.0f, -0.1f, false, true},
};

// WithParamInterface adds the parameter to a fixture that already is a gtest Test; TestWithParam
// would bring in a second Test base. Each TEST_P body runs once per source.
class InputBridgeSampling : public BridgeWorld, public ::testing::WithParamInterface<XRInputSource> {
protected:
    // Both controllers exist before the bridge is made, so the first Step of a test can already
    // sample them.
    void SetUp() override {
        left = AddController(kLeftHand, "Left");
        right = AddController(kRightHand, "Right");
        bridge = &MakeBridge(GetParam());
    }
    engine::XRDevice& Hand(bool isLeft) { return isLeft ? *left : *right; }

    std::shared_ptr<engine::XRDevice> left, right;
    // Refers to the object returned by MakeBridge and does not own it.
    InputBridge* bridge = nullptr;
};

// Runs 4 controls against 11 cases with three frames each: the previous value, the new value, and
// the new value again.
TEST_P(InputBridgeSampling, AnalogEdgesRoundingAndClamping) {
    const bool vanta = GetParam() == XRInputSource::VantaInput;
    for (const auto& control : kAnalogControls)
        for (const auto& c : kAnalogCases) {
            SCOPED_TRACE(std::string(control.name) + ": " + c.name);
            // Sampling the previous value first gives each case its own baseline. After "above
            // one" the level is still 1.0 or 1.3, and without this frame the next case would
            // compare against that instead of 0.3.
            Hand(control.left).SetFeatureValue(control.usage, c.previous);
            Step();
            Hand(control.left).SetFeatureValue(control.usage, c.now);
            Step();
            // Only the level depends on the source: an input of 1.3 reads 1.0 through XRInput and
            // stays 1.3 through VantaInput.
            EXPECT_FLOAT_EQ(bridge->*control.level, vanta ? c.levelVanta : c.levelXR);
            EXPECT_EQ(bridge->*control.down, c.down);
            // Going through a null member pointer is undefined behaviour, so the grips skip the
            // release check here and below.
            if (control.up) {
                EXPECT_EQ(bridge->*control.up, c.up);
            }
            Step();  // the edges last one frame only
            EXPECT_FALSE(bridge->*control.down);
            if (control.up) {
                EXPECT_FALSE(bridge->*control.up);
            }
        }
}

// The boolean counterpart of AnalogControl; there is no threshold or rounding, so level is the
// pressed state itself.
struct DigitalControl {
    const char* name;
    bool left;
    FeatureUsage<bool> usage;
    bool InputBridge::*level;
    bool InputBridge::*down;
    bool InputBridge::*up;  // null for the menu buttons
};

// Names differ per hand while the usages repeat: primaryButton is A on the right and X on the
// left, and menuButton is Start on the right and Back on the left.
const std::vector<DigitalControl> kDigitalControls = {
    {"AButton", false, Usages::primaryButton, &InputBridge::AButton, &InputBridge::AButtonDown,
     &InputBridge::AButtonUp},
    {"BButton", false, Usages::secondaryButton, &InputBridge::BButton, &InputBridge::BButtonDown,
     &InputBridge::BButtonUp},
    {"XButton", true, Usages::primaryButton, &InputBridge::XButton, &InputBridge::XButtonDown,
     &InputBridge::XButtonUp},
    {"YButton", true, Usages::secondaryButton, &InputBridge::YButton, &InputBridge::YButtonDown,
     &InputBridge::YButtonUp},
    {"StartButton", false, Usages::menuButton, &InputBridge::StartButton, &InputBridge::StartButtonDown,
     nullptr},
    {"BackButton", true, Usages::menuButton, &InputBridge::BackButton, &InputBridge::BackButtonDown, nullptr},
    {"LeftThumbstick", true, Usages::primary2DAxisClick, &InputBridge::LeftThumbstick,
     &InputBridge::LeftThumbstickDown, &InputBridge::LeftThumbstickUp},
    {"RightThumbstick", false, Usages::primary2DAxisClick, &InputBridge::RightThumbstick,
     &InputBridge::RightThumbstickDown, &InputBridge::RightThumbstickUp},
};

// Plays press, hold, release and rest for each control in turn. The rows depend on one another,
// because the edges in a row come from the difference to the row before; row 0 relies on the
// control starting released.
TEST_P(InputBridgeSampling, DigitalEdgesFollowPressAndRelease) {
    struct Frame {
        bool pressed, level, down, up;
    };
    // Down is true in row 0 alone and up in row 2 alone, while level follows pressed in all four
    // rows.
    const std::vector<Frame> frames = {{true, true, true, false},
                                       {true, true, false, false},
                                       {false, false, false, true},
                                       {false, false, false, false}};
    for (const auto& control : kDigitalControls) {
        SCOPED_TRACE(control.name);
        for (size_t i = 0; i < frames.size(); ++i) {
            // Nested inside the control's trace, so a failure names both the control and the row.
            SCOPED_TRACE("frame " + std::to_string(i));
            Hand(control.left).SetFeatureValue(control.usage, frames[i].pressed);
            Step();
            EXPECT_EQ(bridge->*control.level, frames[i].level);
            EXPECT_EQ(bridge->*control.down, frames[i].down);
            if (control.up) {
                EXPECT_EQ(bridge->*control.up, frames[i].up);
            }
        }
    }
}

// X and A share the primaryButton usage. Pressing it on the left device alone shows that the
// lookup goes by hand: a mix-up would set AButton as well or instead.
TEST_P(InputBridgeSampling, ButtonsReadTheirOwnHand) {
    left->SetFeatureValue(Usages::primaryButton, true);
    Step();
    EXPECT_TRUE(bridge->XButton);
    EXPECT_FALSE(bridge->AButton);
}

TEST_P(InputBridgeSampling, AxesAndDeadZone) {
    const bool vanta = GetParam() == XRInputSource::VantaInput;
    // The components sit on both sides of the 0.001 limit and in both signs: 0.0005 and -0.0009
    // lie inside the dead zone, 0.001 and -0.001 exactly on its edge.
    left->SetFeatureValue(Usages::primary2DAxis, Vector2(0.0005f, 0.001f));
    left->SetFeatureValue(Usages::secondary2DAxis, Vector2(-0.0009f, -0.5f));
    right->SetFeatureValue(Usages::primary2DAxis, Vector2(-0.001f, -0.0002f));
    right->SetFeatureValue(Usages::secondary2DAxis, Vector2(0.75f, 0.0f));
    Step();
    if (vanta) {  // copied as they are
        EXPECT_EQ(bridge->LeftThumbstickAxis, Vector2(0.0005f, 0.001f));
        EXPECT_EQ(bridge->LeftTouchPadAxis, Vector2(-0.0009f, -0.5f));
        EXPECT_EQ(bridge->RightThumbstickAxis, Vector2(-0.001f, -0.0002f));
    } else {  // below the dead zone becomes 0, at it stays
        // The dead zone works on the magnitude of each component separately, so -0.5 survives next
        // to a zeroed -0.0009.
        EXPECT_EQ(bridge->LeftThumbstickAxis, Vector2(0.0f, 0.001f));
        EXPECT_EQ(bridge->LeftTouchPadAxis, Vector2(0.0f, -0.5f));
        EXPECT_EQ(bridge->RightThumbstickAxis, Vector2(-0.001f, 0.0f));
    }
    // Both sources agree here, since 0.75 is far outside the dead zone and 0 is unchanged by it.
    EXPECT_EQ(bridge->RightTouchPadAxis, Vector2(0.75f, 0.0f));
}

// Near flags are derived from float touch features. One feature is set per hand, a different one
// on each, so a flag wired to the wrong hand or the wrong feature fails one of the four checks.
TEST_P(InputBridgeSampling, ProximityFromTouchFeatures) {
    left->SetFeatureValue(Usages::indexTouch, 0.4f);
    right->SetFeatureValue(Usages::thumbTouch, 1.0f);
    Step();
    EXPECT_TRUE(bridge->LeftTriggerNear);
    EXPECT_FALSE(bridge->RightTriggerNear);
    EXPECT_FALSE(bridge->LeftThumbNear);
    EXPECT_TRUE(bridge->RightThumbNear);
    // Back at zero the flag must clear in the next frame; it follows the sample and does not
    // latch.
    left->SetFeatureValue(Usages::indexTouch, 0.0f);
    Step();
    EXPECT_FALSE(bridge->LeftTriggerNear);
}

// The last argument turns the source into the test name suffix, which has to be a valid identifier
// part; SourceName returns plain letters.
INSTANTIATE_TEST_SUITE_P(InputBridgeSources, InputBridgeSampling,
                         ::testing::Values(XRInputSource::XRInput, XRInputSource::VantaInput),
                         [](const auto& info) { return std::string(SourceName(info.param)); });

// ---------------------------------------------------------------- the XR layer only

class InputBridgeXRSampling : public BridgeWorld {};

// Each case sets at most one touch feature, on both hands alike, and a single one is enough to
// make the thumb near. A float touch counts when it is above zero: 0.3 does, while -0.5 clamps to
// 0 and does not.
TEST(InputBridgeThumbNear, TakesTheFirstTouchOfTheChain) {
    struct Case {
        const char* name;
        std::function<void(engine::XRDevice&)> touch;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](engine::XRDevice&) {}, false},
        {"thumb touch", [](engine::XRDevice& d) { d.SetFeatureValue(Usages::thumbTouch, 0.3f); }, true},
        {"negative thumb touch clamps to 0",
         [](engine::XRDevice& d) { d.SetFeatureValue(Usages::thumbTouch, -0.5f); }, false},
        {"primary touch", [](engine::XRDevice& d) { d.SetFeatureValue(Usages::primaryTouch, true); }, true},
        {"secondary touch", [](engine::XRDevice& d) { d.SetFeatureValue(Usages::secondaryTouch, true); },
         true},
        {"stick touch", [](engine::XRDevice& d) { d.SetFeatureValue(Usages::primary2DAxisTouch, true); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case keeps a touch set in one case from being seen in the next.
        BridgeScene scene;
        // The pointer returned by AddController is dropped after this statement, so the test
        // relies on the scene keeping the device.
        c.touch(*scene.AddController(kLeftHand));
        c.touch(*scene.AddController(kRightHand));
        auto& b = scene.MakeBridge();
        scene.Step();
        EXPECT_EQ(b.LeftThumbNear, c.expected);
        EXPECT_EQ(b.RightThumbNear, c.expected);
    }
}

TEST_F(InputBridgeXRSampling, CustomDeadZonePerComponent) {
    auto left = AddController(kLeftHand);
    auto& bridge = MakeBridge(XRInputSource::XRInput, [](InputBridge& b) {
        b.ThumbstickDeadzoneX = 0.1f;
        b.ThumbstickDeadzoneY = 0.3f;
    });
    left->SetFeatureValue(Usages::primary2DAxis, Vector2(0.1f, 0.29f));
    Step();
    EXPECT_EQ(bridge.LeftThumbstickAxis, Vector2(0.1f, 0.0f));
}

// With these device names the secondary axis drives the thumbstick and the primary axis the touch
// pad. The values lie on different components, (0.5, 0) and (0, 0.7), so a missing swap cannot
// pass by chance.
TEST_F(InputBridgeXRSampling, IndexControllersSwapTheTwoAxes) {
    auto left = AddController(kLeftHand, "Knuckles Left");
    auto right = AddController(kRightHand, "Knuckles Right");
    for (auto* hand : {left.get(), right.get()}) {
        hand->SetFeatureValue(Usages::primary2DAxis, Vector2(0.5f, 0.0f));
        hand->SetFeatureValue(Usages::secondary2DAxis, Vector2(0.0f, 0.7f));
        // The click moves along with its axis and has to arrive as the thumbstick press.
        hand->SetFeatureValue(Usages::secondary2DAxisClick, true);
    }
    auto& bridge = MakeBridge();
    Step();
    EXPECT_TRUE(bridge.SupportsBothTouchPadAndJoystick);
    EXPECT_EQ(bridge.LeftThumbstickAxis, Vector2(0.0f, 0.7f));
    EXPECT_EQ(bridge.LeftTouchPadAxis, Vector2(0.5f, 0.0f));
    EXPECT_EQ(bridge.RightThumbstickAxis, Vector2(0.0f, 0.7f));
    EXPECT_EQ(bridge.RightTouchPadAxis, Vector2(0.5f, 0.0f));
    // The left hand checks the edge and the right hand the level; after one frame with the click
    // held both must be true.
    EXPECT_TRUE(bridge.LeftThumbstickDown);
    EXPECT_TRUE(bridge.RightThumbstick);
}

// Same feature values as in the previous test under another device name: the axes are not swapped,
// and the secondary click does not press the thumbstick.
TEST_F(InputBridgeXRSampling, OtherControllersUseThePrimaryAxisAsThumbstick) {
    auto left = AddController(kLeftHand, "Touch Left");
    left->SetFeatureValue(Usages::primary2DAxis, Vector2(0.5f, 0.0f));
    left->SetFeatureValue(Usages::secondary2DAxis, Vector2(0.0f, 0.7f));
    left->SetFeatureValue(Usages::secondary2DAxisClick, true);
    auto& bridge = MakeBridge();
    Step();
    EXPECT_EQ(bridge.LeftThumbstickAxis, Vector2(0.5f, 0.0f));
    EXPECT_EQ(bridge.LeftTouchPadAxis, Vector2(0.0f, 0.7f));
    EXPECT_FALSE(bridge.LeftThumbstick);
}

// No controller is added, so a sample finds no device to read. Three frames show that the defaults
// hold over time, not just after the first.
TEST_F(InputBridgeXRSampling, NoHardwareYieldsZerosAndFalse) {
    auto& bridge = MakeBridge();
    Step(3);
    EXPECT_EQ(bridge.LeftGrip, 0.0f);
    EXPECT_EQ(bridge.RightTrigger, 0.0f);
    EXPECT_FALSE(bridge.AButton);
    EXPECT_FALSE(bridge.LeftTriggerNear);
    EXPECT_EQ(bridge.LeftThumbstickAxis, Vector2(0.0f));
    EXPECT_FALSE(bridge.HMDActive);
}

// The device is left-handed and a controller but lacks the HeldInHand characteristic, so its full
// grip of 1.0 must not reach LeftGrip.
TEST_F(InputBridgeXRSampling, ControllersMustBeHeldInHand) {
    auto tracker = xr.AddDevice({.name = "Tracker", .characteristics = C::Left | C::Controller});
    tracker->SetFeatureValue(Usages::grip, 1.0f);
    auto& bridge = MakeBridge();
    Step();
    EXPECT_EQ(bridge.LeftGrip, 0.0f);
}

// ---------------------------------------------------------------- the callback list and other sources

class InputBridgeInputsUpdated : public BridgeWorld {};

// The event is raised once a frame, except for OVRInput, where three frames give 6 calls instead
// of 3.
TEST(InputBridgeInputsUpdatedCount, OncePerFrameTwiceWithOVRInput) {
    struct Case {
        XRInputSource source;
        int perFrame;
    };
    const std::vector<Case> cases = {{XRInputSource::XRInput, 1},    {XRInputSource::OVRInput, 2},
                                     {XRInputSource::SteamVR, 1},    {XRInputSource::Pico, 1},
                                     {XRInputSource::VantaInput, 1}, {XRInputSource::WebXR, 1},
                                     {XRInputSource::None, 1}};
    for (const auto& c : cases) {
        // Traced as a number, because SourceName can tell only two sources apart.
        SCOPED_TRACE(static_cast<int>(c.source));
        BridgeScene scene;
        int raised = 0;
        // The listener list is static and not tied to one bridge, while this listener captures a
        // local by reference; it is valid for this iteration only.
        InputBridge::OnInputsUpdated.AddListener([&] { ++raised; });
        scene.MakeBridge(c.source);
        scene.Step(3);
        EXPECT_EQ(raised, 3 * c.perFrame);
    }
}

// Listeners run after sampling, so what they write is what the rest of the frame sees.
TEST_F(InputBridgeInputsUpdated, ListenersOverwriteTheSampledState) {
    auto left = AddController(kLeftHand);
    auto& bridge = MakeBridge();
    int frame = 0;
    InputBridge::OnInputsUpdated.AddListener([&] {
        // Writes in the first frame only, which leaves the second to show the plain sample again.
        if (++frame == 1) {
            bridge.LeftTrigger = 0.8f;
            bridge.AButton = true;
        }
    });
    left->SetFeatureValue(Usages::trigger, 0.1f);
    Step();
    EXPECT_FLOAT_EQ(bridge.LeftTrigger, 0.8f);
    EXPECT_TRUE(bridge.AButton);
    // The next sampling sees the written values as the previous ones.
    Step();
    // The device still reports 0.1. Against the written 0.8 that is a fall through 0.2, so an up
    // edge appears although the hardware never moved.
    EXPECT_FLOAT_EQ(bridge.LeftTrigger, 0.1f);
    EXPECT_TRUE(bridge.LeftTriggerUp);
    EXPECT_TRUE(bridge.AButtonUp);
}

// These sources read no controller, so a listener is the only writer. A grip of 0.9 on the device
// must leave RightGrip at 0.
TEST(InputBridgeUnsampledSources, KeepWhatListenersWrite) {
    for (auto source : {XRInputSource::SteamVR, XRInputSource::Pico, XRInputSource::WebXR,
                        XRInputSource::None, XRInputSource::OVRInput}) {
        SCOPED_TRACE(static_cast<int>(source));
        BridgeScene scene;
        scene.AddController(kRightHand)->SetFeatureValue(Usages::grip, 0.9f);
        InputBridge* b = &scene.MakeBridge(source);
        // Limits the write to the first call, also for OVRInput, which calls the listener twice a
        // frame. The value then has to survive the second frame untouched.
        bool once = true;
        InputBridge::OnInputsUpdated.AddListener([&] {
            if (once) b->RightTrigger = 0.5f;
            once = false;
        });
        scene.Step(2);
        EXPECT_FLOAT_EQ(b->RightTrigger, 0.5f);
        EXPECT_EQ(b->RightGrip, 0.0f);
    }
}

}  // namespace
}  // namespace Torvik
