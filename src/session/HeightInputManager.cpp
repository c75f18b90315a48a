/*
 * Keeps the typed height as text and edits it one digit at a time, refreshing the label after each
 * change. Start fills the entry from the stored preference or the default, and SaveAndContinue
 * turns it into a number, stores it and loads the next scene.
 */
#include "session/HeightInputManager.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
bool IsOneDigit(const std::string& text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}
}  // namespace

void HeightInputManager::Start() {
    entry = engine::PlayerPrefs::HasKey(prefsKey) ? std::to_string(engine::PlayerPrefs::GetInt(prefsKey))
                                                  : defaultHeight;
    RefreshDisplay();
}

void HeightInputManager::RefreshDisplay() {
    // The 0 is only displayed: the entry itself stays empty, so the next digit takes its place and
    // typing 1 shows "1", not "01".
    if (engine::Text* label = displayLabel.get()) label->text = entry.empty() ? "0" : entry;
}

void HeightInputManager::AddNumber(const std::string& digit) {
    if (!IsOneDigit(digit)) {
        engine::Debug::LogWarning("[HEIGHT INPUT] Ignored key '" + digit +
                                  "': the keypad takes one digit 0-9.");
        return;
    }
    // A full entry drops further digits silently: with a limit of 3 and "165" entered, one has to
    // be deleted before another fits.
    if (static_cast<int>(entry.size()) >= maxDigits) return;
    entry += digit;
    RefreshDisplay();
}

void HeightInputManager::DeleteLast() {
    if (entry.empty()) return;
    entry.pop_back();
    RefreshDisplay();
}

void HeightInputManager::SaveAndContinue() {
    const std::string& text = entry.empty() ? defaultHeight : entry;
    int value = 0;
    // Typed digits are checked on entry, but `defaultHeight` can be set to any text, so the parse
    // can still fail; then neither the store nor the scene changes.
    if (!engine::TryParseInt(text, value)) {
        engine::Debug::LogError("[HEIGHT INPUT] '" + text + "' is not a whole number; nothing was stored.");
        return;
    }
    engine::PlayerPrefs::SetInt(prefsKey, value);
    // A failed save is logged but doesn't hold the player back, as the scene loads either way.
    if (engine::PlayerPrefs::Save())
        engine::Debug::Log(fmt::format("Height Saved: {}. Loading {}...", value, nextSceneName));
    else
        engine::Debug::LogError(
            fmt::format("Height not saved: {} stays pending. Loading {}...", value, nextSceneName));
    engine::SceneManager::LoadScene(nextSceneName);
}

void HeightInputManager::OnCopied(engine::CopyMap& map) {
    map.Remap(displayLabel);
}

}  // namespace game
