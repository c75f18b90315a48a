/*
 * Checks how a connected controller's name and inputs reach the components that depend on them:
 * model offsets, the choice of model, forced grabs by pinching and button queries. The scenes
 * inherit a world, an input bridge and a device service from the bridge fixture. A test usually
 * creates the bridge first, connects controllers by name, builds the component and steps the
 * world. The model selector is the exception, as it reacts to the bridge's controller-found event,
 * which the tests raise by hand. That event belongs to the class and not to one bridge, so a
 * listener has to be gone when its object is.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/FeatureUsage.h"
#include "grab/Grabber.h"
#include "input/ControllerBindingHelper.h"
#include "input/ControllerModelSelector.h"
#include "input/ControllerOffsetHelper.h"
#include "input/InputBridgeFixture.h"
#include "input/XRHandsController.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace testing_support;
using engine::Vector3;

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ---------------------------------------------------------------- offsets

struct OffsetCase {
    std::string name;
    std::string controller;
    ControllerHand hand;
    std::string row;  // empty: no row
    Vector3 moved;
    float tilt;  // degrees about x
    friend void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }
};

class ControllerOffsetTest : public ::testing::TestWithParam<OffsetCase>, public BridgeScene {
protected:
    // The position, the hand and a scene row are set inside the build, so the helper wakes with
    // them in place.
    ControllerOffsetHelper& MakeHelper(ControllerHand hand) {
        ControllerOffsetHelper* helper = nullptr;
        world.Build([&] {
            auto& object = world.CreateGameObject("Model");
            object.transform().SetLocalPosition(kStart);
            helper = &object.AddComponent<ControllerOffsetHelper>();
            helper->ControllerHand = hand;
            // A row with offsets of 1 on all axes, far larger than the built-in ones. If it were
            // applied it would stand out at once in the measured movement.
            helper->ControllerOffsets = {ControllerOffset{"Scene row", Vector3(1.0f), Vector3(1.0f), {}, {}}};
        });
        return *helper;
    }
    // A start away from the origin shows that the offset is added to the local position and does
    // not replace it.
    const Vector3 kStart{0.0f, 1.0f, 0.0f};
};

TEST_P(ControllerOffsetTest, AppliesTheMatchingRowOnce) {
    MakeBridge();
    AddController(kRightHand, GetParam().controller);
    auto& helper = MakeHelper(GetParam().hand);
    // More frames than needed: an offset applied per frame would add up to five times the expected
    // movement.
    Step(5);
    EXPECT_EQ(helper.thisControllerModel, GetParam().controller);
    ASSERT_EQ(helper.ControllerOffsets.size(), 5u);  // the scene's table was replaced
    EXPECT_EQ(helper.ControllerOffsets.front().ControllerName, "Oculus Touch Controller OpenXR");
    if (GetParam().row.empty()) {
        EXPECT_FALSE(helper.thisOffset.has_value());
    } else {
        ASSERT_TRUE(helper.thisOffset.has_value());
        EXPECT_EQ(helper.thisOffset->ControllerName, GetParam().row);
    }
    ExpectNear(helper.transform().localPosition() - kStart, GetParam().moved);
    EXPECT_NEAR(helper.transform().localEulerAngles().x, GetParam().tilt, 1e-3f);
}

// The right and left hands get mirrored x offsets, such as -0.002 and 0.002. A name can fit
// several rows and the first in the table wins: the Quest 2 name also contains "OpenVR Controller"
// but takes the more specific row. A row may match in the middle of a name, as "Controller OpenXR"
// does in the generic case. With no hand chosen the row is recorded but nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Controllers, ControllerOffsetTest,
    ::testing::Values(
        OffsetCase{"touch openxr right", "Oculus Touch Controller OpenXR", ControllerHand::Right,
                   "Oculus Touch Controller OpenXR", Vector3(-0.002f, -0.02f, 0.04f), 60.0f},
        OffsetCase{"touch openxr left", "Oculus Touch Controller OpenXR", ControllerHand::Left,
                   "Oculus Touch Controller OpenXR", Vector3(0.002f, -0.02f, 0.04f), 60.0f},
        OffsetCase{"touch without openxr", "Oculus Touch Controller", ControllerHand::Right,
                   "Oculus Touch Controller", Vector3(0.0f), 0.0f},
        OffsetCase{"openvr quest 2 first prefix", "OpenVR Controller(Oculus Quest 2)", ControllerHand::Right,
                   "OpenVR Controller(Oculus Quest", Vector3(-0.0075f, -0.005f, -0.0525f), 40.0f},
        OffsetCase{"openvr other", "OpenVR Controller(Vive)", ControllerHand::Left, "OpenVR Controller",
                   Vector3(0.0075f, -0.005f, -0.0525f), 40.0f},
        OffsetCase{"generic openxr", "Generic Controller OpenXR", ControllerHand::Right, "Controller OpenXR",
                   Vector3(-0.002f, -0.02f, 0.04f), 60.0f},
        OffsetCase{"no row", "Mystery Wand", ControllerHand::Right, "", Vector3(0.0f), 0.0f},
        OffsetCase{"hand none records the row", "Oculus Touch Controller OpenXR", ControllerHand::None,
                   "Oculus Touch Controller OpenXR", Vector3(0.0f), 0.0f}),
    testsupport::CaseName{});

class ControllerOffsetLife : public BridgeWorld {};

TEST_F(ControllerOffsetLife, PollsUntilANameIsKnownThenAppliesOncePerLife) {
    MakeBridge();
    ControllerOffsetHelper* helper = nullptr;
    world.Build([&] { helper = &world.CreateGameObject("Model").AddComponent<ControllerOffsetHelper>(); });
    // No controller is connected yet, so the helper has no name to look up. The table stays empty
    // too, as it is filled once a name is known.
    Step(3);
    EXPECT_TRUE(helper->thisControllerModel.empty());
    EXPECT_TRUE(helper->ControllerOffsets.empty());
    EXPECT_EQ(helper->transform().localPosition(), Vector3(0.0f));

    AddController(kRightHand, "Oculus Touch Controller OpenXR");
    Step(3);
    // No hand was set on this helper, and the negative x shows that it takes the right hand's
    // offset by default.
    ExpectNear(helper->transform().localPosition(), Vector3(-0.002f, -0.02f, 0.04f));
    // Switching off and on must not count as a new life. A second application would double the
    // position to (-0.004, -0.04, 0.08).
    helper->SetEnabled(false);
    helper->SetEnabled(true);
    Step(3);
    ExpectNear(helper->transform().localPosition(), Vector3(-0.002f, -0.02f, 0.04f));  // not a second time
}

// ---------------------------------------------------------------- models

struct ModelScene : BridgeScene {
    // The children are created before the selector is added, and all of them start switched on.
    ControllerModelSelector& MakeSelector(int children) {
        ControllerModelSelector* selector = nullptr;
        world.Build([&] {
            auto& holder = world.CreateGameObject("Models");
            for (int i = 0; i < children; ++i)
                world.CreateGameObject("Model" + std::to_string(i), &holder.transform());
            selector = &holder.AddComponent<ControllerModelSelector>();
        });
        return *selector;
    }
    // The indices of the children that are switched on.
    static std::vector<int> Shown(const ControllerModelSelector& selector) {
        // Reads each child's own switch, so the result does not depend on whether a parent is
        // active.
        std::vector<int> on;
        for (int i = 0; i < selector.transform().childCount(); ++i)
            if (selector.transform().GetChild(i)->gameObject().activeSelf()) on.push_back(i);
        return on;
    }
    // The earlier controller is removed first, so its name cannot be picked up in place of the new
    // one. The event is raised by hand and the selector reacts within the call, without a step.
    void Connect(const std::string& name) {
        if (controller) xr.RemoveDevice(*controller);
        controller = AddController(kRightHand, name);
        InputBridge::OnControllerFound.Invoke();
    }
    // Empty until the first Connect, and kept so that the next one can remove this device.
    std::shared_ptr<engine::XRDevice> controller;
};

class ControllerModels : public ::testing::Test, public ModelScene {};

struct ModelCase {
    std::string name;
    std::string controller;
    std::vector<int> shown;
    friend void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }
};

class ControllerModelNames : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ControllerModelNames, TheNameChoosesTheChild) {
    ModelScene scene;
    scene.MakeBridge();
    auto& selector = scene.MakeSelector(3);
    scene.Connect(GetParam().controller);
    EXPECT_EQ(ModelScene::Shown(selector), GetParam().shown);
}

// Choosing a child switches off the one shown before, which is child 0 at the start, and leaves
// the others as they are. {1, 2} therefore means that another child was chosen, and {0, 1, 2} that
// child 0 was. "Oculus Quest 2" also contains "Oculus Quest", so the longer name has to win. Case
// is ignored.
INSTANTIATE_TEST_SUITE_P(Names, ControllerModelNames,
                         ::testing::Values(ModelCase{"quest 2", "Oculus Quest 2", {0, 1, 2}},
                                           ModelCase{
                                               "quest 2 upper case", "OCULUS QUEST 2 CONTROLLER", {0, 1, 2}},
                                           ModelCase{"quest", "Oculus Quest", {1, 2}},
                                           ModelCase{"rift", "Rift S Controller", {1, 2}},
                                           ModelCase{"other", "Index Controller", {0, 1, 2}}),
                         testsupport::CaseName{});

TEST_F(ControllerModels, ChangesOnlyWhenTheBridgeFindsAControllerAndNeverOutsideTheChildren) {
    MakeBridge();
    auto& selector = MakeSelector(2);
    // Added directly and not through Connect, so no event is raised and the frames alone must not
    // change the model.
    AddController(kRightHand, "Rift S");
    Step(2);
    EXPECT_EQ(Shown(selector), (std::vector<int>{0, 1}));  // no notice yet
    InputBridge::OnControllerFound.Invoke();
    EXPECT_EQ(Shown(selector), (std::vector<int>{0, 1}));  // child 2 is missing: nothing changes
    // The index must stay at 0 too. If it moved to the missing child, the later choice of child 1
    // would fail to switch child 0 off.
    EXPECT_EQ(selector.shownIndex(), 0);

    // A negative index is ignored in the same way as one past the last child.
    selector.EnableChildController(-1);
    EXPECT_EQ(Shown(selector), (std::vector<int>{0, 1}));
    selector.EnableChildController(1);
    EXPECT_EQ(Shown(selector), (std::vector<int>{1}));
}

TEST_F(ControllerModels, AShownChildThatIsGoneIsSkipped) {
    MakeBridge();
    auto& selector = MakeSelector(3);
    // Makes child 2 the shown one, which also switches child 0 off. The next choice then has to
    // hide a child that no longer exists.
    selector.EnableChildController(2);
    // Removed at once and not at the end of a frame, as no step runs before the next choice.
    world.DestroyImmediate(&selector.transform().GetChild(2)->gameObject());
    selector.EnableChildController(0);
    // Child 0 comes back on although the hiding half of the change had nothing to act on.
    EXPECT_EQ(Shown(selector), (std::vector<int>{0, 1}));
    EXPECT_EQ(selector.shownIndex(), 0);
}

TEST_F(ControllerModels, ListensOnlyWhileSwitchedOnAndNotAfterItIsGone) {
    MakeBridge();
    auto& selector = MakeSelector(3);
    // While switched off the selector must miss the event completely, so all three children stay
    // on.
    selector.SetEnabled(false);
    Connect("Oculus Quest");
    EXPECT_EQ(Shown(selector), (std::vector<int>{0, 1, 2}));
    selector.SetEnabled(true);
    // Switching on does not replay the missed event, so the controller is connected again to raise
    // a new one.
    Connect("Oculus Quest");
    EXPECT_EQ(Shown(selector), (std::vector<int>{1, 2}));

    selector.OnApplicationQuit();  // a quitting selector leaves its listener; it goes with the object
    world.DestroyImmediate(&selector.gameObject());
    Connect("Rift");  // must not reach the destroyed selector
}

// ---------------------------------------------------------------- pinches and bindings

struct PinchCase {
    std::string name;
    float left;
    float right;
    bool leftGrabber;
    bool rightGrabber;
    friend void PrintTo(const PinchCase& c, std::ostream* os) { *os << c.name; }
};

class PinchTest : public ::testing::TestWithParam<PinchCase>, public BridgeScene {};

// Both grabbers, or just one, may be present. The pinch amounts must be reported in every case,
// and a missing grabber must not disturb the other hand.
TEST_P(PinchTest, OnlyAFullPinchForcesItsOwnGrabbersGrab) {
    MakeBridge();
    auto left = AddController(kLeftHand);
    auto right = AddController(kRightHand);
    XRHandsController* hands = nullptr;
    Grabber* leftGrabber = nullptr;
    Grabber* rightGrabber = nullptr;
    world.Build([&] {
        if (GetParam().leftGrabber) leftGrabber = &world.CreateGameObject("Left").AddComponent<Grabber>();
        if (GetParam().rightGrabber) rightGrabber = &world.CreateGameObject("Right").AddComponent<Grabber>();
        hands = &world.CreateGameObject("Hands").AddComponent<XRHandsController>();
        // Either pointer may be null here, depending on the case.
        hands->LeftPinchGrabber = leftGrabber;
        hands->RightPinchGrabber = rightGrabber;
        // Each action reads the trigger of its own hand, so setting that feature on a device
        // stands in for a pinch.
        hands->OnLeftPinchAction = std::make_shared<engine::InputAction>(
            "leftPinch", engine::InputActionType::Value, "<XRController>{LeftHand}/{trigger}");
        hands->OnRightPinchAction = std::make_shared<engine::InputAction>(
            "rightPinch", engine::InputActionType::Value, "<XRController>{RightHand}/{trigger}");
    });
    left->SetFeatureValue(engine::CommonUsages::trigger, GetParam().left);
    right->SetFeatureValue(engine::CommonUsages::trigger, GetParam().right);
    Step();
    // The comparison is exact: the amount is passed on without rounding, so 0.999 must not turn
    // into 1.
    EXPECT_EQ(hands->LeftPinchAmount, GetParam().left);
    EXPECT_EQ(hands->RightPinchAmount, GetParam().right);
    if (leftGrabber) {
        // Grabbing is forced at exactly 1. At 0.999 or 0.5 the flag must be false, so no threshold
        // slightly below 1 would do.
        EXPECT_EQ(leftGrabber->ForceGrab, GetParam().left == 1.0f);
    }
    if (rightGrabber) {
        EXPECT_EQ(rightGrabber->ForceGrab, GetParam().right == 1.0f);
    }

    hands->SetEnabled(false);  // the actions are switched off with the component
    EXPECT_FALSE(hands->OnLeftPinchAction->enabled());
    EXPECT_FALSE(hands->OnRightPinchAction->enabled());
}

// The last two cases pinch fully with both hands while one grabber is absent, so the side without
// a grabber is actually exercised.
INSTANTIATE_TEST_SUITE_P(Pinches, PinchTest,
                         ::testing::Values(PinchCase{"both full", 1.0f, 1.0f, true, true},
                                           PinchCase{"nearly full", 0.999f, 0.999f, true, true},
                                           PinchCase{"left only", 1.0f, 0.5f, true, true},
                                           PinchCase{"only a left grabber", 1.0f, 1.0f, true, false},
                                           PinchCase{"only a right grabber", 1.0f, 1.0f, false, true}),
                         testsupport::CaseName{});

TEST_F(BridgeWorld, ControllerBindingHelperAsksTheBridge) {
    auto& bridge = MakeBridge();
    Step();
    // Set after the step and asked for without another one, so the answer reflects the bridge's
    // field as it stands now.
    bridge.AButton = true;
    EXPECT_TRUE(ControllerBindingHelper::GetValue(ControllerBinding::AButton));
    // The second button was left alone, which shows that the binding picks its own field.
    EXPECT_FALSE(ControllerBindingHelper::GetValue(ControllerBinding::BButton));
}

}  // namespace
}  // namespace Torvik
