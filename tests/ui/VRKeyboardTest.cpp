/*
 * Tests typing on a VRKeyboard into an input field, and how VRTextInput shows, attaches and hides
 * that keyboard as the field gains and loses focus. KeyboardScene wires the path: a key's button
 * click reaches its VRKeyboardKey, which hands its text to the keyboard, which edits the attached
 * field. Text changes at once, but the caret may settle only at the end of the frame, so tests
 * that type several keys run a Step after each. Showing and hiding also take effect during a Step.
 */
#include "support/CaseNames.h"
#include "ui/VRKeyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "ui/PointerSceneFixture.h"
#include "ui/VRKeyboardKey.h"
#include "ui/VRTextInput.h"

namespace Torvik {
namespace {
using engine::GameObject;
using ui_testing::kFrame;

// Counts the clicks and then calls the base, so the real sound still plays and the sound test can
// use the same scene.
class CountingKeyboard : public VRKeyboard {
public:
    void PlayClickSound() override {
        ++clicks;
        VRKeyboard::PlayClickSound();
    }
    int clicks = 0;
};

// An event system, an input field with a label and VRTextInput, and a keyboard of a few keys
// attached to it.
struct KeyboardScene {
    // The objects behind the pointers below live in this world, so they must not be used after the
    // scene is gone.
    engine::World world;
    engine::EventSystem* events = nullptr;
    engine::InputField* field = nullptr;
    VRTextInput* textInput = nullptr;
    CountingKeyboard* keyboard = nullptr;

    explicit KeyboardScene(const std::function<void(KeyboardScene&)>& configure = {}) {
        world.Build([&] {
            events = &world.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
            GameObject& fieldObject = world.CreateGameObject("NameField");
            field = &fieldObject.AddComponent<engine::InputField>();
            field->textComponent =
                &world.CreateGameObject("Text", &fieldObject.transform()).AddComponent<engine::Text>();
            GameObject& board = world.CreateGameObject("Keyboard");
            keyboard = &board.AddComponent<CountingKeyboard>();
            AddKey("a", "A");
            AddKey("1", "!");
            AddKey("space", "");
            AddKey("shift", "");
            textInput = &fieldObject.AddComponent<VRTextInput>();
            // Set while the scene is being built, which is enough for the keyboard to have its
            // field as soon as the constructor returns. The tests that press keys without focusing
            // the field rely on this.
            textInput->AttachedKeyboard = keyboard;
            // Runs after everything is wired but before the first frame, so a test can switch the
            // keyboard off or change VRTextInput's settings in time.
            if (configure) configure(*this);
        });
    }

    // The object is named "Key " plus the code, which is what Key() searches for. The label starts
    // as the code, so a key without shifted text, such as space, goes on showing its name.
    VRKeyboardKey& AddKey(const std::string& code, const std::string& shifted, bool startShifted = false) {
        GameObject& key = world.CreateGameObject("Key " + code, &keyboard->transform());
        key.AddComponent<engine::Button>();
        world.CreateGameObject("Label", &key.transform()).AddComponent<engine::Text>().text = code;
        auto& k = key.AddComponent<VRKeyboardKey>();
        k.Keycode = code;
        k.KeycodeShift = shifted;
        k.UseShiftKey = startShifted;
        return k;
    }
    // The result of Find is used unchecked, so the code must match an added key exactly, including
    // its case.
    VRKeyboardKey& Key(const std::string& code) {
        return *world.Find("Key " + code)->GetComponent<VRKeyboardKey>();
    }
    // Invokes the button directly without a pointer-down, so the field keeps its focus, unlike
    // with a real press on the key.
    void ClickKey(const std::string& code) { Key(code).GetComponent<engine::Button>()->onClick.Invoke(); }
    std::string Label(const std::string& code) {
        return Key(code).GetComponentInChildren<engine::Text>()->text;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
};

struct EditCase {
    std::string name;
    std::string text;
    int caret;  // -1: the field has no focus (its remembered caret is 1)
    std::string key;
    std::string textAfter;
    // Typing and most deletions leave the caret in place until the frame ends, so it is checked
    // both before and after the Step.
    int caretBeforeFrameEnd;
    int caretAfterFrame;
    int clicks;
    bool focusedAfter;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class VRKeyboardEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(VRKeyboardEditTest, TheKeyEditsTheFieldAtItsCaret) {
    const EditCase& c = GetParam();
    KeyboardScene s;
    s.field->SetText(c.text);
    if (c.caret >= 0) {
        s.field->Select();
        s.field->SetCaretPosition(c.caret);
    } else {
        // Places a remembered caret in the middle without giving focus. Typing X into "abc" must
        // then give "abcX"; "aXbc" would mean that the old caret was used.
        s.field->SetCaretPosition(1);
    }
    s.keyboard->PressKey(c.key);
    EXPECT_EQ(s.field->text(), c.textAfter);
    EXPECT_EQ(s.field->caretPosition(), c.caretBeforeFrameEnd);
    s.Step();
    EXPECT_EQ(s.field->caretPosition(), c.caretAfterFrame);
    EXPECT_EQ(s.keyboard->clicks, c.clicks);
    EXPECT_EQ(s.field->isFocused(), c.focusedAfter);
    EXPECT_EQ(s.field->textComponent->text, c.textAfter);
}

// Typing X at 1 in "abcd" leaves the caret at 1 until the frame ends, then moves it to 2. Deleting
// at the end of "abc" drops it from 3 to 2 at once, because the text got shorter, and it stays
// there. An unfocused field is edited at its end and gains focus, except when backspace finds it
// empty. Special key names match in any case. The caret moves one place per key, even for ".com",
// and positions count characters, so é is one place though it takes two bytes in UTF-8.
const EditCase kEditCases[] = {
    {"TypedAtTheEnd", "abc", 3, "d", "abcd", 3, 4, 1, true},
    {"InsertedInTheMiddle", "abcd", 1, "X", "aXbcd", 1, 2, 1, true},
    {"BackspaceInTheMiddle", "abcd", 2, "backspace", "acd", 2, 1, 1, true},
    {"BackspaceAtTheEnd", "abc", 3, "backspace", "ab", 2, 2, 1, true},
    {"BackspaceAtTheStartOnlyClicks", "abc", 0, "backspace", "abc", 0, 0, 1, true},
    {"UnfocusedTypesAtTheEndAndFocuses", "abc", -1, "X", "abcX", 4, 4, 1, true},
    {"UnfocusedBackspaceDeletesAtTheEnd", "abc", -1, "BackSpace", "ab", 2, 2, 1, true},
    {"UnfocusedBackspaceOnNothingOnlyClicks", "", -1, "backspace", "", 0, 0, 1, false},
    {"SpaceInAnyCase", "ab", 2, "SPACE", "ab ", 2, 3, 1, true},
    {"EnterKeepsTheTextButClicksAndFocuses", "abc", -1, "Enter", "abc", 3, 3, 1, true},
    {"ShiftKeepsTheText", "abc", 3, "Shift", "abc", 3, 3, 1, true},
    {"LongKeyTextGoesInUnchanged", "abc", 1, ".com", "a.combc", 1, 2, 1, true},
    {"CaretCountsCharactersNotBytes", "héllo", 2, "backspace", "hllo", 2, 1, 1, true},
    {"InsertBeforeAWideCharacter", "añb", 1, "é", "aéñb", 1, 2, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, VRKeyboardEditTest, ::testing::ValuesIn(kEditCases), testsupport::CaseName());

// Deleting must remove both bytes of é together; taking one would leave broken text between a and
// b. The caret goes from 1 to 2 and back to 1.
TEST(VRKeyboardTest, AnEAcuteTypedAndDeletedLeavesTheTextWhole) {
    KeyboardScene s;
    s.field->SetText("ab");
    s.field->Select();
    s.field->SetCaretPosition(1);
    s.keyboard->PressKey("é");
    s.Step();
    EXPECT_EQ(s.field->text(), "aéb");
    EXPECT_EQ(s.field->caretPosition(), 2);
    s.keyboard->PressKey("backspace");
    s.Step();
    EXPECT_EQ(s.field->text(), "ab");
    EXPECT_EQ(s.field->caretPosition(), 1);
}

// Shift flips each key's own state instead of setting one for all. Since b starts shifted, the
// sequence types a, B, then after shift A, b, ! and a space.
TEST(VRKeyboardTest, KeysClickThroughTheirButtonsWithTheirOwnShift) {
    KeyboardScene s([](KeyboardScene& k) { k.AddKey("b", "B", true); });
    s.field->Select();
    // One key a frame: the caret moves on at the end of each.
    for (const char* key : {"a", "b", "shift", "a", "b", "1", "space"}) {
        s.ClickKey(key);
        s.Step();
    }
    EXPECT_TRUE(s.keyboard->UseShift);
    EXPECT_EQ(s.field->text(), "aBAb! ");
    EXPECT_EQ(s.Label("a"), "A");
    EXPECT_EQ(s.Label("b"), "b");
    EXPECT_EQ(s.Label("space"), "space");  // no shifted text: the key name stays
}

TEST(VRKeyboardTest, WithoutAFieldOrAKeyboardTheKeyIsOnlyLogged) {
    KeyboardScene s;
    s.keyboard->AttachedInputField = nullptr;
    s.ClickKey("a");
    EXPECT_TRUE(s.world.log().Contains("Pressed Key : a"));
    // This key has no keyboard above it. No Step runs before the click, so the key must already be
    // listening to its button, and Keycode is read at the click, since it is assigned after the
    // component was added.
    GameObject& loose = s.world.CreateGameObject("Loose");
    loose.AddComponent<engine::Button>();
    auto& key = loose.AddComponent<VRKeyboardKey>();
    key.Keycode = "q";
    loose.GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(s.world.log().Contains("Pressed key q, but no keyboard was found"));
}

TEST(VRKeyboardTest, TheClickSoundPlaysAtTheKeyboard) {
    KeyboardScene s;
    s.keyboard->transform().SetPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
    s.keyboard->KeyPressSound = engine::AudioClip::Create("Key Click", 0.05f);
    s.keyboard->PressKey("a");
    bool played = false;
    for (auto* source : s.world.FindObjectsOfType<engine::AudioSource>()) {
        // The scene may hold other sources, some without a clip, so the right one is picked by
        // clip name. If none matches, played stays false and the test fails.
        if (!source->clip || source->clip->name() != "Key Click") continue;
        played = source->isPlaying();
        EXPECT_EQ(source->transform().position(), engine::Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_FLOAT_EQ(source->volume, 1.0f);
        EXPECT_FLOAT_EQ(source->spatialBlend, 0.5f);
    }
    EXPECT_TRUE(played);
}

// A copy must not share wiring with its original. A listener bound twice would type "aa", one
// still bound to the first keyboard would fill s.field, and keys carried over from the original
// would raise the count above 4.
TEST(VRKeyboardTest, ACopiedKeyboardTypesOnceIntoItsOwnField) {
    KeyboardScene s;
    GameObject& copy = s.world.Instantiate(s.keyboard->gameObject());
    auto* copied = copy.GetComponent<CountingKeyboard>();
    auto& otherField = s.world.CreateGameObject("OtherField").AddComponent<engine::InputField>();
    copied->AttachToInputField(&otherField);
    // Searched below the copy, because both keyboards now have a child with this name.
    copy.transform().Find("Key a")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(otherField.text(), "a");
    EXPECT_EQ(s.field->text(), "");
    EXPECT_EQ(copied->keys().size(), 4u);
}

// Toggling on the keyboard must reach its keys: a starts unshifted, so one toggle gives it "A".
TEST(VRKeyboardTest, TheKeyboardKnowsTheKeysBelowIt) {
    KeyboardScene s;
    EXPECT_EQ(s.keyboard->keys().size(), 4u);
    s.keyboard->ToggleShift();
    EXPECT_TRUE(s.Key("a").UseShiftKey);
    EXPECT_EQ(s.Key("a").currentKey(), "A");
}

TEST(VRTextInputTest, FocusShowsTheKeyboardAndAttachesTheField) {
    KeyboardScene s([](KeyboardScene& k) { k.keyboard->gameObject().SetActive(false); });
    EXPECT_EQ(s.keyboard->AttachedInputField.get(), s.field);
    s.Step();
    s.field->Select();
    s.Step();
    EXPECT_TRUE(s.keyboard->gameObject().activeSelf());
    EXPECT_EQ(s.keyboard->AttachedInputField.get(), s.field);
}

// Focus attaches the field as part of showing the keyboard. Here it is already visible and bound
// to another field, so selecting this one must not take it over.
TEST(VRTextInputTest, AKeyboardAlreadyShownKeepsItsField) {
    engine::InputField* other = nullptr;
    KeyboardScene s([&](KeyboardScene& k) {
        other = &k.world.CreateGameObject("OtherField").AddComponent<engine::InputField>();
        k.keyboard->gameObject().SetActive(false);
    });
    s.Step();
    s.keyboard->gameObject().SetActive(true);
    s.keyboard->AttachToInputField(other);
    s.field->Select();
    s.Step();
    EXPECT_EQ(s.keyboard->AttachedInputField.get(), other);
}

struct HideCase {
    std::string name;
    bool deactivateOnDeselect;
    int framesShown;  // before the field loses focus
    bool stillShown;
};

void PrintTo(const HideCase& c, std::ostream* os) {
    *os << c.name;
}

class VRTextInputHideTest : public ::testing::TestWithParam<HideCase> {};

// Needs framesShown of at least 1, as the frame that shows the keyboard counts as the first. With
// 5, the loss is seen 5/64 s after showing, about 0.078 s, and the keyboard stays; with 7 it is
// 7/64 s, about 0.109 s, and it hides.
TEST_P(VRTextInputHideTest, LosingFocusHidesTheKeyboardOnlyWhenAskedAndNotTooSoon) {
    const HideCase& c = GetParam();
    KeyboardScene s([&](KeyboardScene& k) {
        k.keyboard->gameObject().SetActive(false);
        k.textInput->DeactivateKeyboardOnDeselect = c.deactivateOnDeselect;
    });
    s.field->Select();
    s.Step();
    // Stops here if the keyboard was not shown, since a later "hidden" result would then prove
    // nothing.
    ASSERT_TRUE(s.keyboard->gameObject().activeSelf());
    s.Step(c.framesShown - 1);
    s.field->DeactivateInputField();
    s.Step();
    EXPECT_EQ(s.keyboard->gameObject().activeSelf(), c.stillShown);
}

// 0.1 s is 6.4 frames of 1/64 s: the loss is seen in the frame after the given count.
INSTANTIATE_TEST_SUITE_P(Cases, VRTextInputHideTest,
                         ::testing::Values(HideCase{"KeptByDefault", false, 20, true},
                                           HideCase{"KeptWhenLostWithinATenth", true, 5, true},
                                           HideCase{"HiddenWhenLostAfterATenth", true, 7, false}),
                         testsupport::CaseName());

TEST(VRTextInputTest, WithoutActivateOnSelectTheKeyboardStaysHidden) {
    KeyboardScene s([](KeyboardScene& k) {
        k.keyboard->gameObject().SetActive(false);
        k.textInput->ActivateKeyboardOnSelect = false;
    });
    s.field->Select();
    s.Step();
    EXPECT_FALSE(s.keyboard->gameObject().activeSelf());
}

// Kept as designed: a key's pointer-down selects the key, which deselects the field.
TEST(VRTextInputTest, APressedKeyDeselectsTheFieldAndMayHideTheKeyboardBeforeItsClick) {
    KeyboardScene s([](KeyboardScene& k) {
        k.keyboard->gameObject().SetActive(false);
        k.textInput->DeactivateKeyboardOnDeselect = true;
    });
    s.field->Select();
    // 20 frames are about 0.31 s, well past the tenth of a second in which a lost focus is
    // ignored.
    s.Step(20);
    engine::PointerEventData data(s.events);
    engine::EventDispatch::Execute(&s.Key("a").gameObject(), data,
                                   &engine::PointerDownHandler::OnPointerDown);
    // Focus is gone as soon as the pointer-down is handled, while the keyboard hides in the next
    // frame. A click comes only on release, so the key can be inactive by then.
    EXPECT_FALSE(s.field->isFocused());
    s.Step();
    EXPECT_FALSE(s.keyboard->gameObject().activeSelf());
}

TEST(VRTextInputTest, ResetAttachesTheScenesFirstKeyboard) {
    KeyboardScene s;
    // Cleared first, so that the keyboard found afterwards can only come from Reset's own search.
    s.textInput->AttachedKeyboard = nullptr;
    s.textInput->Reset();
    EXPECT_EQ(s.textInput->AttachedKeyboard.get(), s.keyboard);
    EXPECT_TRUE(s.world.log().Contains("Found and attached Keyboard to Keyboard"));
}

}  // namespace
}  // namespace Torvik
