#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Torvik {

class VRKeyboard;

// One key of a VRKeyboard, on a UI button: a click sends its text, or its shifted text, to the
// keyboard above it.
class VRKeyboardKey : public engine::Behaviour {
public:
    // The character or key name sent ("a", "space", "backspace", "enter", "shift").
    std::string Keycode;
    // Sent while shifted; empty means the same as Keycode.
    std::string KeycodeShift;
    // The key's own shift state (each key flips its own).
    bool UseShiftKey = false;

    // KeycodeShift while shifted (when it has one), else Keycode.
    const std::string& currentKey() const;

    void Awake() override;

    // --- Overridable operations (the order is part of the class's contract) ---
    virtual void ToggleShift();
    virtual void OnKeyHit(const std::string& key);
    virtual void OnKeyHit();

private:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    engine::Ref<VRKeyboard> keyboard;
    int clickListener = 0;
};

}  // namespace Torvik
