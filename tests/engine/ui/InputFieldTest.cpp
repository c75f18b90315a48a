/*
 * Drives an InputField through its own methods, with no event system in the world, and checks its
 * text, caret, focus and label. The fixture builds one field with a child label and collects the
 * reported changes and ended edits in two lists. The tests compare those lists to prove both that
 * a report came and that no extra one did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

struct FieldFixture : ::testing::Test {
    World world;
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> changes, ends;
    void SetUp() override {
        world.Build([&] {
            field = &world.CreateGameObject("Height").AddComponent<InputField>();
            label = &world.CreateGameObject("Label", &field->transform()).AddComponent<Text>();
            field->textComponent = label;
        });
        field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    }
};

TEST_F(FieldFixture, SettingTheTextReportsTheChangeAndRefreshesTheLabel) {
    field->SetText("172");
    // The same text again is no change, and the silent setter below reports nothing, so "172" is
    // heard once.
    field->SetText("172");
    field->SetTextWithoutNotify("180");
    EXPECT_EQ(field->text(), "180");
    EXPECT_EQ(label->text, "180");
    EXPECT_EQ(changes, (std::vector<std::string>{"172"}));
}

TEST_F(FieldFixture, TheCaretCountsCharactersAndStaysInTheText) {
    // In UTF-8 this text takes four bytes but has three characters, so position 10 is cut to 3.
    field->SetText("añb");
    field->SetCaretPosition(10);
    EXPECT_EQ(field->caretPosition(), 3);
    field->SetCaretPosition(-1);
    EXPECT_EQ(field->caretPosition(), 0);
    field->SetCaretPosition(3);
    // Shortening the text pulls the caret back from 3 to 1.
    field->SetText("a");
    EXPECT_EQ(field->caretPosition(), 1);
}

TEST_F(FieldFixture, TheCharacterLimitCutsWholeCharacters) {
    field->characterLimit = 2;
    // Two characters are kept, which are four bytes in UTF-8; a limit counted in bytes would leave
    // only the first.
    field->SetText("éüx");
    EXPECT_EQ(field->text(), "éü");
}

TEST_F(FieldFixture, FocusPutsTheCaretAtTheEndAndLosingItEndsTheEdit) {
    field->SetText("abc");
    field->Select();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 3);
    field->DeactivateInputField();
    // Without focus there is no edit to end, so this second call adds nothing to ends.
    field->DeactivateInputField();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
    field->ActivateInputField();
    // Switching the object off while the field has focus ends the edit too, which makes the second
    // entry.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());  // inactive
}

TEST_F(FieldFixture, ANonInteractableGroupAboveKeepsFocusAway) {
    auto& panel = world.CreateGameObject("Panel");
    panel.AddComponent<CanvasGroup>().interactable = false;
    // The group sits on the new parent, not on the field, so the check has to look up the
    // hierarchy.
    field->transform().SetParent(&panel.transform());
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(FieldFixture, ForceLabelUpdateCopiesTheTextIntoTheLabel) {
    field->SetText("12");
    label->text = "stale";
    field->ForceLabelUpdate();
    EXPECT_EQ(label->text, "12");
}

}  // namespace
