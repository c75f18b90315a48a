/*
 * Reads the language choice from the preferences, or writes the defaults there when none has been
 * made, so that later readers find the same answer.
 */
#include "session/StoredLanguage.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace game {

StoredLanguage StoredLanguage::LoadOrStoreDefault(std::string_view missingWarning) {
    using engine::PlayerPrefs;
    StoredLanguage language;
    // The number alone decides whether a language was chosen. A stored 3 without a code yields 3
    // with "en"; a code without a number is overwritten.
    if (PlayerPrefs::HasKey("SelectedLanguageInt")) {
        language.id = PlayerPrefs::GetInt("SelectedLanguageInt");
        language.code = PlayerPrefs::GetString("SelectedLanguageStr", kDefaultCode);
        return language;
    }
    language.defaulted = true;
    PlayerPrefs::SetString("SelectedLanguageStr", language.code);
    PlayerPrefs::SetInt("SelectedLanguageInt", language.id);
    PlayerPrefs::Save();
    engine::Debug::LogWarning(missingWarning);
    return language;
}

}  // namespace game
