#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class InputField;
}

namespace Torvik {

class VRKeyboard;

// On an input field: shows the keyboard when the field gains focus and, if asked, hides it again
// when the field loses focus (not within 0.1 s of showing it, so the click that opened it cannot
// close it at once).
class VRTextInput : public engine::Behaviour {
public:
    bool ActivateKeyboardOnSelect = true;
    bool DeactivateKeyboardOnDeselect = false;
    engine::Ref<VRKeyboard> AttachedKeyboard;

    void Awake() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;
    // The scene editor's reset: attaches the scene's first keyboard.
    void Reset();

    void OnInputSelect();
    void OnInputDeselect();

private:
    engine::Ref<engine::InputField> inputField;
    bool isFocused = false;
    bool wasFocused = false;
    double keyboardShownTime = 0.0;
};

}  // namespace Torvik
