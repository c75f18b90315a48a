#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
class InputField;
}  // namespace engine

namespace Torvik {

class VRKeyboardKey;

// A world-space keyboard of UI buttons that types into an input field at its caret: keys insert
// their text, "backspace" deletes the character before the caret, "shift" toggles every key's
// shift and "enter" leaves the text alone. The caret counts characters, so an edit never splits a
// UTF-8 character; in a field without focus every key acts at the end of the text.
class VRKeyboard : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> AttachedInputField;
    // The keyboard's shift state.
    bool UseShift = false;
    std::shared_ptr<engine::AudioClip> KeyPressSound;

    // Edits the attached field, or logs the key without one.
    void PressKey(const std::string& key);
    void UpdateInputField(const std::string& key);
    void ToggleShift();
    void AttachToInputField(engine::InputField* field);
    // The caret moves at the end of the frame, after the field has taken its new text.
    void MoveCaretUp();
    void MoveCaretBack();

    const std::vector<engine::Ref<VRKeyboardKey>>& keys() const { return keyList; }

    void Awake() override;
    void OnCopied(engine::CopyMap& map) override;

    // --- Overridable operations (the order is part of the class's contract) ---
    virtual void PlayClickSound();

private:
    engine::Routine MoveCaretUpRoutine();
    engine::Routine MoveCaretBackRoutine();
    engine::Routine MoveCaret(int step);

    std::vector<engine::Ref<VRKeyboardKey>> keyList;
};

}  // namespace Torvik
