/*
 * Drives PreferenceStore through real files in a temporary directory and checks what a fresh store
 * reads back, what lies on disk and which messages reach the log. Most tests follow one path: fill
 * a store, save it, then open a second store on the same path, because the first one's getters
 * would also show changes that never reached the disk. A hook called at the phases of a save
 * injects failures, lets another store in halfway, or tells a parent process when to kill the
 * saver. The fixture has to install its log book before a store is built, since loading happens in
 * the constructor and may already log.
 */
#include "engine/PreferenceStore.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"

namespace {
namespace fs = std::filesystem;
using engine::LogType;
using engine::PreferenceStore;
using engine::SavePhase;

// Reads in binary mode so that NUL bytes and line ends compare exactly. A path that cannot be
// opened reads as an empty string, so callers that care about existence check it separately.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole content. The parent directory must exist, and the stream's destructor flushes
// the text, so the file is complete when the call returns.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every key with its type and value, found through the public getters alone: a key holds a type
// when two different fallbacks read back the same value.
std::string Describe(const PreferenceStore& store) {
    // The text follows the order of Keys(), so two stores with equal contents give equal strings.
    // A store with Score 2 and Life 0.5 gives "Life=float:3f000000;Score=int:2;".
    std::string text;
    for (const std::string& key : store.Keys()) {
        text += key + "=";
        // For a key of another type GetInt returns its fallback, so the two calls differ. A stored
        // INT_MIN still counts as an int, because both calls then return INT_MIN. The float test
        // works the same way but compares bits, since a stored NaN would not equal itself.
        if (store.GetInt(key, INT_MIN) == store.GetInt(key, INT_MAX)) {
            text += fmt::format("int:{}", store.GetInt(key));
        } else if (std::bit_cast<uint32_t>(store.GetFloat(key, 1.0f)) ==
                   std::bit_cast<uint32_t>(store.GetFloat(key, 2.0f))) {
            text += fmt::format("float:{:08x}", std::bit_cast<uint32_t>(store.GetFloat(key)));
        } else {
            text += "string:" + store.GetString(key);
        }
        text += ";";
    }
    return text;
}

// A temporary directory per test and a log book that catches the store's messages.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetLogBook(&book, nullptr); }
    // The log book is a member of the fixture, so it has to be detached before the fixture is
    // destroyed; otherwise Debug would keep a pointer to a dead object.
    void TearDown() override { engine::Debug::SetLogBook(nullptr, nullptr); }

    fs::path File() const { return dir / "prefs.json"; }
    // The path a rejected file is expected to be moved to; numbering starts at 1, so Aside(1) ends
    // in "prefs.json.corrupt-1".
    fs::path Aside(int n) const { return dir / fmt::format("prefs.json.corrupt-{}", n); }
    // Names of the temporary files of saves in the directory.
    std::vector<std::string> Temporaries() const {
        // Looks at the names in dir itself and does not descend, so files in a subdirectory need a
        // check of their own.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
    bool Warned() const { return book.Contains(LogType::Warning, ""); }
    bool Erred() const { return book.Contains(LogType::Error, ""); }

    testsupport::TempDirectory temp{"prefs-test"};
    // Copied from temp, which therefore has to be declared first: members are initialised in the
    // order of their declaration.
    const fs::path dir = temp.path();
    engine::LogBook book;
};

TEST_F(PreferenceStoreTest, MissingFileGivesAnEmptyStoreAndCreatesNothingUntilSaved) {
    PreferenceStore store(File());
    EXPECT_EQ(store.Path(), File());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(book.Entries().empty());
}

// One key with the answer expected from each of the three getters. The test passes -1, -1.0f and
// "fb" as fallbacks, so those values in a row mean that the key does not hold that type.
struct ReadCase {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
};

// Checks that getters do not convert: PlayerHeight holds the int 180, yet GetFloat gives its
// fallback -1 and not 180.
TEST_F(PreferenceStoreTest, ReadsGiveTheStoredValueOfTheRightTypeElseTheFallback) {
    PreferenceStore store(File());
    store.SetInt("PlayerHeight", 180);
    store.SetFloat("Kick_Lateral", 0.2f);
    store.SetString("LastLevel", "Arena");
    const ReadCase cases[] = {
        {"PlayerHeight", 180, -1.0f, "fb"}, {"Kick_Lateral", -1, 0.2f, "fb"},
        {"LastLevel", -1, -1.0f, "Arena"},  {"Absent", -1, -1.0f, "fb"},
        {"playerheight", -1, -1.0f, "fb"},  // keys are case-sensitive
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "fb"), c.asString);
    }
    // Without a fallback argument an absent key reads as zero or as empty text.
    EXPECT_EQ(store.GetInt("Absent"), 0);
    EXPECT_EQ(store.GetFloat("Absent"), 0.0f);
    EXPECT_EQ(store.GetString("Absent"), "");
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheValue) {
    PreferenceStore store(File());
    store.SetInt("Key", 5);
    store.SetString("Key", "five");
    EXPECT_EQ(store.GetInt("Key", -1), -1);
    EXPECT_EQ(store.GetString("Key"), "five");
    // A key has one value whatever its type, so the string took the place of the int and did not
    // join it.
    EXPECT_EQ(store.Keys().size(), 1u);
}

TEST_F(PreferenceStoreTest, CaseSensitiveKeysAreKeptApartThroughASave) {
    {
        PreferenceStore store(File());
        store.SetInt("HighScore", 1);
        store.SetInt("highscore", 2);
        store.SetInt("HIGHSCORE", 3);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore loaded(File());
    // Keys come back in byte order, where capitals sort before small letters: "HIGHSCORE" precedes
    // "HighScore" because 'I' is 0x49 and 'i' is 0x69.
    EXPECT_EQ(loaded.Keys(), (std::vector<std::string>{"HIGHSCORE", "HighScore", "highscore"}));
    EXPECT_EQ(loaded.GetInt("HighScore"), 1);
    EXPECT_EQ(loaded.GetInt("highscore"), 2);
    EXPECT_EQ(loaded.GetInt("HIGHSCORE"), 3);
}

TEST_F(PreferenceStoreTest, HasDeleteAndDeleteAllPersist) {
    PreferenceStore store(File());
    store.SetInt("A", 1);
    store.SetFloat("B", 2.0f);
    store.SetString("C", "3");
    store.DeleteKey("B");
    // Deleting an absent key does nothing, and the save below still succeeds.
    store.DeleteKey("Missing");
    EXPECT_TRUE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
    // A temporary store loads the file anew, so this compares what is on disk and not what the
    // first store remembers.
    EXPECT_EQ(PreferenceStore(File()).Keys(), (std::vector<std::string>{"A", "C"}));

    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("A"));
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(PreferenceStore(File()).Keys().empty());
}

TEST_F(PreferenceStoreTest, OnlyASaveMakesChangesDurable) {
    PreferenceStore store(File());
    store.SetInt("Score", 10);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // The second store sees the disk alone, where nothing has been written yet.
    EXPECT_FALSE(PreferenceStore(File()).HasKey("Score"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(File()).GetInt("Score"), 10);

    store.SetInt("Score", 11);
    store.Load();  // drops the unsaved write
    EXPECT_EQ(store.GetInt("Score"), 10);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, SaveCreatesMissingParentDirectories) {
    const fs::path nested = dir / "a" / "b" / "prefs.json";
    PreferenceStore store(nested);
    store.SetInt("X", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(nested).GetInt("X"), 1);
}

TEST_F(PreferenceStoreTest, SaveFailsWithAnErrorWhenTheDirectoryCannotBeMade) {
    // A plain file where the parent directory should be makes creating it fail for any user, even
    // one whom permission bits would not stop.
    WriteText(dir / "blocker", "a file where a directory should be");
    PreferenceStore store(dir / "blocker" / "prefs.json");
    store.SetInt("X", 1);
    EXPECT_FALSE(store.Save());
    // The change stays pending after the failure, so a later save can still write it.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(book.Contains(LogType::Error, (dir / "blocker" / "prefs.json").string()));
}

TEST_F(PreferenceStoreTest, IntExtremesAndStringsRoundTrip) {
    // Quotes, backslashes and control characters need escaping in JSON. The string with a NUL is
    // built with its length, 3 + 1 + 6 = 10, because the constructor without one would stop at the
    // NUL.
    const std::string strings[] = {
        "",
        "say \"hi\" \\ back",
        "line one\nline two\r\n\ttabbed",
        "Åse øl Ærø 日本語 🥋",
        std::string("nul\0inside", 10),
        std::string(10000, 'x'),
    };
    {
        PreferenceStore store(File());
        store.SetInt("Min", INT_MIN);
        store.SetInt("Max", INT_MAX);
        store.SetInt("Zero", 0);
        for (size_t i = 0; i < std::size(strings); ++i)
            store.SetString(fmt::format("S{}", i), strings[i]);
        store.SetString("Ключ 🔑", "unicode key");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore loaded(File());
    EXPECT_EQ(loaded.GetInt("Min"), INT_MIN);
    EXPECT_EQ(loaded.GetInt("Max"), INT_MAX);
    // The fallback 7 tells a stored zero from a key that got lost; with the default of 0 both
    // would look alike.
    EXPECT_EQ(loaded.GetInt("Zero", 7), 0);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(loaded.GetString(fmt::format("S{}", i)), strings[i]);
    EXPECT_EQ(loaded.GetString("Ключ 🔑"), "unicode key");
    EXPECT_FALSE(Warned());
}

TEST_F(PreferenceStoreTest, InvalidUtf8DoesNotStopTheSave) {
    PreferenceStore store(File());
    // The bytes 0xff and 0xfe cannot occur in UTF-8, while JSON text has to be valid Unicode.
    // Below, just the presence of the key is checked, so the text itself may come back changed;
    // the other key must survive intact.
    store.SetString("Bad", "\xff\xfe");
    store.SetInt("Good", 1);
    ASSERT_TRUE(store.Save());
    PreferenceStore loaded(File());
    EXPECT_TRUE(loaded.HasKey("Bad"));
    EXPECT_EQ(loaded.GetInt("Good"), 1);
}

TEST_F(PreferenceStoreTest, FileIsVersionedAndReadable) {
    PreferenceStore store(File());
    store.SetInt("I", 3);
    store.SetFloat("F", 0.5f);
    store.SetFloat("N", -std::numeric_limits<float>::infinity());
    store.SetString("S", "s");
    ASSERT_TRUE(store.Save());
    // Parses the file with the JSON library instead of a store, which pins the format itself: a
    // store that wrote and read a wrong layout consistently would pass the round-trip tests.
    const auto doc = nlohmann::json::parse(ReadText(File()));
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["values"]["I"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
    // 0.5 is exact in both float and double, so the parsed number can be compared with a double
    // literal; 0.1f would differ from 0.1.
    EXPECT_EQ(doc["values"]["F"], (nlohmann::json{{"type", "float"}, {"value", 0.5}}));
    // JSON has no number for infinity, so the value is stored as a word while its type stays
    // "float".
    EXPECT_EQ(doc["values"]["N"], (nlohmann::json{{"type", "float"}, {"value", "-Infinity"}}));
    EXPECT_EQ(doc["values"]["S"], (nlohmann::json{{"type", "string"}, {"value", "s"}}));
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    {
        PreferenceStore store(File());
        store.SetInt("Kept", 1);
        ASSERT_TRUE(store.Save());
    }
    // Half a document under the plain temporary name, as a save cut short would leave. It must
    // neither be read in place of the real file nor cause a warning.
    WriteText(dir / "prefs.json.tmp", "{\"version\":1,\"values\":{\"Kept\":{\"type\":\"int\",\"val");
    PreferenceStore loaded(File());
    EXPECT_EQ(loaded.GetInt("Kept"), 1);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(Warned());
}

// Remembers an environment variable when constructed and puts it back when destroyed, so a test
// can change it without affecting later ones. A variable that was unset is removed again and not
// set to empty. The name is kept as a pointer, so it has to outlive the object; string literals
// do.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name(name) {
        if (const char* value = std::getenv(name)) saved = value;
    }
    ~ScopedEnv() {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }
    // A null value unsets the variable, which differs from setting it to "". The method can be
    // const because it changes the process environment and not the object.
    void Set(const char* value) const { value ? setenv(name, value, 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> saved;
};

// Removes or spoils the sources one at a time to show their order. TORVIK_PREFS is used as the
// full path of the file; XDG_CONFIG_HOME and then HOME are base directories to which the rest of
// the path is added.
TEST(PreferenceStoreDefaultPath, FollowsTheEnvironmentInOrder) {
    const ScopedEnv prefs("TORVIK_PREFS"), xdg("XDG_CONFIG_HOME"), home("HOME");
    prefs.Set("/x/custom.json");
    xdg.Set("/x/config");
    home.Set("/x/home");
    EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/x/custom.json"));
    prefs.Set(nullptr);
    EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/x/config/torvik/prefs.json"));
    // A relative directory is passed over as if the variable were unset, so the result does not
    // depend on the working directory; the empty value below is treated alike.
    xdg.Set("relative/config");
    EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/x/home/.config/torvik/prefs.json"));
    xdg.Set("");
    EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/x/home/.config/torvik/prefs.json"));
}

// Floats, the awkward ones included, must come back bit for bit after a save and a fresh load.
class PreferenceStoreFloatTest : public PreferenceStoreTest, public ::testing::WithParamInterface<float> {};

// Compares bits and not values, because 0.0f == -0.0f would hide a lost sign.
TEST_P(PreferenceStoreFloatTest, RoundTripsExactlyThroughSaveAndLoad) {
    const float value = GetParam();
    {
        PreferenceStore store(File());
        store.SetFloat("F", value);
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("F")), std::bit_cast<uint32_t>(value));
        ASSERT_TRUE(store.Save());
    }
    // The fallback is not among the tested values, so a key that failed to load cannot pass for a
    // correct one.
    const float loaded = PreferenceStore(File()).GetFloat("F", 12345.0f);
    // A NaN has many bit patterns, and after a load any of them will do. In memory, before the
    // save, the pattern has to be unchanged.
    if (std::isnan(value))
        EXPECT_TRUE(std::isnan(loaded));
    else
        EXPECT_EQ(std::bit_cast<uint32_t>(loaded), std::bit_cast<uint32_t>(value)) << value;
    EXPECT_FALSE(Warned());
}

// The values aim at the limits of a text form. 1e-38f and 1e-40f lie below FLT_MIN and are
// subnormal, denorm_min is the smallest positive float, and 16777217 is 2^24 + 1, which a float
// cannot hold, so the literal is already 16777216.
INSTANTIATE_TEST_SUITE_P(Values, PreferenceStoreFloatTest,
                         ::testing::Values(0.1f, 0.2f, 1e-38f, std::numeric_limits<float>::denorm_min(),
                                           1e-40f, FLT_MIN, 0.0f, -0.0f, FLT_MAX, -FLT_MAX, 16777217.0f, 3.0f,
                                           std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity()),
                         [](const auto& info) { return testsupport::NumberName(info.param); });

// A save that fails at any phase reports it, keeps the pending changes and leaves the file holding
// the old state (before the rename) or the new one (after it); the next save succeeds.
struct FaultCase {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    SavePhase phase;
    // What a fresh store should find after the failed save: the new values if true, the old ones
    // if false.
    bool newStateOnDisk;
    // GoogleTest finds this through the argument's type and prints the name in messages; without
    // it the struct would appear as raw bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class PreferenceStoreFaultTest : public PreferenceStoreTest,
                                 public ::testing::WithParamInterface<FaultCase> {};

// The old state reads "Name=string:old;Score=int:1;" and the new one
// "Life=float:3f000000;Score=int:2;". They differ by a changed, a deleted and an added key, so a
// mixture of the two would match neither.
TEST_P(PreferenceStoreFaultTest, FailedSaveKeepsAWholeFileAndTheChanges) {
    {
        PreferenceStore store(File());
        store.SetInt("Score", 1);
        store.SetString("Name", "old");
        ASSERT_TRUE(store.Save());
    }
    const std::string oldState = Describe(PreferenceStore(File()));
    PreferenceStore store(File());
    store.SetInt("Score", 2);
    store.DeleteKey("Name");
    store.SetFloat("Life", 0.5f);
    const std::string newState = Describe(store);
    ASSERT_NE(oldState, newState);

    std::vector<SavePhase> reached;
    // Returning false makes the save fail at that phase; true lets it go on. Recording comes first
    // so that the failing phase is in the list too.
    store.SetFaultHook([&](SavePhase phase) {
        reached.push_back(phase);
        return phase != GetParam().phase;
    });
    EXPECT_FALSE(store.Save());
    ASSERT_FALSE(reached.empty());
    // The failing phase has to be the last one reached: a save must not carry on after a failure.
    EXPECT_EQ(reached.back(), GetParam().phase);
    // Holds even for AfterRename, where the new values are already on disk: a save that reported
    // failure does not count its changes as saved.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(Describe(store), newState);
    EXPECT_TRUE(book.Contains(LogType::Error, File().string()));
    EXPECT_NE(store.lastSaveError().find("injected failure"), std::string::npos) << store.lastSaveError();
    EXPECT_TRUE(Temporaries().empty());
    EXPECT_EQ(Describe(PreferenceStore(File())), GetParam().newStateOnDisk ? newState : oldState);

    // With the hook removed the same store must be able to save; a success also clears the last
    // error.
    store.SetFaultHook(nullptr);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.lastSaveError().empty());
    EXPECT_EQ(Describe(PreferenceStore(File())), newState);
    EXPECT_FALSE(Warned());
}

// The rename is the moment the file switches from old to new, so AfterRename alone expects the new
// state.
INSTANTIATE_TEST_SUITE_P(Phases, PreferenceStoreFaultTest,
                         ::testing::Values(FaultCase{"AfterWrite", SavePhase::AfterWrite, false},
                                           FaultCase{"BeforeFsync", SavePhase::BeforeFsync, false},
                                           FaultCase{"AfterFsync", SavePhase::AfterFsync, false},
                                           FaultCase{"BeforeRename", SavePhase::BeforeRename, false},
                                           FaultCase{"AfterRename", SavePhase::AfterRename, true}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

// Nothing has been set here, so this also shows that saving a store without changes goes through
// all five phases and writes the file.
TEST_F(PreferenceStoreTest, HookSeesEveryPhaseInOrder) {
    PreferenceStore store(File());
    std::vector<SavePhase> reached;
    store.SetFaultHook([&](SavePhase phase) {
        reached.push_back(phase);
        return true;
    });
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(reached,
              (std::vector<SavePhase>{SavePhase::AfterWrite, SavePhase::BeforeFsync, SavePhase::AfterFsync,
                                      SavePhase::BeforeRename, SavePhase::AfterRename}));
}

// A file that cannot be used is moved aside, byte for byte, with a warning naming both paths;
// the store starts empty and later saves leave the kept copy alone.
struct CorruptCase {
    const char* name;
    // A std::string and not a C string, so that the content can hold NUL bytes.
    std::string bytes;
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

// Wraps the members in an otherwise valid document of version 1, so that a case is rejected for
// its values alone. Doc("\"A\":5") gives {"version":1,"values":{"A":5}}.
std::string Doc(const std::string& values) {
    return "{\"version\":1,\"values\":{" + values + "}}";
}

class PreferenceStoreCorruptTest : public PreferenceStoreTest,
                                   public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferenceStoreCorruptTest, IsMovedAsideAndNeverOverwritten) {
    const std::string bytes = GetParam().bytes;
    WriteText(File(), bytes);
    PreferenceStore store(File());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadText(Aside(1)), bytes);
    // Exactly one message for the whole load: one bad file must not produce a series of
    // complaints.
    ASSERT_EQ(book.Entries().size(), 1u);
    const engine::LogEntry& warning = book.Entries()[0];
    EXPECT_EQ(warning.type, LogType::Warning);
    // The closing quote matters: the aside path begins with the file's own path, so without the
    // quote a message naming just the aside path would match as well.
    EXPECT_NE(warning.message.find(File().string() + "'"), std::string::npos) << warning.message;
    EXPECT_NE(warning.message.find(Aside(1).string()), std::string::npos) << warning.message;

    store.SetInt("Fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(Aside(1)), bytes);
    EXPECT_EQ(PreferenceStore(File()).GetInt("Fresh"), 1);
    // Neither the save nor the fresh load added a message, so the new file was accepted.
    EXPECT_EQ(book.Entries().size(), 1u);
}

// Every case must be refused as a whole. 4294967296 is 2^32, which cut to 32 bits would pass as 0;
// 1e300 is a valid JSON number but beyond the range of float. In OneBadAmongGood the sound key A
// is not kept either, because the test expects an empty store.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreCorruptTest,
    ::testing::Values(
        CorruptCase{"Garbage", std::string("\x00\xff not json at all", 19)}, CorruptCase{"Empty", ""},
        CorruptCase{"Truncated", Doc("\"A\":{\"type\":\"int\",\"value\":1},\"B\":{\"type\":\"str")},
        CorruptCase{"TopLevelArray", "[1,2,3]"}, CorruptCase{"NoVersion", "{\"values\":{}}"},
        CorruptCase{"FutureVersion", "{\"version\":2,\"values\":{}}"},
        CorruptCase{"NoValues", "{\"version\":1}"}, CorruptCase{"UntypedValue", Doc("\"A\":5")},
        CorruptCase{"UnknownType", Doc("\"A\":{\"type\":\"bool\",\"value\":true}")},
        CorruptCase{"IntNotInteger", Doc("\"A\":{\"type\":\"int\",\"value\":1.5}")},
        CorruptCase{"IntTooLarge", Doc("\"A\":{\"type\":\"int\",\"value\":4294967296}")},
        CorruptCase{"FloatBadWord", Doc("\"A\":{\"type\":\"float\",\"value\":\"nan\"}")},
        CorruptCase{"FloatOutOfRange", Doc("\"A\":{\"type\":\"float\",\"value\":1e300}")},
        CorruptCase{"StringNotText", Doc("\"A\":{\"type\":\"string\",\"value\":5}")},
        CorruptCase{"OneBadAmongGood", Doc("\"A\":{\"type\":\"int\",\"value\":1},\"B\":{\"type\":\"int\"}")}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// The first aside name is taken, so the file has to go to number 2; taking number 1 again would
// destroy the copy kept earlier.
TEST_F(PreferenceStoreTest, CorruptFileTakesTheNextFreeAsideName) {
    WriteText(Aside(1), "kept from before");
    WriteText(File(), "garbage");
    PreferenceStore store(File());
    EXPECT_EQ(ReadText(Aside(1)), "kept from before");
    EXPECT_EQ(ReadText(Aside(2)), "garbage");
    EXPECT_TRUE(book.Contains(LogType::Warning, Aside(2).string()));
}

// A directory, unlike the FIFO and device links tested below, is moved aside like a corrupt file.
// It keeps its contents, and the name is then free for an ordinary save.
TEST_F(PreferenceStoreTest, DirectoryInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(File());
    WriteText(File() / "inside", "data");
    PreferenceStore store(File());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(book.Contains(LogType::Warning, Aside(1).string()));
    EXPECT_EQ(ReadText(Aside(1) / "inside"), "data");
    store.SetInt("Fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(Aside(1) / "inside"), "data");
    EXPECT_EQ(PreferenceStore(File()).GetInt("Fresh"), 1);
    EXPECT_FALSE(Erred());
}

// What is no regular file (a FIFO would block a read for ever, /dev/zero never ends, /dev/null would
// be replaced by a file) is neither read nor moved nor saved over.
struct NotAFileCase {
    const char* name;
    // Puts the special object at the given path. A failed assertion inside it ends just this
    // function, so the test checks with lstat that something is there.
    std::function<void(const fs::path& file)> make;
    friend void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }
};

class PreferenceStoreNotAFileTest : public PreferenceStoreTest,
                                    public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(PreferenceStoreNotAFileTest, IsLeftAloneAndNeverSavedOver) {
    GetParam().make(File());
    struct stat before {};
    // lstat describes a link itself and not the device it points to, so the comparison below
    // notices a link that was replaced.
    ASSERT_EQ(lstat(File().c_str(), &before), 0);

    PreferenceStore store(File());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(book.Contains(LogType::Error, "not a regular file")) << book.Entries().front().message;
    store.SetInt("Score", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.lastSaveError().empty());

    struct stat after {};
    ASSERT_EQ(lstat(File().c_str(), &after), 0);
    // A file renamed over the path would have another inode, and a changed kind or changed
    // permissions would show in the mode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // symlink_status does not follow links, so a link moved to the aside name would be found
    // whatever it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Aside(1))));
    EXPECT_TRUE(Temporaries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreNotAFileTest,
    ::testing::Values(
        NotAFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        NotAFileCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        NotAFileCase{"LinkToDevNull", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }}),
    testsupport::CaseName());

TEST_F(PreferenceStoreTest, FileOverTheSizeCapIsMovedAsideUnread) {
    WriteText(File(), "{}");
    // One byte over the cap, the smallest size that has to be refused.
    fs::resize_file(File(), PreferenceStore::kMaxFileBytes + 1);  // sparse: quick to make
    PreferenceStore store(File());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(fs::exists(File()));
    // The unchanged size shows that the file was moved whole and not cut to the cap.
    EXPECT_EQ(fs::file_size(Aside(1)), PreferenceStore::kMaxFileBytes + 1);
    EXPECT_TRUE(book.Contains(LogType::Warning, "is larger than 16 MiB")) << book.Entries().front().message;
}

TEST_F(PreferenceStoreTest, DeeplyNestedFileIsMovedAsideNamingWhere) {
    // 100,000 opening brackets without a closing one: a reader that recursed once per bracket
    // could run out of stack, so the depth limit has to act during reading and not after it.
    const std::string bytes = Doc("\"A\":" + std::string(100000, '['));
    WriteText(File(), bytes);
    PreferenceStore store(File());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(ReadText(Aside(1)), bytes);
    ASSERT_EQ(book.Entries().size(), 1u);
    const std::string& warning = book.Entries()[0].message;
    EXPECT_NE(warning.find("nests deeper than 64 levels at values.A[0]"), std::string::npos) << warning;
    // The message names the place, but its length must stay bounded however deep the input goes.
    EXPECT_LT(warning.size(), 1000u);
}

TEST_F(PreferenceStoreTest, SaveThatWouldPassTheSizeCapIsRefusedAndKeepsTheOldFile) {
    {
        PreferenceStore store(File());
        store.SetInt("Kept", 1);
        ASSERT_TRUE(store.Save());
    }
    const std::string oldText = ReadText(File());
    PreferenceStore store(File());
    // The string alone is as long as the cap, so the quotes, key and braces around it push the
    // document over. Refusing such a save matters because the next load would move a file that
    // large aside.
    store.SetString("Huge", std::string(PreferenceStore::kMaxFileBytes, 'x'));
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.lastSaveError().find("more than 16 MiB"), std::string::npos) << store.lastSaveError();
    EXPECT_EQ(ReadText(File()), oldText);
    EXPECT_TRUE(Temporaries().empty());
}

// A link given as the file stays a link; its target, wherever it is, gets the saves.
class PreferenceStoreLinkTest : public PreferenceStoreTest {
protected:
    void SetUp() override {
        // Overriding SetUp hides the base version, so it has to be called here; without it no log
        // book would be installed.
        PreferenceStoreTest::SetUp();
        fs::create_directory(dir / "real");
    }
    fs::path Target() const { return dir / "real" / "prefs.json"; }
    // A relative target is resolved from the directory of the link and not from the working
    // directory, so "real/prefs.json" and Target() mean the same file.
    void Link(const fs::path& to) const { fs::create_symlink(to, File()); }
};

// Runs once with an absolute and once with a relative link.
TEST_F(PreferenceStoreLinkTest, SaveReplacesTheTargetAndKeepsTheLink) {
    for (const fs::path& to : {Target(), fs::path("real/prefs.json")}) {
        SCOPED_TRACE(to.string());
        // Clears what the previous round left; remove deletes the link itself, and a path that
        // does not exist is no error.
        fs::remove(File());
        fs::remove(Target());
        Link(to);  // dangling until the first save
        {
            PreferenceStore store(File());
            EXPECT_EQ(store.Path(), File());
            EXPECT_EQ(store.TargetPath(), Target());
            store.SetInt("Score", 5);
            ASSERT_TRUE(store.Save());
            // The first save creates the missing target and this one replaces an existing target,
            // so both ways are covered.
            store.SetInt("Score", 6);
            ASSERT_TRUE(store.Save());
        }
        EXPECT_TRUE(fs::is_symlink(File()));
        // The link must keep its original text; a relative link rewritten as absolute would break
        // if the directory were moved.
        EXPECT_EQ(fs::read_symlink(File()), to);
        EXPECT_EQ(PreferenceStore(Target()).GetInt("Score"), 6);
        EXPECT_EQ(PreferenceStore(File()).GetInt("Score"), 6);
        EXPECT_TRUE(Temporaries().empty());
        // Temporaries() does not look into real, so the entries there are counted: the target must
        // be the only one, with no temporary file beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
    }
}

TEST_F(PreferenceStoreLinkTest, CorruptTargetIsMovedAsideBesideItAndTheLinkKept) {
    WriteText(Target(), "garbage");
    Link(Target());
    PreferenceStore store(File());
    // The rejected content goes beside the target, in the directory that holds the real file, and
    // not beside the link.
    EXPECT_EQ(ReadText(dir / "real" / "prefs.json.corrupt-1"), "garbage");
    EXPECT_TRUE(fs::is_symlink(File()));
    store.SetInt("Fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(PreferenceStore(Target()).GetInt("Fresh"), 1);
}

// Two stores on one file, as two programs would be: one loads, or saves whole, in the middle of the
// other's save. Neither may spoil the other's temporary file.
TEST_F(PreferenceStoreTest, SavesOfTwoStoresOnOneFileNeverMeet) {
    for (const SavePhase phase : {SavePhase::AfterWrite, SavePhase::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(phase));
        PreferenceStore first(File());
        first.SetString("Writer", "first");
        first.SetInt("Keys", 1);
        bool otherSaved = false;
        // Called from inside first.Save(). At the chosen phase a second store loads, changes and
        // saves the same file while the first one's temporary file still waits to be renamed. The
        // second store has no hook, so this does not recurse.
        first.SetFaultHook([&](SavePhase reached) {
            if (reached == phase) {
                PreferenceStore second(File());
                second.SetString("Writer", "second");
                otherSaved = second.Save();
            }
            return true;
        });
        EXPECT_TRUE(first.Save());
        EXPECT_TRUE(otherSaved);
        // The later rename wins, and it is whole.
        EXPECT_EQ(Describe(PreferenceStore(File())), "Keys=int:1;Writer=string:first;");
        EXPECT_TRUE(Temporaries().empty());
        // An error here would mean that one of the saves lost its temporary file to the other
        // store.
        EXPECT_FALSE(Erred());
    }
}

TEST_F(PreferenceStoreTest, LoadRemovesOnlyTheTemporaryFilesOfGoneProcesses) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and the flushing of buffers copied from the parent, so the
    // child leaves no trace in the test's output.
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);  // its pid is free now
    // The name carries the process id of its writer and then a suffix. A load may remove such a
    // file once that process is gone; the one with this test's own id belongs to a running process
    // and has to stay.
    const std::string gone = fmt::format("prefs.json.tmp.{}.00ff00ff00ff00ff", child);
    const std::string live = fmt::format("prefs.json.tmp.{}.0123456789abcdef", getpid());
    // Near misses that must survive: an id that is no number, a temporary file of another
    // preferences file, and a name without a suffix.
    const std::string others[] = {"prefs.json.tmp.notapid.00", fmt::format("other.json.tmp.{}.00", child),
                                  fmt::format("prefs.json.tmp.{}.", child)};
    for (const std::string& name : {gone, live})
        WriteText(dir / name, "half a save");
    for (const std::string& name : others)
        WriteText(dir / name, "not ours");

    PreferenceStore store(File());
    EXPECT_FALSE(fs::exists(dir / gone));
    EXPECT_TRUE(fs::exists(dir / live));
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(dir / name)) << name;
}

// The kill test: a child saves numbered states over and over while the parent kills it at spread
// moments. Every state is large enough to take many writes; after each kill the file must hold one
// whole state, no older than the last save the child confirmed. Half the kills come at spread moments
// of the loop; the other half are aimed at a save: the child says when a save has written its
// temporary file and the parent kills it a spread moment later. A kill that leaves a temporary file
// behind landed inside a save; the next load clears it away.
constexpr int kKillKeys = 500;
// Even rounds kill at a spread moment and odd rounds aim at a save, so there are 50 of each.
constexpr int kKillRounds = 100;

std::string KillKey(int key) {
    return fmt::format("key{:04}", key);
}

// The text names both state and key, so a value from another save or under the wrong key cannot
// match. The filler adds bulk, and its letter changes with both numbers: state 3 and key 25 give
// 28 % 26 = 2, the letter 'c'.
std::string KillValue(int state, int key) {
    return fmt::format("state {} key {} ", state, key) +
           std::string(100, static_cast<char>('a' + (state + key) % 26));
}

// Body of the forked child. It ends by a signal or through _exit and does not return, because
// returning would run the rest of the test a second time in the child. Exit codes 2, 3 and 4 stand
// for a failed save, a failed report and a failed phase signal.
[[noreturn]] void SaveStatesUntilKilled(const fs::path& file, int reportFd, int writtenFd) {
    PreferenceStore store(file);
    // Sends one byte once the temporary file is written and not yet renamed, which is the moment
    // the aimed kills wait for.
    store.SetFaultHook([writtenFd](SavePhase phase) {
        if (phase == SavePhase::AfterWrite && write(writtenFd, "w", 1) != 1) _exit(4);
        return true;
    });
    // Continues from the state on disk, so numbers grow across rounds. A file never saved gives 0
    // and the first state is 1, which leaves 0 free to mean that nothing was saved.
    const int first = store.GetInt("State") + 1;
    for (int state = first; state < first + 100000; ++state) {
        for (int key = 0; key < kKillKeys; ++key)
            store.SetString(KillKey(key), KillValue(state, key));
        store.SetInt("State", state);
        if (!store.Save()) _exit(2);
        // Reported after Save has succeeded and not before, so a reported number is a promise that
        // this state is on disk. So short a write to a pipe is not split, and the reader gets
        // whole ints.
        if (write(reportFd, &state, sizeof state) != sizeof state) _exit(3);
    }
    _exit(0);
}

// Kills and reaps the child however the test leaves.
class Child {
public:
    explicit Child(pid_t pid) : pid(pid) {}
    ~Child() { Kill(); }
    // May be called twice: the first call sets pid to -1 and the next returns at once. The check
    // on pid is vital, since kill with -1 would signal every process the user may signal. waitpid
    // then makes sure that the child is gone before the test looks at its files.
    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }

private:
    pid_t pid;
};

// The largest state number the child reported, or `last` when it reported none; waits up to
// timeoutMs for the first report.
int ReadReports(int fd, int last, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // With a timeout this waits for the first report and returns after one read. With 0 it reads
    // on until the end of the pipe, which comes when no write end is open any more: the child must
    // be dead and the parent's own copy closed, or read would block.
    if (timeoutMs > 0 && poll(&p, 1, timeoutMs) <= 0) return last;
    int buffer[1024];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return last;
        for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(int)); ++i)
            last = std::max(last, buffer[i]);
        if (timeoutMs > 0) return last;
    }
}

// Each round forks a child that goes on from the saved state, kills it, collects its last reports
// and then checks the file with a fresh store. The confirmed number is carried from round to
// round, so losing an earlier state would show as well.
TEST_F(PreferenceStoreTest, KilledSaverAlwaysLeavesOneWholeState) {
    int confirmed = 0;
    int insideSave = 0;
    for (int round = 0; round < kKillRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        int pipeFds[2], writtenFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        ASSERT_EQ(pipe(writtenFds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            close(writtenFds[0]);
            SaveStatesUntilKilled(File(), pipeFds[1], writtenFds[1]);
        }
        // Takes charge of the process before the next assertion that could leave the test, so a
        // failing round does not leave a saver running.
        Child child(pid);
        // The parent's copies of the write ends must go; otherwise the final read below would not
        // see the end of the pipe.
        close(pipeFds[1]);
        close(writtenFds[1]);
        if (round % 2 == 1) {
            // Aimed: 0-500 us after a save has written its temporary file.
            pollfd written{writtenFds[0], POLLIN, 0};
            ASSERT_EQ(poll(&written, 1, 10000), 1);
            // Multiplying by 7919 scatters the delays while keeping them the same in every run:
            // round 1 waits 419 us and round 3 waits 257 us.
            usleep(static_cast<useconds_t>(round * 7919 % 500));
        } else {
            // Spread: most of these rounds first wait for one save, so that the kill lands inside
            // the save loop; the delays spread over 0-20 ms in an order unrelated to the round.
            if (round % 3 != 0) confirmed = ReadReports(pipeFds[0], confirmed, 10000);
            usleep(static_cast<useconds_t>(round * 7919 % 20000));
        }
        child.Kill();
        close(writtenFds[0]);
        // Drains reports that were sent before the kill but not yet read. Without this the lower
        // bound on the state would be too low.
        confirmed = ReadReports(pipeFds[0], confirmed, 0);
        close(pipeFds[0]);
        // Has to be counted before the store below is built, because loading removes the temporary
        // file of the dead child.
        if (!Temporaries().empty()) ++insideSave;

        PreferenceStore store(File());
        ASSERT_FALSE(Warned()) << book.Entries().front().message;
        ASSERT_TRUE(Temporaries().empty());
        const int state = store.GetInt("State");
        // The file may be one state ahead of the reports, when the kill fell between the rename
        // and the report: with 41 confirmed, 41 and 42 are both right. Less than 41 would be a
        // lost save, and 43 is impossible because 42 would have been reported first.
        ASSERT_GE(state, confirmed);
        ASSERT_LE(state, confirmed + 1);
        // A state found on disk counts as confirmed from here on, and the next child starts from
        // it.
        confirmed = state;
        // The child was killed before any save finished, so there must be no keys at all rather
        // than a few.
        if (state == 0) {
            EXPECT_TRUE(store.Keys().empty());
            continue;
        }
        // The extra key is State, which is saved together with the numbered ones.
        ASSERT_EQ(store.Keys().size(), static_cast<size_t>(kKillKeys + 1));
        for (int key = 0; key < kKillKeys; ++key)
            ASSERT_EQ(store.GetString(KillKey(key)), KillValue(state, key));
    }
    // These two guard against a test that passes without testing: at least one save must have
    // finished, and at least one kill must have landed inside a save.
    EXPECT_GT(confirmed, 0);
    EXPECT_GT(insideSave, 0);
    std::cout << fmt::format("[ kills    ] {} kills, {} inside a save, {} states confirmed\n", kKillRounds,
                             insideSave, confirmed);
}

}  // namespace
