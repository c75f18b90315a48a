/*
 * Holds the edited text, its caret and its focus state. Both text setters go through Set, which
 * cuts, stores, fixes the caret and refreshes the label before it notifies. Selection events,
 * clicks and Select all lead to ActivateInputField, which does nothing when already focused.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

void InputField::SetText(std::string value) {
    Set(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

void InputField::Set(std::string value, bool notify) {
    // The limit counts characters but resize counts bytes, hence the offset: with a limit of 2, a
    // text of characters 1, 2 and 1 bytes long is cut to 3 bytes.
    if (characterLimit > 0 && Utf8Length(value) > characterLimit)
        value.resize(Utf8Offset(value, characterLimit));
    // Compared after the cut, so adding to a full field raises no event.
    if (value == content) return;
    content = std::move(value);
    caret = std::min(caret, length());
    ForceLabelUpdate();
    if (notify) onValueChanged.Invoke(content);
}

int InputField::length() const {
    return Utf8Length(content);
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
    // Cleared before the event, so a listener that deactivates the field again does not raise it
    // twice.
    focused = false;
    onEndEdit.Invoke(content);
}

void InputField::Select() {
    Selectable::Select();
    // Without an event system (or with this field already its selection) focus is taken here.
    ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    if (CanBeOperated()) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& /*eventData*/) {
    DeactivateInputField();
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
