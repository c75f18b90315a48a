/*
 * Sends pointer events to single UI controls and checks how each responds: clicks, selection,
 * focus and slider drags. Events go straight to the target's handlers through EventDispatch, so no
 * raycast is involved, and the scene's one pointer data object is shared by the events of a test.
 * Most tests repeat the same event after making the control not interactable, to show that it is
 * then ignored. The slider tests also need a raycaster in the press data, because the drag takes
 * its camera from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITestScene.h"
#include "support/CaseNames.h"

namespace engine {
namespace {
using ui_testing::UIScene;

// Makes the control on an object of its own without a canvas, which is enough for events that are
// sent directly.
template <class T>
T& AddTo(UIScene& s, const std::string& name) {
    return s.world.CreateGameObject(name).AddComponent<T>();
}

// Sends the click alone, with no press or release before it.
void Click(GameObject& target, PointerEventData& data) {
    EventDispatch::Execute(&target, data, &PointerClickHandler::OnPointerClick);
}

TEST(ButtonHandlerTest, AClickRaisesOnClickOnlyWhileTheButtonCanBeOperated) {
    UIScene s;
    auto& button = AddTo<Button>(s, "Resume");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Click(button.gameObject(), *s.data);
    button.interactable = false;
    Click(button.gameObject(), *s.data);
    button.interactable = true;
    // The button's own flag is true again here, so only the group can be what stops the third
    // click.
    button.gameObject().AddComponent<CanvasGroup>().interactable = false;
    Click(button.gameObject(), *s.data);
    EXPECT_EQ(clicks, 1);
}

TEST(ToggleHandlerTest, AClickFlipsTheToggleAndReportsIt) {
    UIScene s;
    auto& toggle = AddTo<Toggle>(s, "Music");
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Click(toggle.gameObject(), *s.data);
    Click(toggle.gameObject(), *s.data);
    toggle.interactable = false;
    Click(toggle.gameObject(), *s.data);
    // The toggle starts on, so the first click turns it off and the second on; the third finds it
    // not interactable.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(SelectableHandlerTest, PointerDownSelectsThroughTheEventSystem) {
    UIScene s;
    auto& first = AddTo<Button>(s, "First");
    auto& second = AddTo<Button>(s, "Second");
    EventDispatch::Execute(&first.gameObject(), *s.data, &PointerDownHandler::OnPointerDown);
    EXPECT_EQ(s.events->currentSelectedGameObject(), &first.gameObject());
    // A press on a control that cannot be operated leaves the earlier selection in place.
    second.interactable = false;
    EventDispatch::Execute(&second.gameObject(), *s.data, &PointerDownHandler::OnPointerDown);
    EXPECT_EQ(s.events->currentSelectedGameObject(), &first.gameObject());
    // A call from code does move the selection, although second is still not interactable.
    second.Select();
    EXPECT_EQ(s.events->currentSelectedGameObject(), &second.gameObject());
}

TEST(InputFieldHandlerTest, SelectedTheFieldTakesFocusWithTheCaretAtTheEndAndDeselectedLosesIt) {
    std::vector<std::string> ends;  // outlives the world, whose tear-down ends the edit
    UIScene s;
    auto& field = AddTo<InputField>(s, "Name");
    auto& other = AddTo<Button>(s, "Other");
    field.onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });
    field.SetText("añb");
    // Moves the caret away from the end, so that finding it at 3 later proves that taking focus
    // put it there.
    field.SetCaretPosition(0);
    EventDispatch::Execute(&field.gameObject(), *s.data, &PointerDownHandler::OnPointerDown);
    EXPECT_EQ(s.events->currentSelectedGameObject(), &field.gameObject());
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(field.caretPosition(), 3);
    // Selecting another control deselects the field, and that ends its edit.
    other.Select();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"añb"});
    // Already the selection but without focus: selecting it again gives the focus back.
    s.events->SetSelectedGameObject(&field.gameObject());
    field.DeactivateInputField();
    field.Select();
    EXPECT_TRUE(field.isFocused());
}

TEST(InputFieldHandlerTest, AClickFocusesAFieldThatCanBeOperated) {
    UIScene s;
    auto& field = AddTo<InputField>(s, "Name");
    field.interactable = false;
    Click(field.gameObject(), *s.data);
    EXPECT_FALSE(field.isFocused());
    field.interactable = true;
    Click(field.gameObject(), *s.data);
    EXPECT_TRUE(field.isFocused());
}

// A slider 2 m wide, 2 m ahead; the camera turns to aim at a point along it.
struct SliderScene : UIScene {
    Slider* slider = nullptr;
    SliderScene() {
        GameObject& canvas = MakeCanvas("Menu", 2.0f);
        GameObject& object = world.CreateGameObject("Volume", &canvas.transform());
        // The slider needs no fill or handle here; only its rectangle and range matter for
        // dragging.
        slider = &object.AddComponent<Slider>();
        RectTransform::Ensure(object).sizeDelta = Vector2(2.0f, 0.5f);
        slider->SetMinValue(10.0f);
        slider->SetMaxValue(20.0f);
        // Stands in for a press on this canvas: the drag uses this raycaster's camera, and without
        // it nothing moves.
        data->pointerPressRaycast.module = canvas.GetComponent<GraphicRaycaster>();
    }
    // The slider's plane is 2 ahead, so a ray in the direction (x, 0, 2) meets it exactly at x.
    void AimAt(float x) { camera->transform().SetRotation(LookRotation(Vector3(x, 0.0f, 2.0f))); }
    void Drag() { EventDispatch::Execute(&slider->gameObject(), *data, &DragHandler::OnDrag); }
};

// aimX is where the ray meets the slider's plane, with 0 at the centre and the edges at -1 and 1.
struct DragCase {
    std::string name;
    float aimX;
    float value;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(SliderDragTest, TheValueFollowsThePressCamerasRayLeftToRightClamped) {
    SliderScene s;
    s.AimAt(GetParam().aimX);
    s.Drag();
    EXPECT_NEAR(s.slider->value(), GetParam().value, 1e-3f);
}

// Aiming at 0.5 gives (0.5 + 1) / 2 = 0.75 of the width, and 10 + 0.75 * 10 = 17.5. Points past an
// edge take that edge's value.
const DragCase kDragCases[] = {
    {"LeftEdgeIsTheMinimum", -1.0f, 10.0f},  {"CentreIsHalfway", 0.0f, 15.0f},
    {"ThreeQuarters", 0.5f, 17.5f},          {"PastTheRightEdgeClamps", 1.6f, 20.0f},
    {"PastTheLeftEdgeClamps", -3.0f, 10.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, SliderDragTest, ::testing::ValuesIn(kDragCases), testsupport::CaseName());

TEST(SliderDragRulesTest, NoPressCameraOrNoInteractionChangesNothing) {
    SliderScene s;
    // 12 is none of the values a drag to the aimed points would give, so any drag that gets
    // through shows up.
    s.slider->SetValue(12.0f);
    s.AimAt(0.5f);
    s.data->pointerPressRaycast.module = nullptr;
    s.Drag();
    EXPECT_FLOAT_EQ(s.slider->value(), 12.0f);
    // Restored, so that only the interactable flag can block the next drag.
    s.data->pointerPressRaycast.module = s.world.Find("Menu")->GetComponent<GraphicRaycaster>();
    s.slider->interactable = false;
    s.Drag();
    EXPECT_FLOAT_EQ(s.slider->value(), 12.0f);
    s.slider->interactable = true;
    s.camera->transform().SetRotation(LookRotation(Vector3(0.0f, 0.0f, -1.0f)));  // the plane is behind
    s.Drag();
    EXPECT_FLOAT_EQ(s.slider->value(), 12.0f);
    s.AimAt(-100.0f);  // almost along the slider's plane, far off to the side: clamped, not lost
    s.Drag();
    EXPECT_FLOAT_EQ(s.slider->value(), 10.0f);
}

}  // namespace
}  // namespace engine
