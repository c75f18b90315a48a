#pragma once
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/PreferenceStore.h"
#include "engine/WorldService.h"

namespace engine {

// The stored preferences of one world. The store stays in memory until Open() names its file, so a
// test or tool that never opens one cannot write to the user's directory. A clean quit saves what
// is pending.
class Preferences : public WorldService {
public:
    // Loads the file, replacing what the store held; later saves write there. Changes pending for a
    // file opened before are saved to that file first, so switching files loses nothing.
    void Open(std::filesystem::path path);
    bool isOpen() const { return !prefs.InMemoryOnly(); }
    // Empty while in memory only.
    const std::filesystem::path& path() const { return prefs.Path(); }

    PreferenceStore& store() { return prefs; }
    const PreferenceStore& store() const { return prefs; }

    // Told the key of every write made through PlayerPrefs, in the order of the writes, so a test
    // can check the order in which values are stored. Unset by default.
    using WriteObserver = std::function<void(std::string_view key)>;
    void SetWriteObserver(WriteObserver observer) { writeObserver = std::move(observer); }
    void NotifyWrite(std::string_view key) const {
        if (writeObserver) writeObserver(key);
    }

    void OnQuit() override;

private:
    void SavePending();

    PreferenceStore prefs;
    WriteObserver writeObserver;
};

}  // namespace engine
