#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A single-line text input field of the UI. The text is UTF-8; the caret and the character
// limit count characters (code points), not bytes. Selected (or clicked) it takes input focus with
// the caret at the end; deselected it loses focus.
class InputField : public Selectable,
                   public PointerClickHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    // The label that shows the text.
    Ref<Text> textComponent;
    // 0 for no limit.
    int characterLimit = 0;
    Event<std::string> onValueChanged;
    // Raised with the text when the field loses input focus.
    Event<std::string> onEndEdit;

    const std::string& text() const { return content; }
    // Cut to the character limit; raises onValueChanged when the text changes and refreshes the
    // label. The caret stays where it was, within the new text.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    int caretPosition() const { return caret; }
    // Clamped to 0..length.
    void SetCaretPosition(int position);

    bool isFocused() const { return focused; }
    // Gives the field input focus with the caret at the end; nothing on an inactive or
    // non-interactable field.
    void ActivateInputField();
    void DeactivateInputField();
    void Select() override;
    // Number of characters in the text.
    int length() const;

    // Copies the text into the label now.
    void ForceLabelUpdate();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnDisable() override;
    void OnCopied(CopyMap& map) override;

private:
    void Set(std::string value, bool notify);

    std::string content;
    int caret = 0;
    bool focused = false;
};

}  // namespace engine
