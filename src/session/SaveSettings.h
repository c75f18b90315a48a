#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/InputField.h"

namespace game {

// Keeps the legacy height text: stores what was typed as the only preference and moves on to the
// next scene. Bound to a button.
class SaveSettings : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> inputField;

    // Erases every stored preference, stores "userheight" = the field's text, saves and loads
    // "002 Demo2 - scene". Without a field nothing is erased.
    void SaveAndGo();

    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace game
