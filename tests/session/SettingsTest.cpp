/*
 * Checks how the typed height travels through the stored preferences. SaveAndGo replaces what was
 * stored with the field's text under "userheight", saves it and asks for the next scene; the
 * readers put that text back into a field when they wake. PlayerPrefs calls and the fixture's
 * store() reach the same data, so a test can write through one and inspect the other. The later
 * tests run once for each reader type, since both must behave alike.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "session/ReadSettings.h"
#include "session/SaveSettings.h"
#include "session/UseSettings.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::InputField;
using engine::LogType;
using engine::PlayerPrefs;
using engine::Preferences;
using engine::PreferenceStore;
using engine::SavePhase;

// The scene tests search the log for this name, so it has to match the one SaveAndGo requests.
constexpr const char* kNextScene = "002 Demo2 - scene";

// A store holding a value under every key the game uses, so a test can see what survives.
void StoreEveryGameKey() {
    PlayerPrefs::SetInt("PlayerHeight", 180);
    PlayerPrefs::SetString("SelectedLanguageStr", "nb");
    PlayerPrefs::SetInt("SelectedLanguageInt", 2);
    PlayerPrefs::SetInt("CurrentSessionScore", 30);
    PlayerPrefs::SetInt("LastSessionScore", 40);
    PlayerPrefs::SetInt("HighScore", 120);
    PlayerPrefs::SetString("LastLevel", "Arena");
    PlayerPrefs::SetString("AuxData", "aux");
    PlayerPrefs::SetFloat("LifeLeft", 50.0f);
    PlayerPrefs::SetFloat("TimeLeft", 12.5f);
    PlayerPrefs::SetInt("Survived", 1);
    PlayerPrefs::SetInt("Kick_NaturalMode", 1);
    PlayerPrefs::SetFloat("Kick_Extension", 3.0f);
    PlayerPrefs::SetFloat("Kick_Lateral", 0.2f);
    PlayerPrefs::SetFloat("Kick_HeightThreshold", 0.45f);
    PlayerPrefs::SetFloat("Kick_RotationDeadzone", 20.0f);
    PlayerPrefs::SetFloat("VR_ScaleFactor", 1.1f);
    PlayerPrefs::SetInt("LocomotionSelection", 1);
    PlayerPrefs::SetInt("HandSelection", 2);
    // Starts as "old" so that a test can tell a height that was replaced from one that was left
    // alone.
    PlayerPrefs::SetString("userheight", "old");
}

class SettingsTest : public ::testing::Test {
protected:
    // Tests that look at the disk pass this path to Open first, then build a second
    // PreferenceStore on it to read back what was written.
    fs::path File() const { return dir / "prefs.json"; }
    PreferenceStore& store() { return world.Service<Preferences>().store(); }

    // A button object with SaveSettings and, optionally, its input field holding `text`.
    SaveSettings& MakeSaver(bool withField, const std::string& text = "") {
        // The objects are made outside World::Build, so the saver is already awake when its field
        // is assigned. SaveAndGo therefore has to read inputField at the time of the call.
        auto& object = world.CreateGameObject("SaveButton");
        auto& saver = object.AddComponent<SaveSettings>();
        if (withField) {
            auto& field = world.CreateGameObject("HeightField").AddComponent<InputField>();
            field.SetText(text);
            saver.inputField = &field;
        }
        return saver;
    }

    // Order matters here: dir is initialised from temp, and members are destroyed in reverse, so
    // the world goes away while its directory object still exists.
    testsupport::TempDirectory temp{"settings-test"};
    const fs::path dir = temp.path();
    engine::World world;
};

TEST_F(SettingsTest, SaveAndGoLeavesOnlyTheTypedHeightAndSavesIt) {
    world.Service<Preferences>().Open(File());
    StoreEveryGameKey();
    MakeSaver(true, "172").SaveAndGo();

    // Comparing the whole key list shows that the other game keys are gone, "PlayerHeight" among
    // them, which a check of "userheight" alone would miss.
    EXPECT_EQ(store().Keys(), std::vector<std::string>{"userheight"});
    EXPECT_EQ(PlayerPrefs::GetString("userheight"), "172");
    EXPECT_FALSE(store().HasUnsavedChanges());
    // A new store loaded from the file proves that the value reached the disk and not just the
    // memory of the running world.
    const PreferenceStore onDisk(File());
    EXPECT_EQ(onDisk.Keys(), std::vector<std::string>{"userheight"});
    EXPECT_EQ(onDisk.GetString("userheight"), "172");
}

TEST_F(SettingsTest, SaveAndGoAsksForTheNextSceneAtTheEndOfTheFrame) {
    MakeSaver(true, "172").SaveAndGo();
    EXPECT_TRUE(world.scenes().HasRequests());
    // SaveAndGo queues the request and returns. The load is tried during Step, so its error must
    // be absent before the frame and present after it.
    EXPECT_FALSE(world.log().Contains(LogType::Error, kNextScene));
    world.Step(0.02f);
    // No one builds that scene yet: the load fails with an error and the current scene stays.
    EXPECT_TRUE(world.log().Contains(LogType::Error, kNextScene));
    EXPECT_NE(world.Find("SaveButton"), nullptr);
}

TEST_F(SettingsTest, SaveAndGoStoresAnEmptyTextAsAKey) {
    StoreEveryGameKey();
    MakeSaver(true, "").SaveAndGo();
    EXPECT_EQ(store().Keys(), std::vector<std::string>{"userheight"});
    // The second argument is returned when the key is missing, so this tells a stored text from an
    // absent one.
    EXPECT_EQ(PlayerPrefs::GetString("userheight", "fallback"), "");
}

TEST_F(SettingsTest, SaveAndGoWithoutAFieldErasesNothingAndStays) {
    StoreEveryGameKey();
    // The keys are captured before the call because a missing field must stop SaveAndGo before it
    // erases anything, not after.
    const auto before = store().Keys();
    MakeSaver(false).SaveAndGo();
    EXPECT_EQ(store().Keys(), before);
    EXPECT_EQ(PlayerPrefs::GetString("userheight"), "old");
    EXPECT_FALSE(world.scenes().HasRequests());
}

TEST_F(SettingsTest, SaveAndGoWithADestroyedFieldErasesNothing) {
    StoreEveryGameKey();
    auto& saver = MakeSaver(true, "172");
    world.Destroy(&saver.inputField->gameObject());
    // The frame gives the destruction time to finish, so SaveAndGo meets a reference whose object
    // is gone rather than one that was never set.
    world.Step(0.02f);
    saver.SaveAndGo();
    EXPECT_EQ(PlayerPrefs::GetString("userheight"), "old");
    EXPECT_TRUE(PlayerPrefs::HasKey("HighScore"));
}

TEST_F(SettingsTest, FailedSaveIsLoggedAndTheHeightIsSavedOnQuit) {
    world.Service<Preferences>().Open(File());
    // A hook that returns false makes the save fail at that phase. Failing at AfterWrite means
    // that data was written, yet the checks below expect no file under the final name.
    store().SetFaultHook([](SavePhase phase) { return phase != SavePhase::AfterWrite; });
    MakeSaver(true, "172").SaveAndGo();
    EXPECT_TRUE(world.log().Contains(LogType::Error, "Could not save preferences"));
    EXPECT_FALSE(fs::exists(File()));
    // The failed save must not roll back memory: the new height stays there, ready for a later
    // save.
    EXPECT_EQ(PlayerPrefs::GetString("userheight"), "172");

    // With the hook removed, the save made by Quit can succeed and the height reaches the file
    // after all.
    store().SetFaultHook(nullptr);
    world.Quit();
    EXPECT_EQ(PreferenceStore(File()).GetString("userheight"), "172");
}

// ReadSettings and UseSettings behave the same: on wake the field shows the stored text.
template <class Reader>
class SettingsReaderTest : public SettingsTest {
protected:
    // Builds the field (holding "typed") and the reader as a scene load would, so the reader wakes
    // with its field already set. Returns the field's text after the wake.
    std::string TextAfterWake() {
        InputField* field = nullptr;
        world.Build([&] {
            field = &world.CreateGameObject("HeightField").AddComponent<InputField>();
            // This text differs from the stored values and from a cleared field, so a reader that
            // leaves the field untouched fails both the showing and the clearing tests.
            field->SetText("typed");
            world.CreateGameObject("Reader").AddComponent<Reader>().inputField = field;
        });
        // No Step is needed: the reader wakes before Build returns, so the text is final here.
        return field->text();
    }
};

using Readers = ::testing::Types<ReadSettings, UseSettings>;
TYPED_TEST_SUITE(SettingsReaderTest, Readers);

TYPED_TEST(SettingsReaderTest, ShowsTheStoredHeight) {
    PlayerPrefs::SetString("userheight", "172");
    EXPECT_EQ(this->TextAfterWake(), "172");
}

TYPED_TEST(SettingsReaderTest, ClearsTheFieldWithoutAStoredHeight) {
    EXPECT_EQ(this->TextAfterWake(), "");
}

TYPED_TEST(SettingsReaderTest, ClearsTheFieldWhenTheKeyHoldsAnotherType) {
    // The key exists but holds the number 172, not the text "172". The reader must treat it like a
    // missing height and not convert it.
    PlayerPrefs::SetInt("userheight", 172);
    EXPECT_EQ(this->TextAfterWake(), "");
}

TYPED_TEST(SettingsReaderTest, WithoutAFieldTheWakeDoesNothing) {
    PlayerPrefs::SetString("userheight", "172");
    // Added outside Build, the reader wakes inside AddComponent, while its inputField is still
    // unset.
    auto& reader = this->world.CreateGameObject("Reader").template AddComponent<TypeParam>();
    EXPECT_TRUE(reader.awoken());
    EXPECT_EQ(PlayerPrefs::GetString("userheight"), "172");
}

TYPED_TEST(SettingsReaderTest, ShowsWhatSaveAndGoStored) {
    StoreEveryGameKey();
    // No frame runs between saving and reading, so the scene request is still waiting while the
    // reader is built in the same world.
    this->MakeSaver(true, "181").SaveAndGo();
    EXPECT_EQ(this->TextAfterWake(), "181");
}

}  // namespace
}  // namespace game
