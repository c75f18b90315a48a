/*
 * Saves pending changes before the store is replaced and when the world quits; otherwise it writes
 * nothing.
 */
#include "engine/Preferences.h"

#include <utility>

namespace engine {

void Preferences::Open(std::filesystem::path path) {
    SavePending();
    prefs = PreferenceStore(std::move(path));
}

void Preferences::OnQuit() {
    SavePending();
}

void Preferences::SavePending() {
    if (prefs.HasUnsavedChanges()) prefs.Save();
}

}  // namespace engine
