#include "ui/VRKeyboardKey.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/VRKeyboard.h"

namespace Torvik {

const std::string& VRKeyboardKey::currentKey() const {
    return UseShiftKey && !KeycodeShift.empty() ? KeycodeShift : Keycode;
}

void VRKeyboardKey::Awake() {
    button = GetComponent<engine::Button>();
    label = GetComponentInChildren<engine::Text>(true);
    keyboard = GetComponentInParent<VRKeyboard>(true);
    engine::Button* b = button.get();
    if (!b) return;
    // A copy of a key finds the original's listener copied onto its button, already pointing at
    // the copy: drop it, so the key is called once.
    if (clickListener) b->onClick.RemoveListener(clickListener);
    clickListener = b->onClick.AddListener(*this, [](VRKeyboardKey& key) { key.OnKeyHit(); });
}

void VRKeyboardKey::ToggleShift() {
    UseShiftKey = !UseShiftKey;
    if (engine::Text* text = label.get()) text->text = currentKey();
}

void VRKeyboardKey::OnKeyHit() {
    OnKeyHit(currentKey());
}

void VRKeyboardKey::OnKeyHit(const std::string& key) {
    if (VRKeyboard* k = keyboard.get())
        k->PressKey(key);
    else
        engine::Debug::Log("Pressed key " + key + ", but no keyboard was found");
}

}  // namespace Torvik
