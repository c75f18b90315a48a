/*
 * Exercises the preferences service through the static PlayerPrefs calls and checks what reaches
 * disk. Each test gets a temporary directory, and most share the fixture's World, whose
 * Preferences service holds the store that those calls use. Values live in memory until Open names
 * a file, and after that Save, a second Open or World::Quit writes them out. Checks on saved data
 * build a second PreferenceStore on the same path, so they read the file and not the live store.
 */
#include "engine/Preferences.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"

namespace {
namespace fs = std::filesystem;
using engine::LogType;
using engine::PlayerPrefs;
using engine::Preferences;
using engine::PreferenceStore;
using engine::SavePhase;
using engine::World;

// A fresh temporary directory for the preferences file.
class PreferencesFileTest : public ::testing::Test {
protected:
    fs::path File() const { return dir / "prefs.json"; }
    bool DirectoryIsEmpty() const { return fs::is_empty(dir); }

    // Declared before dir because members initialise in declaration order and dir is taken from
    // temp.path().
    testsupport::TempDirectory temp{"preferences-test"};
    const fs::path dir = temp.path();
};

class PreferencesTest : public PreferencesFileTest {
protected:
    Preferences& prefs() { return world.Service<Preferences>(); }

    // Being a member of the derived fixture, the world is destroyed before the base's temp, so it
    // never outlives the directory object.
    World world;
};

TEST_F(PreferencesTest, FacadeReadsAndWritesTheWorldsStore) {
    PlayerPrefs::SetInt("HighScore", 120);
    PlayerPrefs::SetFloat("Kick_Lateral", 0.2f);
    PlayerPrefs::SetString("LastLevel", "Arena");
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore"), 120);
    EXPECT_EQ(PlayerPrefs::GetFloat("Kick_Lateral"), 0.2f);
    EXPECT_EQ(PlayerPrefs::GetString("LastLevel"), "Arena");
    // Reading through the service shows that the static calls and this world share one store.
    EXPECT_EQ(prefs().store().GetInt("HighScore"), 120);

    // Absent keys, and keys of another type, read as the fallback (0, 0.0, empty without one).
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerHeight", 165), 165);
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevel"), 0);
    // The stored int 120 is not converted to 120.0; the type mismatch gives the fallback 3.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("HighScore", 3.0f), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetString("HighScore"), "");
    // Keys are case-sensitive: only "HighScore" was set.
    EXPECT_FALSE(PlayerPrefs::HasKey("highscore"));

    PlayerPrefs::DeleteKey("HighScore");
    EXPECT_FALSE(PlayerPrefs::HasKey("HighScore"));
    EXPECT_TRUE(PlayerPrefs::HasKey("LastLevel"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(prefs().store().Keys().empty());
}

// Points every place a store could fall back to (the working directory and the default path's
// variables) into the test's directory, restoring them afterwards.
class RedirectedDefaults {
public:
    // The working directory is captured in the initialiser list, before the body changes it.
    explicit RedirectedDefaults(const fs::path& dir) : cwd(fs::current_path()) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may not survive
            // the setenv below. nullopt records that the variable was unset, which differs from
            // being set to empty text.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            setenv(name, (dir / name).c_str(), 1);
        }
        fs::current_path(dir);
    }
    ~RedirectedDefaults() {
        fs::current_path(cwd);
        // A variable that was unset before is removed again, so later tests in the process see the
        // same environment.
        for (const auto& [name, value] : saved)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

private:
    static constexpr const char* kNames[] = {"TORVIK_PREFS", "XDG_CONFIG_HOME", "HOME"};
    fs::path cwd;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(PreferencesTest, WithoutOpenNothingIsWritten) {
    // As a local it is destroyed at the end of the test body, so the working directory leaves the
    // temporary directory before the fixture is torn down.
    const RedirectedDefaults redirected(dir);
    PlayerPrefs::SetInt("HighScore", 1);
    EXPECT_FALSE(prefs().isOpen());
    // With no file open, Save has nothing to write to and still reports success.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore"), 1);
    world.Quit();
    EXPECT_TRUE(DirectoryIsEmpty());
    EXPECT_FALSE(world.log().Contains(LogType::Error, ""));
}

TEST_F(PreferencesTest, OpenLoadsTheFileAndSaveWritesIt) {
    {
        // Seeds the file through a separate store, so that Open has something to load.
        PreferenceStore earlier(File());
        earlier.SetInt("PlayerHeight", 180);
        ASSERT_TRUE(earlier.Save());
    }
    PlayerPrefs::SetInt("Unsaved", 1);  // memory-only values give way to the file's
    prefs().Open(File());
    EXPECT_TRUE(prefs().isOpen());
    EXPECT_EQ(prefs().path(), File());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerHeight"), 180);
    EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));

    PlayerPrefs::SetString("userheight", "175");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PreferenceStore(File()).GetString("userheight"), "175");
}

TEST_F(PreferencesTest, CleanQuitSavesPendingWrites) {
    prefs().Open(File());
    PlayerPrefs::SetInt("HighScore", 42);
    // Neither Open nor SetInt creates the file; the write waits for Quit.
    EXPECT_FALSE(fs::exists(File()));
    world.Quit();
    EXPECT_EQ(PreferenceStore(File()).GetInt("HighScore"), 42);
}

// What a component writes in its own quit callback still reaches the file.
class WritesOnQuit : public engine::Behaviour {
public:
    void OnApplicationQuit() override { PlayerPrefs::SetString("LastLevel", "Arena"); }
};

// Passes only if the save on quit runs after the components' OnApplicationQuit callbacks; an
// earlier save would miss "LastLevel".
TEST_F(PreferencesTest, QuitSavesWritesMadeByQuitCallbacks) {
    prefs().Open(File());
    world.CreateGameObject("Writer").AddComponent<WritesOnQuit>();
    world.Quit();
    EXPECT_EQ(PreferenceStore(File()).GetString("LastLevel"), "Arena");
}

// Uses the base fixture so that the local World is the only one, and destroys it without calling
// Quit.
TEST_F(PreferencesFileTest, LeavingWithoutQuitDoesNotSave) {
    {
        World other;
        other.Service<Preferences>().Open(File());
        PlayerPrefs::SetInt("HighScore", 42);
    }
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PreferencesTest, OpeningAnotherFileFirstSavesTheOld) {
    prefs().Open(File());
    PlayerPrefs::SetInt("HighScore", 7);
    // The pending 7 goes to the first file before the switch. The new store starts from
    // other.json, which does not exist, so "HighScore" is then absent.
    prefs().Open(dir / "other.json");
    EXPECT_EQ(PreferenceStore(File()).GetInt("HighScore"), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("HighScore"));
}

TEST_F(PreferencesTest, SaveFailureIsReportedAndQuitRetries) {
    prefs().Open(File());
    PlayerPrefs::SetInt("HighScore", 9);
    // Returning false makes the save fail at that phase. Stopping just before the rename shows
    // that the target path does not appear until the rename happens.
    prefs().store().SetFaultHook([](SavePhase phase) { return phase != SavePhase::BeforeRename; });
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(world.log().Contains(LogType::Error, File().string()));
    EXPECT_FALSE(fs::exists(File()));

    // With the hook cleared, Quit can write the 9, so a failed save must leave the value pending.
    prefs().store().SetFaultHook(nullptr);
    world.Quit();
    EXPECT_EQ(PreferenceStore(File()).GetInt("HighScore"), 9);
}

TEST_F(PreferencesTest, FailedSaveOnQuitIsLogged) {
    prefs().Open(File());
    PlayerPrefs::SetInt("HighScore", 9);
    // Refuses whichever phase comes first. Quit has no result to return, so the log is where the
    // failure shows.
    prefs().store().SetFaultHook([](SavePhase) { return false; });
    world.Quit();
    EXPECT_TRUE(world.log().Contains(LogType::Error, "Could not save preferences"));
    EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
