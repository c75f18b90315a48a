/*
 * Stores the chosen language as a code and a number in the preferences, then changes scene, so
 * that a scene loaded afterwards can read the choice back.
 */
#include "session/LanguageSelector.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace game {

void LanguageSelector::SelectLanguageAndProceed() {
    engine::PlayerPrefs::SetString("SelectedLanguageStr", languageIdString);
    engine::PlayerPrefs::SetInt("SelectedLanguageInt", languageIdInt);
    // A failed save changes only the message: both values are already set, and the scene change
    // still goes ahead.
    if (engine::PlayerPrefs::Save())
        engine::Debug::Log(
            fmt::format("<color=green>[LANGUAGE]</color> Saved: {} (ID: {}). Loading scene: {}",
                        languageIdString, languageIdInt, sceneToLoad));
    else
        engine::Debug::LogError(
            fmt::format("[LANGUAGE] Not saved: {} (ID: {}) stays pending. Loading scene: {}",
                        languageIdString, languageIdInt, sceneToLoad));
    // Checked after storing, so the choice is kept even when there is no scene to load.
    if (sceneToLoad.empty()) {
        engine::Debug::LogError("[LANGUAGE] Error: 'sceneToLoad' field is empty!");
        return;
    }
    engine::SceneManager::LoadScene(sceneToLoad);
}

}  // namespace game
