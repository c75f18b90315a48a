#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The language the set-up scenes read from the stored preferences.
struct StoredLanguage {
    static constexpr int kDefaultId = 1;
    static constexpr const char* kDefaultCode = "en";

    int id = kDefaultId;
    std::string code = kDefaultCode;
    // The language had not been chosen: the defaults were stored (and saved).
    bool defaulted = false;

    // Reads "SelectedLanguageInt" and "SelectedLanguageStr" (code "en" when absent). When no language
    // was chosen, stores and saves English and logs `missingWarning` as a warning.
    static StoredLanguage LoadOrStoreDefault(std::string_view missingWarning);
};

// Whether a language number (or any index) picks an entry of the list: 0 <= index < size. An empty
// list stands for a missing one.
template <class T>
bool Indexes(const std::vector<T>& items, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size();
}

}  // namespace game
