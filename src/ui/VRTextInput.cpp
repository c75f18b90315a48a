/*
 * Turns changes of the field's focus into showing and hiding its keyboard. Update compares this
 * frame's focus with the last frame's and calls a handler on the change alone. OnInputSelect
 * activates the keyboard, attaches the field and stamps the time that OnInputDeselect reads.
 */
#include "ui/VRTextInput.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "ui/VRKeyboard.h"

namespace Torvik {
namespace {
constexpr double kMinimumShowTime = 0.1;
}

void VRTextInput::Awake() {
    inputField = GetComponent<engine::InputField>();
    if (inputField && AttachedKeyboard) AttachedKeyboard->AttachToInputField(inputField.get());
}

void VRTextInput::OnCopied(engine::CopyMap& map) {
    map.Remap(AttachedKeyboard);
    // The copy must not drive the original's field. With both flags cleared, a field that has
    // focus at the next Update counts as newly selected.
    inputField.reset();
    isFocused = wasFocused = false;
}

void VRTextInput::Reset() {
    VRKeyboard* keyboard = gameObject().world().FindObjectOfType<VRKeyboard>();
    if (!keyboard) return;
    AttachedKeyboard = keyboard;
    engine::Debug::Log("Found and attached Keyboard to " + keyboard->gameObject().name());
}

void VRTextInput::Update() {
    engine::InputField* field = inputField.get();
    isFocused = field && field->isFocused();
    if (isFocused && !wasFocused) OnInputSelect();
    if (!isFocused && wasFocused) OnInputDeselect();
    wasFocused = isFocused;
}

void VRTextInput::OnInputSelect() {
    VRKeyboard* keyboard = AttachedKeyboard.get();
    if (!ActivateKeyboardOnSelect || !keyboard || keyboard->gameObject().activeInHierarchy()) return;
    keyboard->gameObject().SetActive(true);
    keyboard->AttachToInputField(inputField.get());
    keyboardShownTime = gameObject().world().timeAsDouble();
}

void VRTextInput::OnInputDeselect() {
    VRKeyboard* keyboard = AttachedKeyboard.get();
    if (!DeactivateKeyboardOnDeselect || !keyboard || !keyboard->gameObject().activeInHierarchy()) return;
    // Shown at 10.00 s, the keyboard outlasts a focus loss at 10.05 s; a loss at 10.20 s hides it.
    if (gameObject().world().timeAsDouble() - keyboardShownTime < kMinimumShowTime) return;
    keyboard->gameObject().SetActive(false);
}

}  // namespace Torvik
