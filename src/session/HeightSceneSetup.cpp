/*
 * Runs the height scene in the stored language and checks the height typed there. Start loads the
 * language, fills in the texts and starts the delayed welcome clip; ValidateAndLoadDemo later
 * reads the field, stores a valid height and loads the next scene. The language id indexes the
 * labels, tooltips, clips and error messages alike, so those lists must keep the same language
 * order.
 */
#include "session/HeightSceneSetup.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "session/StoredLanguage.h"

namespace game {

void HeightSceneSetup::Start() {
    const StoredLanguage stored = StoredLanguage::LoadOrStoreDefault(
        "[HEIGHT SETUP] Preferences not found. Applying Fail-Safe defaults (en / 1).");
    // Both values must be set before Localize and Welcome, which read them.
    language = stored.id;
    code = stored.code;
    if (!stored.defaulted)
        engine::Debug::Log(
            fmt::format("<color=cyan>[HEIGHT SETUP]</color> Loaded Language: {} (ID: {})", code, language));
    Localize();
    if (engine::Text* error = errorText.get()) error->text.clear();
    // The welcome runs as a coroutine, so its delay doesn't hold up Start and the player can type
    // meanwhile.
    StartCoroutine(Welcome());
}

void HeightSceneSetup::Localize() {
    if (engine::Text* button = actionButtonText.get()) {
        // The index is tested before the cast to size_t, which would turn a negative id into a
        // huge index.
        if (Indexes(languageButtonLabels, language)) {
            button->text = languageButtonLabels[static_cast<size_t>(language)];
        } else {
            engine::Debug::LogWarning(fmt::format(
                "[HEIGHT SETUP] Button Label array missing or index {} out of bounds. Using fallback ID.",
                language));
            // Without a label for the language the button shows the language code, "en" for
            // instance, so it is not left with a text from another language.
            button->text = code;
        }
    } else {
        engine::Debug::LogWarning("[HEIGHT SETUP] Action Button Text reference is missing!");
    }
    // A missing tooltip or entry is passed over silently, and the tooltip keeps the text it had.
    if (engine::Text* tooltip = tooltipText.get(); tooltip && Indexes(languageTooltips, language))
        tooltip->text = languageTooltips[static_cast<size_t>(language)];
}

engine::Routine HeightSceneSetup::Welcome() {
    co_await engine::WaitForSeconds(audioDelay);
    // The source is fetched after the wait, so the check applies to the state at the time of
    // playing, not to that at the scene's start.
    engine::AudioSource* source = audioSource.get();
    if (!source || languageWelcomeClips.empty()) {
        engine::Debug::LogWarning("[HEIGHT SETUP] AudioSource or Clip Array is missing!");
        co_return;
    }
    if (!Indexes(languageWelcomeClips, language)) {
        engine::Debug::LogError(
            fmt::format("[HEIGHT SETUP] Error: Loaded ID ({}) is out of audio array bounds.", language));
        co_return;
    }
    // An empty slot in the list is allowed: that language simply gets no welcome.
    if (const auto& clip = languageWelcomeClips[static_cast<size_t>(language)]) {
        source->PlayOneShot(clip);
        engine::Debug::Log(
            fmt::format("<color=cyan>[HEIGHT SETUP]</color> Playing audio index: {}", language));
    }
}

// Checks in order that the field exists, that its text is a whole number and that the number is in
// range. Each failure returns before anything is stored; the last two also show the player an
// error, so another try is possible.
void HeightSceneSetup::ValidateAndLoadDemo() {
    engine::InputField* field = heightInputField.get();
    if (!field) {
        engine::Debug::LogError("[HEIGHT SETUP] Legacy InputField reference is missing!");
        return;
    }
    const std::string typed = field->text();
    engine::Debug::Log("<color=yellow>[HEIGHT SETUP]</color> Validating legacy input: '" + typed + "'");
    int height = 0;
    if (!engine::TryParseInt(typed, height)) {
        ShowError();
        engine::Debug::LogWarning("[HEIGHT SETUP] Validation Failed: Not a valid integer.");
        return;
    }
    // Both limits themselves are accepted.
    if (height < kMinHeightCm || height > kMaxHeightCm) {
        ShowError();
        engine::Debug::LogWarning("[HEIGHT SETUP] Validation Failed: Number out of range (0-300).");
        return;
    }
    engine::PlayerPrefs::SetInt("PlayerHeight", height);
    engine::PlayerPrefs::Save();
    engine::Debug::Log(fmt::format("<color=green>[HEIGHT SETUP]</color> Height valid ({}cm). Loading: {}",
                                   height, nextSceneName));
    // The height has been stored by this point, so an empty scene name stops only the load.
    if (nextSceneName.empty()) {
        engine::Debug::LogError("[HEIGHT SETUP] Next scene name is empty!");
        return;
    }
    engine::SceneManager::LoadScene(nextSceneName);
}

void HeightSceneSetup::ShowError() {
    engine::Text* error = errorText.get();
    if (!error) return;
    // Falls back to an English message when the list has none for this language, so a rejected
    // height still gets an answer on screen.
    error->text = Indexes(languageErrorMessages, language)
                      ? languageErrorMessages[static_cast<size_t>(language)]
                      : "Invalid Input (0-300)";
    error->color = engine::Colors::red;
}

// Every reference to another component is passed to the map; a new reference field needs its line
// here too.
void HeightSceneSetup::OnCopied(engine::CopyMap& map) {
    map.Remap(audioSource);
    map.Remap(heightInputField);
    map.Remap(actionButtonText);
    map.Remap(tooltipText);
    map.Remap(errorText);
}

}  // namespace game
