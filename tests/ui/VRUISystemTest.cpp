/*
 * Tests the input module that turns a hand's ray and buttons into UI events. The fixture supplies
 * the hands, controllers and an event log; a test sets the aim and trigger, runs a Step and
 * compares the log taken since the last look. Within a frame, exit and enter come first, then the
 * drag of the object already held, then press or release for what is under the ray now. Further
 * tests cover the caster camera that is parented to the pointing hand, how canvases receive it,
 * and how the single module instance is found or made.
 */
#include "support/CaseNames.h"
#include "ui/VRUISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Slider.h"
#include "ui/PointerSceneFixture.h"
#include "ui/UICanvasGroup.h"
#include "ui/UIPointer.h"
#include "ui/VRCanvas.h"

namespace Torvik {
namespace {
using Names = std::vector<std::string>;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ui_testing::PointerScene;

// A menu with two targets side by side, 2 m ahead of the right hand.
struct MenuScene : PointerScene {
    using PointerScene::PointerScene;
    // These initializers run after the base constructor, in the order written, so the canvas
    // exists before its targets. A callback passed to the constructor runs earlier and must not
    // touch any of the three.
    GameObject& canvas = MakeCanvas("Menu");
    GameObject& a = MakeTarget(canvas, "A", -0.5f);
    GameObject& b = MakeTarget(canvas, "B", 0.5f);
    void AimAtNothing() { AimAt(Vector3(0.0f, 5.0f, 2.0f)); }
};

// A held trigger presses anew each frame, which is why the second held frame logs drag, down and
// begindrag. The release frame still drags once, then sends click, up and enddrag in that order,
// and the frame after it logs nothing.
TEST(VRUISystemFrames, PressHoldAndReleaseOnOneElementClicksIt) {
    MenuScene s;
    s.AimAt(s.b);
    s.Step();
    EXPECT_EQ(s.TakeLog(), Names{"enter:B"});
    s.Trigger(1.0f);
    s.Step();
    EXPECT_EQ(s.TakeLog(), (Names{"down:B", "begindrag:B"}));
    EXPECT_EQ(s.ui->PressingObject.get(), &s.b);
    EXPECT_EQ(s.ui->DraggingObject.get(), &s.b);
    s.Step();
    EXPECT_EQ(s.TakeLog(), (Names{"drag:B", "down:B", "begindrag:B"}));
    s.Trigger(0.0f);
    s.Step();
    EXPECT_EQ(s.TakeLog(), (Names{"drag:B", "click:B", "up:B", "enddrag:B"}));
    EXPECT_EQ(s.ui->ReleasingObject.get(), &s.b);
    EXPECT_EQ(s.ui->PressingObject.get(), nullptr);
    EXPECT_EQ(s.ui->DraggingObject.get(), nullptr);
    s.Step();
    EXPECT_EQ(s.TakeLog(), Names{});
}

// Because the press is repeated each held frame, it moves with the ray: A gets one last drag, then
// B becomes the pressed and dragged object, so click, up and enddrag all go to B.
TEST(VRUISystemFrames, PressingHereAndReleasingThereClicksTheSecond) {
    MenuScene s;
    s.AimAt(s.a);
    s.Trigger(1.0f);
    s.Step();
    EXPECT_EQ(s.TakeLog(), (Names{"enter:A", "down:A", "begindrag:A"}));
    s.AimAt(s.b);
    s.Step();
    EXPECT_EQ(s.TakeLog(), (Names{"exit:A", "enter:B", "drag:A", "down:B", "begindrag:B"}));
    s.Trigger(0.0f);
    s.Step();
    EXPECT_EQ(s.TakeLog(), (Names{"drag:B", "click:B", "up:B", "enddrag:B"}));
}

// A click needs an element under the ray at release, but up and enddrag go to the object that was
// held, so A gets both even though the ray has left it.
TEST(VRUISystemFrames, ReleasingOverNothingSendsUpAndEndDragButNoClick) {
    MenuScene s;
    s.AimAt(s.a);
    s.Trigger(1.0f);
    s.Step();
    s.TakeLog();
    s.AimAtNothing();
    s.Trigger(0.0f);
    s.Step();
    EXPECT_EQ(s.TakeLog(), (Names{"exit:A", "drag:A", "up:A", "enddrag:A"}));
    EXPECT_EQ(s.ui->ReleasingObject.get(), nullptr);
    EXPECT_FALSE(s.data().pointerCurrentRaycast.gameObject);
}

TEST(VRUISystemFrames, TheThumbstickScrollsOnlyOffRest) {
    MenuScene s;
    s.AimAt(s.a);
    s.Step();
    s.TakeLog();
    s.Stick(Vector2(0.0f, 0.0f));
    s.Step();
    EXPECT_EQ(s.TakeLog(), Names{});
    s.Stick(Vector2(0.0f, 0.6f));
    s.Step();
    EXPECT_EQ(s.TakeLog(), Names{"scroll:A"});
    EXPECT_FLOAT_EQ(s.data().scrollDelta.y, 0.6f);
    // The stick is still at 0.6 here, so the silence in the next step comes from the switch alone.
    s.ui->RightThumbstickScroll = false;
    s.Step();
    EXPECT_EQ(s.TakeLog(), Names{});
}

struct ActionCase {
    std::string name;
    float value;
    bool presses;
};

void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

class VRUISystemActionTest : public ::testing::TestWithParam<ActionCase> {};

// The action's value is compared with exactly 1, so a grip at 0.999 does not press. Bindings in
// ControllerInput are more lenient, as a trigger at 0.9 already counts there.
TEST_P(VRUISystemActionTest, AnInputActionPressesOnlyAtExactlyOne) {
    MenuScene s;
    auto action = s.world.Service<engine::InputSystem>().CreateAction(
        "UIPress", engine::InputActionType::Value, "<XRController>{RightHand}/{grip}");
    action->Enable();
    s.ui->UIInputAction = action;
    s.AimAt(s.a);
    s.rightController->SetFeatureValue(engine::CommonUsages::grip, GetParam().value);
    s.Step();
    EXPECT_EQ(s.ui->InputReady(), GetParam().presses);
    EXPECT_EQ(s.ui->PressingObject.get(), GetParam().presses ? &s.a : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, VRUISystemActionTest,
                         ::testing::Values(ActionCase{"Rest", 0.0f, false}, ActionCase{"Half", 0.5f, false},
                                           ActionCase{"AlmostOne", 0.999f, false},
                                           ActionCase{"One", 1.0f, true}),
                         testsupport::CaseName());

TEST(VRUISystemInput, AnyBindingOfTheListPressesAndOthersDoNot) {
    MenuScene s([](PointerScene& p) {
        p.ui->ControllerInput = {ControllerBinding::AButton, ControllerBinding::LeftTrigger};
    });
    s.Step();
    s.Trigger(1.0f);
    s.Step();
    EXPECT_FALSE(s.ui->InputReady());
    s.leftController->SetFeatureValue(engine::CommonUsages::trigger, 0.9f);
    s.Step();
    EXPECT_TRUE(s.ui->InputReady());
    // Let go first, so that the A button alone has to keep the input ready.
    s.leftController->SetFeatureValue(engine::CommonUsages::trigger, 0.0f);
    s.rightController->SetFeatureValue(engine::CommonUsages::primaryButton, true);
    s.Step();
    EXPECT_TRUE(s.ui->InputReady());
    // No Step follows, so InputReady() must read the list at the moment it is called; an empty
    // list means not pressed.
    s.ui->ControllerInput.clear();
    EXPECT_FALSE(s.ui->InputReady());
}

// The slider is 2 wide and centred, so local x -0.5 lies a quarter along it and 0.5 three
// quarters, giving 0.25 and 0.75. The press frame only starts the drag and leaves the value at 0;
// the next frame is the first to move it.
TEST(VRUISystemFrames, TheSliderFollowsTheDragFromTheFrameAfterThePress) {
    MenuScene s;
    GameObject& object = s.world.CreateGameObject("Volume", &s.canvas.transform());
    // Moved 1 below the canvas centre, away from the row in which A and B lie.
    object.transform().SetLocalPosition(Vector3(0.0f, -1.0f, 0.0f));
    engine::RectTransform::Ensure(object).sizeDelta = Vector2(2.0f, 0.4f);
    object.AddComponent<engine::Image>();
    auto& slider = object.AddComponent<engine::Slider>();
    const Vector3 left = object.transform().TransformPoint(Vector3(-0.5f, 0.0f, 0.0f));
    const Vector3 right = object.transform().TransformPoint(Vector3(0.5f, 0.0f, 0.0f));
    s.AimAt(left);
    s.Trigger(1.0f);
    s.Step();
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(s.ui->DraggingObject.get(), &object);
    s.Step();
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    s.AimAt(right);
    s.Step();
    EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
    s.Trigger(0.0f);
    s.AimAt(left);
    s.Step();
    // The release frame still drags once, to where the pointer is now.
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    // The trigger is up and the drag has ended, so moving the ray must no longer change the value.
    s.AimAt(right);
    s.Step();
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
}

TEST(VRUISystemPointers, ThePointerSwitchedOnLastOwnsTheCaster) {
    PointerScene s([](PointerScene& p) {
        p.leftHand->AddComponent<UIPointer>().ControllerSide = ControllerHand::Left;
        p.rightHand->AddComponent<UIPointer>().ControllerSide = ControllerHand::Right;
    });
    // The left hand comes later in the scene, so its pointer woke last.
    engine::Transform& caster = s.ui->CameraCaster()->transform();
    EXPECT_EQ(caster.parent(), &s.leftHand->transform());
    auto* right = s.rightHand->GetComponent<UIPointer>();
    // Both ways of switching a pointer on, by component and by object, must hand it the caster.
    right->SetEnabled(false);
    right->SetEnabled(true);
    EXPECT_EQ(caster.parent(), &s.rightHand->transform());
    s.leftHand->SetActive(false);
    s.leftHand->SetActive(true);
    EXPECT_EQ(caster.parent(), &s.leftHand->transform());
    // The caster's local pose is reset on every handover, so its ray starts at the hand and runs
    // along the hand's forward instead of keeping an offset from the previous parent.
    EXPECT_EQ(caster.localPosition(), Vector3(0.0f));
    EXPECT_TRUE(engine::IsApproximatelyIdentity(caster.localRotation()));
    EXPECT_EQ(s.ui->LeftPointerTransform.get(), &s.leftHand->transform());
    EXPECT_EQ(s.ui->RightPointerTransform.get(), &s.rightHand->transform());
}

// Covers two hands that lead nowhere: the left one, whose transform was cleared, and None. In both
// cases the caster stays with the right hand, where it started.
TEST(VRUISystemPointers, AHandWithoutAPointerTransformLeavesTheCasterWhereItIs) {
    PointerScene s;
    engine::Transform& caster = s.ui->CameraCaster()->transform();
    s.ui->LeftPointerTransform = nullptr;
    s.ui->UpdateControllerHand(ControllerHand::Left);
    s.ui->UpdateControllerHand(ControllerHand::None);
    EXPECT_EQ(caster.parent(), &s.rightHand->transform());
}

// Nothing passes the world to Instance(), so one must exist before the call. A second call returns
// the same module, and the count of 1 shows that no duplicate was made.
TEST(VRUISystemInstance, InstanceMakesTheEventSystemAndTheModuleWhenTheSceneHasNeither) {
    engine::World world;
    VRUISystem& made = VRUISystem::Instance();
    GameObject& object = made.gameObject();
    EXPECT_EQ(object.name(), "EventSystem");
    EXPECT_NE(object.GetComponent<engine::EventSystem>(), nullptr);
    EXPECT_EQ(engine::EventSystem::current(), object.GetComponent<engine::EventSystem>());
    EXPECT_EQ(&VRUISystem::Instance(), &made);
    EXPECT_NE(made.EventData(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<VRUISystem>().size(), 1u);
}

TEST(VRUISystemInstance, InstanceJoinsAnExistingEventSystemOrFindsAnExistingModule) {
    engine::World world;
    auto& events = world.CreateGameObject("UI").AddComponent<engine::EventSystem>();
    // The module is added to the object that already has the event system, so no second
    // "EventSystem" object is made.
    EXPECT_EQ(&VRUISystem::Instance().gameObject(), &events.gameObject());
}

TEST(VRUISystemInstance, TheModuleAlreadyInTheSceneIsTheInstance) {
    PointerScene s;
    EXPECT_EQ(&VRUISystem::Instance(), s.ui);
    EXPECT_EQ(VRUISystem::Existing(), s.ui);
}

TEST(VRUISystemCaster, TheCasterIsANarrowSwitchedOffCameraOnThePointingHand) {
    PointerScene s([](PointerScene& p) {
        p.ui->AddPhysicsRaycaster = true;
        p.ui->PhysicsRaycasterEventMask = 1 << 8;
    });
    engine::Camera* caster = s.ui->CameraCaster();
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->gameObject().name(), "CameraCaster");
    // The camera serves for casting and is kept from rendering. CameraCasterReady() still holds
    // below, so readiness does not depend on the camera being enabled.
    EXPECT_FALSE(caster->enabled());
    EXPECT_FLOAT_EQ(caster->fieldOfView, 5.0f);
    EXPECT_FLOAT_EQ(caster->nearClipPlane, 0.01f);
    EXPECT_EQ(caster->clearFlags, engine::CameraClearFlags::Nothing);
    EXPECT_EQ(caster->stereoTargetEye, engine::StereoTargetEyeMask::None);
    auto* physics = caster->GetComponent<engine::PhysicsRaycaster>();
    ASSERT_NE(physics, nullptr);
    // A mask with bit 8 alone must arrive unchanged, which limits the caster to that layer.
    EXPECT_EQ(physics->eventMask, 1 << 8);
    // The pointer position stays at the middle of the caster's view, where the ray runs straight
    // ahead. The halves use integer division, so an odd size rounds down.
    EXPECT_EQ(s.data().position, Vector2(static_cast<float>(caster->pixelWidth() / 2),
                                         static_cast<float>(caster->pixelHeight() / 2)));
    EXPECT_TRUE(s.ui->CameraCasterReady());
}

TEST(VRUISystemCaster, WithoutAPhysicsRaycasterCollidersAreNotSeen) {
    PointerScene s;
    EXPECT_EQ(s.ui->CameraCaster()->GetComponent<engine::PhysicsRaycaster>(), nullptr);
}

// There are three ways to get the caster: canvases present while the scene is built have it
// straight away, those added before the first frame get it in that frame, and later ones need a
// VRCanvas. The plain canvas added late stays without a camera.
TEST(VRUISystemCanvases, CanvasesGetTheCasterAtWakeAtStartAndThroughVRCanvas) {
    engine::Canvas* atWake = nullptr;
    PointerScene s([&](PointerScene& p) {
        atWake = &p.world.CreateGameObject("AtWake").AddComponent<engine::Canvas>();
    });
    engine::Camera* caster = s.ui->CameraCaster();
    EXPECT_EQ(atWake->worldCamera.get(), caster);

    auto& beforeStart = s.world.CreateGameObject("BeforeStart").AddComponent<engine::Canvas>();
    EXPECT_EQ(beforeStart.worldCamera.get(), nullptr);
    s.Step();
    EXPECT_EQ(beforeStart.worldCamera.get(), caster);

    GameObject& late = s.world.CreateGameObject("Late");
    // Kept off until both components are on it, so that VRCanvas wakes with its canvas already in
    // place.
    late.SetActive(false);
    auto& lateCanvas = late.AddComponent<engine::Canvas>();
    late.AddComponent<VRCanvas>();
    auto& unregistered = s.world.CreateGameObject("Unregistered").AddComponent<engine::Canvas>();
    late.SetActive(true);
    s.Step();
    EXPECT_EQ(lateCanvas.worldCamera.get(), caster);
    EXPECT_EQ(unregistered.worldCamera.get(), nullptr);
}

TEST(VRUISystemCaster, NothingIsProcessedWhileTheCasterIsInactive) {
    MenuScene s;
    s.AimAt(s.a);
    s.Trigger(1.0f);
    // The caster is a child of this hand, so switching the hand off makes the caster inactive too.
    // The trigger stays pulled throughout, yet the input does not count as ready.
    s.rightHand->SetActive(false);
    s.Step(2);
    EXPECT_FALSE(s.ui->CameraCasterReady());
    EXPECT_FALSE(s.ui->InputReady());
    EXPECT_EQ(s.TakeLog(), Names{});
    EXPECT_FALSE(s.data().pointerCurrentRaycast.gameObject);
    s.rightHand->SetActive(true);
    // The trigger is still held, so enter, down and begindrag all arrive in the first active
    // frame.
    s.Step();
    EXPECT_EQ(s.TakeLog(), (Names{"enter:A", "down:A", "begindrag:A"}));
}

TEST(UICanvasGroupTest, ActivateCanvasShowsOnlyTheEntryAtTheIndex) {
    engine::World world;
    auto& group = world.CreateGameObject("Pages").AddComponent<UICanvasGroup>();
    GameObject& first = world.CreateGameObject("First");
    GameObject& second = world.CreateGameObject("Second");
    // The empty slot still takes up an index, so the second page is number 2, and the null entry
    // must be skipped when the others are switched.
    group.CanvasObjects = {&first, nullptr, &second};
    group.ActivateCanvas(2);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    group.ActivateCanvas(0);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    // An index past the end matches no entry, so every page is hidden.
    group.ActivateCanvas(7);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
}

}  // namespace
}  // namespace Torvik
