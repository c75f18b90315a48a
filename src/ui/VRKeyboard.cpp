#include "ui/VRKeyboard.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/InputField.h"
#include "input/VRUtils.h"
#include "ui/VRKeyboardKey.h"

namespace Torvik {
namespace {
constexpr float kClickVolume = 1.0f;
constexpr float kClickSpatialBlend = 0.5f;

// The text with the character at `index` (counted in characters) removed.
std::string WithoutCharacter(const std::string& text, int index) {
    const size_t from = engine::Utf8Offset(text, index);
    const size_t to = engine::Utf8Offset(text, index + 1);
    return text.substr(0, from) + text.substr(to);
}

std::string WithInserted(const std::string& text, int index, const std::string& key) {
    const size_t at = engine::Utf8Offset(text, index);
    return text.substr(0, at) + key + text.substr(at);
}
}  // namespace

void VRKeyboard::Awake() {
    keyList.clear();
    for (VRKeyboardKey* key : GetComponentsInChildren<VRKeyboardKey>(true))
        keyList.emplace_back(key);
}

void VRKeyboard::OnCopied(engine::CopyMap& map) {
    map.Remap(AttachedInputField);
    keyList.clear();
}

void VRKeyboard::PressKey(const std::string& key) {
    if (AttachedInputField)
        UpdateInputField(key);
    else
        engine::Debug::Log("Pressed Key : " + key);
}

void VRKeyboard::UpdateInputField(const std::string& key) {
    engine::InputField* field = AttachedInputField.get();
    if (!field) return;
    std::string text = field->text();
    const int length = engine::Utf8Length(text);
    const bool focused = field->isFocused();
    // Without focus the caret the field remembers is stale: the edit happens at the end.
    const int caret = focused ? field->caretPosition() : length;
    const bool inserting = focused && caret != length;
    const std::string name = engine::ToLower(key);

    if (name == "backspace") {
        if (caret == 0) {
            PlayClickSound();
            return;
        }
        text = WithoutCharacter(text, caret - 1);
        if (inserting) MoveCaretBack();
    } else if (name == "shift") {
        ToggleShift();
    } else if (name != "enter") {
        const std::string typed = name == "space" ? " " : key;
        text = inserting ? WithInserted(text, caret, typed) : text + typed;
        MoveCaretUp();
    }

    field->SetText(text);
    PlayClickSound();
    if (!field->isFocused()) field->Select();
}

void VRKeyboard::ToggleShift() {
    UseShift = !UseShift;
    for (const auto& key : keyList)
        if (VRKeyboardKey* k = key.get()) k->ToggleShift();
}

void VRKeyboard::AttachToInputField(engine::InputField* field) {
    AttachedInputField = field;
}

void VRKeyboard::MoveCaretUp() {
    StartCoroutine(MoveCaretUpRoutine());
}

void VRKeyboard::MoveCaretBack() {
    StartCoroutine(MoveCaretBackRoutine());
}

engine::Routine VRKeyboard::MoveCaretUpRoutine() {
    return MoveCaret(1);
}

engine::Routine VRKeyboard::MoveCaretBackRoutine() {
    return MoveCaret(-1);
}

engine::Routine VRKeyboard::MoveCaret(int step) {
    co_await engine::WaitForEndOfFrame();
    if (engine::InputField* field = AttachedInputField.get()) {
        field->SetCaretPosition(field->caretPosition() + step);
        field->ForceLabelUpdate();
    }
}

void VRKeyboard::PlayClickSound() {
    if (KeyPressSound)
        VRUtils::Instance().PlaySpatialClipAt(KeyPressSound, transform().position(), kClickVolume,
                                              kClickSpatialBlend, 0.0f);
}

}  // namespace Torvik
