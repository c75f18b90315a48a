/*
 * Keeps typed preferences in a map and writes them as one JSON document on Save. Load follows
 * links to the real target, removes temporaries of dead processes and reads the file; content it
 * cannot use is renamed aside, and if that fails saving is blocked so the content is not
 * overwritten. Save writes a temporary beside the target, syncs it, renames it over the target and
 * syncs the directory, so the target name holds either the old document or the new one. A failed
 * save leaves the changes marked unsaved.
 */
#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/JsonNesting.h"
#include "engine/RegularFile.h"
#include "engine/Text.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// A document with another version is refused by DecodeDocument and moved aside, so raising this
// number sets existing files aside too.
constexpr int kFormatVersion = 1;
constexpr int kMaxAsideNames = 10000;
constexpr int kMaxTemporaryNameTries = 100;
// Ends the walk in ResolveLinks when links form a loop.
constexpr int kMaxLinkHops = 40;
// Keys are echoed in messages; they only have to be recognisable there.
constexpr size_t kMaxKeyBytesShown = 64;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Interrupted saves of older versions left this one shared name.
fs::path LegacyTemporaryFor(const fs::path& file) {
    return WithSuffix(file, ".tmp");
}

// Has to match the names CreateTemporary builds, or leftovers would not be recognised. It is only
// the file name, because it is compared with directory entries.
std::string TemporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp.";
}

// Never the world's seeded random source: a session's draws must not depend on its saves.
std::uint64_t UnpredictableNumber() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The process that wrote "<prefix><pid>.<random>", or 0 when the name is not one of those.
pid_t WriterOfTemporary(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    const size_t dot = name.find('.');
    // Both the process number and the part after the dot must be non-empty.
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == name.size()) return 0;
    long long pid = 0;
    for (char c : name.substr(0, dot)) {
        // The size is tested before multiplying, so the number stays within ten digits and cannot
        // overflow long long.
        if (c < '0' || c > '9' || pid > INT_MAX / 10) return 0;
        pid = pid * 10 + (c - '0');
    }
    for (char c : name.substr(dot + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return 0;
    return static_cast<pid_t>(pid);
}

bool ProcessIsGone(pid_t pid) {
    // Signal 0 delivers nothing and only checks that the process exists. A permission error means
    // it does exist, so only ESRCH counts as gone. Zero and negative numbers would address process
    // groups.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Creates "<file>.tmp.<pid>.<random>" exclusively; returns its descriptor, or -1 with the reason.
int CreateTemporary(const fs::path& file, fs::path& temp, std::string& error) {
    for (int attempt = 0; attempt < kMaxTemporaryNameTries; ++attempt) {
        temp = WithSuffix(file, fmt::format(".tmp.{}.{:016x}", ::getpid(), UnpredictableNumber()));
        // O_EXCL makes the open fail when the name is taken, even by a link, so no existing file
        // is written to. Only that failure is retried with a new random part.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = fmt::format("cannot create '{}': {}", temp.string(), ErrnoText());
    return -1;
}

fs::path DirectoryOf(const fs::path& file) {
    // A bare file name has an empty parent path, which could not be opened as a directory.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

const char* PhaseName(SavePhase phase) {
    switch (phase) {
        case SavePhase::AfterWrite:
            return "after the write";
        case SavePhase::BeforeFsync:
            return "before the fsync";
        case SavePhase::AfterFsync:
            return "after the fsync";
        case SavePhase::BeforeRename:
            return "before the rename";
        case SavePhase::AfterRename:
            return "after the rename";
    }
    return "at an unknown phase";
}

bool WriteAll(int fd, std::string_view data, std::string& error) {
    while (!data.empty()) {
        // write may take only part of the data; what it took is dropped from the front and the
        // rest is tried again. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "write failed: " + ErrnoText();
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A rename is an entry in the directory, so syncing the file alone does not make the new name
// survive a power loss.
bool SyncDirectory(const fs::path& dir, std::string& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = fmt::format("fsync of directory '{}' failed: {}", dir.string(), ErrnoText());
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// JSON has no numbers for NaN and the infinities, so they are stored as strings that DecodeFloat
// knows. Widening a finite float to double is exact.
json EncodeFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

std::optional<float> DecodeFloat(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    // Whole numbers are accepted too, so an entry of type float with the value 3 reads as 3.0.
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // Converting a double beyond the float range is undefined.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<int> DecodeInt(const json& value) {
    // The parser keeps non-negative numbers as unsigned, and is_number_integer is true for those
    // as well, so they are handled first. 2147483648 is refused rather than wrapped, and 3.0 is
    // refused as a float.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto i = value.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
}

// The type is stored beside the value because the number alone would not tell an int from a float:
// 5 becomes {"type": "int", "value": 5}.
json EncodeValue(const std::variant<int, float, std::string>& value) {
    if (const int* i = std::get_if<int>(&value)) return {{"type", "int"}, {"value", *i}};
    if (const float* f = std::get_if<float>(&value)) return {{"type", "float"}, {"value", EncodeFloat(*f)}};
    return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

std::optional<std::variant<int, float, std::string>> DecodeValue(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
    const auto& name = type->get_ref<const std::string&>();
    if (name == "int") {
        // A value that does not fit its stated type falls through to the empty result at the end.
        if (auto i = DecodeInt(*value)) return *i;
    } else if (name == "float") {
        if (auto f = DecodeFloat(*value)) return *f;
    } else if (name == "string" && value->is_string()) {
        return value->get<std::string>();
    }
    return std::nullopt;
}

// One bad entry refuses the whole document. By then out may hold earlier entries, so the caller
// must discard it on false.
template <typename Map>
bool DecodeDocument(const std::string& text, Map& out, std::string& error) {
    // Runs before the tree is built, so depth is limited first. Text that is not JSON gives no
    // position here and is reported by the parse below.
    if (const std::string where = FindJsonNestedDeeperThan(text); !where.empty()) {
        error = fmt::format("nests deeper than {} levels at {}", kMaxJsonNesting, where);
        return false;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "is not valid JSON";
        return false;
    }
    // The order matters: operator[] on a const object requires the key to exist, so contains has
    // to come first.
    if (!doc.is_object() || !doc.contains("version") || doc["version"] != kFormatVersion) {
        error = fmt::format("is not a version {} preferences document", kFormatVersion);
        return false;
    }
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        error = "has no \"values\" object";
        return false;
    }
    for (const auto& [key, entry] : values->items()) {
        auto value = DecodeValue(entry);
        if (!value) {
            error = fmt::format("has a bad entry for key \"{}\"", EscapeForTerminal(key, kMaxKeyBytesShown));
            return false;
        }
        out.insert_or_assign(key, std::move(*value));
    }
    return true;
}

template <typename Map>
std::string EncodeDocument(const Map& values) {
    // Starts as an object so that an empty map is written as {}; a default json value would be
    // written as null, which DecodeDocument refuses.
    json encoded = json::object();
    for (const auto& [key, value] : values)
        encoded[key] = EncodeValue(value);
    const json doc = {{"version", kFormatVersion}, {"values", std::move(encoded)}};
    // Invalid UTF-8 in a string becomes U+FFFD rather than making every later save fail.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// A variable that is set but empty counts as unset.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file(std::move(file)) {
    Load();
}

// Resets all state first, so changes not yet saved are dropped and an earlier block on saving is
// lifted until the file is judged again.
void PreferenceStore::Load() {
    values.clear();
    unsaved = false;
    saveBlocked = false;
    saveError.clear();
    target = ResolveLinks(file);
    if (InMemoryOnly()) return;
    RemoveLeftoverTemporaries();
    ReadTarget();
}

void PreferenceStore::ReadTarget() {
    FileRead read = ReadRegularFile(target, kMaxFileBytes);
    switch (read.status) {
        // No file yet is the normal first start: the map stays empty and saving stays allowed.
        case FileReadStatus::Missing:
            return;
        case FileReadStatus::NotRegular:
            // A directory holds files a person made; it is kept whole under the aside name. A device
            // or a FIFO is no store at all: it is neither read, nor moved, nor written.
            if (fs::is_directory(target)) {
                MoveAside(read.problem);
            } else {
                RefuseToSaveOver(read.problem);
            }
            return;
        case FileReadStatus::TooLarge:
        case FileReadStatus::Failed:
            MoveAside(read.problem);
            return;
        case FileReadStatus::Ok:
            break;
    }
    // Decoding goes into a separate map, so a document refused halfway leaves nothing of itself in
    // values.
    std::map<std::string, Value, std::less<>> loaded;
    std::string error;
    if (!DecodeDocument(read.text, loaded, error)) {
        MoveAside(error);
        return;
    }
    values = std::move(loaded);
}

void PreferenceStore::RemoveLeftoverTemporaries() const {
    // Failed removals are ignored, since a leftover does not affect the load.
    std::error_code ignored;
    fs::remove(LegacyTemporaryFor(target), ignored);
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    // increment(ec) reports an error through ec, where ++ would throw; any error just ends the
    // clean-up.
    for (fs::directory_iterator it(DirectoryOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A save of a live process may be writing its file right now.
        if (ProcessIsGone(WriterOfTemporary(name, prefix))) fs::remove(it->path(), ignored);
    }
}

// Takes the first free number: with .corrupt-1 and .corrupt-2 present the file becomes .corrupt-3.
// If no rename succeeds, saving is blocked and the file stays where it is.
void PreferenceStore::MoveAside(const std::string& reason) {
    std::string failure = "no free name";
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const fs::path aside = WithSuffix(target, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        // rename would replace an existing file, so the name must be free. The link itself is
        // examined, so a dangling link also counts as taken.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (::rename(target.c_str(), aside.c_str()) != 0) {
            failure = ErrnoText();
            break;
        }
        Debug::LogWarning(
            fmt::format("Preferences file '{}' {}; moved it to '{}' and started with no preferences.",
                        file.string(), reason, aside.string()));
        return;
    }
    // Stays set until the next Load; meanwhile Save fails, but values can still be read and
    // changed in memory.
    saveBlocked = true;
    Debug::LogError(fmt::format(
        "Preferences file '{}' {} and could not be moved aside ({}); preferences will not be saved over it.",
        file.string(), reason, failure));
}

void PreferenceStore::RefuseToSaveOver(const std::string& reason) {
    saveBlocked = true;
    Debug::LogError(fmt::format("Preferences file '{}' {}; preferences will not be saved over it.",
                                file.string(), reason));
}

// Replaces a value of any type under the key and marks the store unsaved even when the value is
// the same.
void PreferenceStore::Set(std::string_view key, Value value) {
    values.insert_or_assign(std::string(key), std::move(value));
    unsaved = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    // Types are not converted: a key that holds the float 3.0 gives the fallback here.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string fallback) const {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    // Removing an absent key changes nothing, so the store is not marked unsaved.
    if (it == values.end()) return;
    values.erase(it);
    unsaved = true;
}

void PreferenceStore::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    unsaved = true;
}

// Returns copies in the map's sorted order, which stay valid when the store changes later.
std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values)
        keys.push_back(entry.first);
    return keys;
}

// Writes the whole map on each call, whether or not anything is unsaved.
bool PreferenceStore::Save() {
    // There is no file to write, so the call counts as a success.
    if (InMemoryOnly()) {
        unsaved = false;
        return true;
    }
    std::string error;
    const std::string text = EncodeDocument(values);
    if (saveBlocked) {
        error = "what is at that path must not be replaced";
    } else if (text.size() > kMaxFileBytes) {
        // A file that large would be set aside by the next load.
        error = fmt::format("the preferences would take more than {}", ByteSizeText(kMaxFileBytes));
    } else if (WriteFile(text, error)) {
        unsaved = false;
        saveError.clear();
        return true;
    }
    // Kept until a save succeeds or Load runs.
    saveError = error;
    Debug::LogError(fmt::format("Could not save preferences to '{}': {}", file.string(), error));
    return false;
}

// The hook can make a save fail at a chosen phase by returning false; without a hook each phase
// passes.
bool PreferenceStore::Reached(SavePhase phase, std::string& error) const {
    if (!faultHook || faultHook(phase)) return true;
    error = fmt::format("injected failure {}", PhaseName(phase));
    return false;
}

bool PreferenceStore::WriteFile(const std::string& text, std::string& error) const {
    const fs::path dir = DirectoryOf(target);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = fmt::format("cannot create directory '{}': {}", dir.string(), ec.message());
        return false;
    }
    fs::path temp;
    // The temporary lies in the target's own directory because rename replaces a file atomically
    // only within one file system.
    const int fd = CreateTemporary(target, temp, error);
    if (fd < 0) return false;
    // WriteTemporary closes the descriptor in each case, so only the file itself is left to
    // remove.
    if (!WriteTemporary(fd, text, error) || !Reached(SavePhase::BeforeRename, error)) {
        fs::remove(temp, ec);
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "rename failed: " + ErrnoText();
        fs::remove(temp, ec);
        return false;
    }
    // A failure here returns false although the new document is already in place; the store then
    // stays unsaved and the next save writes it again.
    return Reached(SavePhase::AfterRename, error) && SyncDirectory(dir, error);
}

bool PreferenceStore::WriteTemporary(int fd, const std::string& text, std::string& error) const {
    bool ok = WriteAll(fd, text, error) && Reached(SavePhase::AfterWrite, error) &&
              Reached(SavePhase::BeforeFsync, error);
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        error = "fsync failed: " + ErrnoText();
        ok = false;
    }
    ok = ok && Reached(SavePhase::AfterFsync, error);
    // close runs even after an earlier failure so the descriptor does not leak, but its error is
    // reported only when nothing failed before.
    if (::close(fd) != 0 && ok) {
        error = "close failed: " + ErrnoText();
        ok = false;
    }
    return ok;
}

// The first usable setting wins: TORVIK_PREFS as given, then XDG_CONFIG_HOME, then HOME, where
// /home/user gives /home/user/.config/torvik/prefs.json. With none of them the file lies in the
// working directory.
std::filesystem::path PreferenceStore::DefaultPath() {
    if (const char* path = NonEmptyEnv("TORVIK_PREFS")) return path;
    // Relative values of XDG_CONFIG_HOME are invalid and ignored, as the base-directory rules ask.
    if (const char* config = NonEmptyEnv("XDG_CONFIG_HOME"); config && fs::path(config).is_absolute())
        return fs::path(config) / "torvik" / "prefs.json";
    if (const char* home = NonEmptyEnv("HOME")) return fs::path(home) / ".config" / "torvik" / "prefs.json";
    return "prefs.json";
}

// Renaming over a link would replace the link and leave the file it points to unchanged, so the
// store works on the final path. That path need not exist yet.
std::filesystem::path PreferenceStore::ResolveLinks(const fs::path& path) {
    fs::path at = path;
    for (int hop = 0; hop < kMaxLinkHops && !at.empty(); ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative link counts from the directory that holds it: /a/prefs.json pointing to
        // ../b/p.json gives /b/p.json.
        at = next.is_absolute() ? next : (at.parent_path() / next).lexically_normal();
    }
    return at;
}

}  // namespace engine
