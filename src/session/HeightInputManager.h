#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A keypad for the player's height: digits, delete and OK. The entry is stored as it was typed (no
// range check) and the next scene loads.
class HeightInputManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> displayLabel;
    std::string nextSceneName = "GameScene";
    std::string prefsKey = "PlayerHeight";
    std::string defaultHeight = "165";
    int maxDigits = 3;

    // Appends one digit "0" to "9" while the entry is shorter than `maxDigits`; anything else is
    // ignored with a warning.
    void AddNumber(const std::string& digit);
    void DeleteLast();
    // Stores the entry (`defaultHeight` when it is empty), saves and loads `nextSceneName`.
    void SaveAndContinue();

    const std::string& heightEntry() const { return entry; }

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void RefreshDisplay();

    std::string entry;
};

}  // namespace game
