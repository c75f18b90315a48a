#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {
namespace {
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CountCharacters(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The byte offset where the given character begins (the end for a count at or past it).
size_t ByteOffsetOfCharacter(const std::string& s, int character) {
    int seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuationByte(s[i])) continue;
        if (seen == character) return i;
        ++seen;
    }
    return s.size();
}
}  // namespace

void InputField::SetText(std::string value) {
    Set(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0 && CountCharacters(value) > characterLimit)
        value.resize(ByteOffsetOfCharacter(value, characterLimit));
    if (value == content) return;
    content = std::move(value);
    caret = std::min(caret, length());
    ForceLabelUpdate();
    if (notify) onValueChanged.Invoke(content);
}

int InputField::length() const {
    return CountCharacters(content);
}

void InputField::SetCaretPosition(int position) {
    caret = std::clamp(position, 0, length());
}

void InputField::ActivateInputField() {
    if (focused || !isActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    caret = length();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(content);
}

void InputField::ForceLabelUpdate() {
    if (Text* label = textComponent.get()) label->text = content;
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnCopied(CopyMap& map) {
    map.Remap(textComponent);
    focused = false;
}

}  // namespace engine
