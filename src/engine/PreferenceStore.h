#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The points of a save, in the order they are reached, at which a test can make it fail.
enum class SavePhase { AfterWrite, BeforeFsync, AfterFsync, BeforeRename, AfterRename };

// The stored preferences: a key-value store kept in one JSON file, where each key holds one int,
// float or string. Writes are visible at once; Save() makes them durable.
//
// File format, version 1 (keys sorted):
//   {"version": 1,
//    "values": {"HighScore": {"type": "int",    "value": 120},
//               "Kick_Lateral": {"type": "float", "value": 0.20000000298023224},
//               "LastLevel": {"type": "string", "value": "Arena"}}}
// A float is written as the double it converts to exactly, so it reads back bit for bit; NaN and
// the infinities, which JSON numbers cannot hold, are the strings "NaN", "Infinity", "-Infinity".
//
// Saving writes a new file beside the old one under a name no other save uses,
// "<file>.tmp.<pid>.<random>", syncs it, renames it over the file and syncs the directory, so a crash
// leaves either the old or the new contents. Loading removes the temporary files of processes that
// are gone. A file that is a symbolic link stays one: the save lands on the link's target.
//
// Only a regular file of at most kMaxFileBytes is read. One that cannot be read or parsed (or is too
// large, or nests deeper than a JSON document from outside may) is moved aside to
// "<file>.corrupt-<n>" with a warning, never overwritten; a FIFO, a device or a socket in its place is
// left alone, unread, and never saved over.
//
// A store made without a file lives in memory only and never touches the disk.
class PreferenceStore {
public:
    // Returns false to make the save fail at that phase. For tests; unset by default.
    using FaultHook = std::function<bool(SavePhase)>;

    // In memory only.
    PreferenceStore() = default;
    // Loads the file at once (see Load). An empty path makes a store in memory only.
    explicit PreferenceStore(std::filesystem::path file);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;

    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    // Replaces the values in memory, unsaved ones included, with the file's (none when it is
    // absent). Removes temporary files left by interrupted saves of processes that are gone. In memory
    // only: empties the store.
    void Load();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    // An absent key, or one holding another type, reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, sorted.
    std::vector<std::string> Keys() const;

    // Writes every value to the file. On failure logs an error, keeps the changes pending and
    // leaves the old file as it was (unless the failure came after the rename). In memory only there
    // is nowhere to write: it returns true, writes nothing, and the values last as long as the store.
    bool Save();
    // Why the last save failed; empty after one that succeeded.
    const std::string& lastSaveError() const { return saveError; }
    bool HasUnsavedChanges() const { return unsaved; }
    bool InMemoryOnly() const { return file.empty(); }
    // Empty when in memory only.
    const std::filesystem::path& Path() const { return file; }
    // The file that is read and replaced: the path itself, or where its symbolic links lead.
    const std::filesystem::path& TargetPath() const { return target; }

    void SetFaultHook(FaultHook hook) { faultHook = std::move(hook); }

    // $TORVIK_PREFS, else $XDG_CONFIG_HOME/torvik/prefs.json, else $HOME/.config/torvik/prefs.json.
    static std::filesystem::path DefaultPath();
    // Where a chain of symbolic links at `path` ends (the path itself when it is no link), whether or
    // not a file is there.
    static std::filesystem::path ResolveLinks(const std::filesystem::path& path);

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    void ReadTarget();
    void MoveAside(const std::string& reason);
    void RefuseToSaveOver(const std::string& reason);
    void RemoveLeftoverTemporaries() const;
    bool WriteFile(const std::string& text, std::string& error) const;
    bool WriteTemporary(int fd, const std::string& text, std::string& error) const;
    bool Reached(SavePhase phase, std::string& error) const;

    std::filesystem::path file;
    std::filesystem::path target;
    std::map<std::string, Value, std::less<>> values;
    FaultHook faultHook;
    std::string saveError;
    bool unsaved = false;
    // Set when what is at the path must not be replaced (an unreadable file that could not be moved
    // aside, a device, a FIFO): saving would destroy it.
    bool saveBlocked = false;
};

}  // namespace engine
