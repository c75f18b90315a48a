/*
 * Drives a height keypad inside an engine World and checks the digits it shows, the height it
 * stores and the scene it loads next. Each test calls Build, which creates a label and a keypad
 * wired to it and steps one frame. The test then types, deletes or confirms, and reads the outcome
 * from the label, the log, the preferences on disk and the next scene's name. The fixture's
 * pointers are null until Build has run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "session/HeightInputManager.h"
#include "session/SetupSceneSupport.h"

namespace game {
namespace {
using engine::LogType;
using engine::PlayerPrefs;

class HeightInputManagerTest : public ::testing::Test {
protected:
    void Build() {
        world.Build([&] {
            display = &world.CreateGameObject("Display").AddComponent<engine::Text>();
            keypad = &world.CreateGameObject("Keypad").AddComponent<HeightInputManager>();
            keypad->displayLabel = display;
            keypad->nextSceneName = testing::StubScene("KeypadTestNext");
        });
        world.Step(1.0f / 72.0f);
    }
    // Sends one byte per call, so "1784" becomes four AddNumber calls. Keys longer than a byte
    // must go to AddNumber directly.
    void Type(const std::string& digits) {
        for (const char digit : digits)
            keypad->AddNumber(std::string(1, digit));
    }
    // Build leaves the stored or default height in the entry, so tests that type a fresh number
    // call this first. The loop ends only because DeleteLast shortens the entry each time.
    void Clear() {
        while (!keypad->heightEntry().empty())
            keypad->DeleteLast();
    }

    engine::World world;
    // Takes `world`, so it must be declared after it; it is also destroyed first.
    testing::PreferencesFile prefs{world};
    engine::Text* display = nullptr;
    HeightInputManager* keypad = nullptr;
};

TEST_F(HeightInputManagerTest, StartsFromTheStoredHeightOrTheDefault) {
    PlayerPrefs::SetInt("PlayerHeight", 182);
    Build();
    EXPECT_EQ(display->text, "182");
    PlayerPrefs::DeleteKey("PlayerHeight");
    // Running Start again makes the keypad read the preference anew, now without the key.
    keypad->Start();
    EXPECT_EQ(display->text, "165");
}

TEST_F(HeightInputManagerTest, TakesAtMostThreeDigitsAndShowsZeroForNone) {
    Build();
    Clear();
    EXPECT_EQ(display->text, "0");
    keypad->DeleteLast();
    EXPECT_EQ(keypad->heightEntry(), "");
    // The fourth digit is dropped and the first three stay. Deleting one then leaves "17", and 9
    // makes "179".
    Type("1784");
    EXPECT_EQ(keypad->heightEntry(), "178");
    EXPECT_EQ(display->text, "178");
    keypad->DeleteLast();
    Type("9");
    EXPECT_EQ(display->text, "179");
}

TEST_F(HeightInputManagerTest, AnythingButOneDigitIsIgnoredWithAWarning) {
    Build();
    Clear();
    Type("1");
    // The entry holds one digit of three, so a refusal comes from the key and not from the length
    // limit. The last key is a digit in Unicode but not in ASCII.
    for (const char* key : {"", "12", "a", "-", " ", "+", "٣"}) {
        SCOPED_TRACE(key);
        keypad->AddNumber(key);
        EXPECT_EQ(keypad->heightEntry(), "1");
        EXPECT_TRUE(
            world.log().Contains(LogType::Warning, std::string("[HEIGHT INPUT] Ignored key '") + key + "'"));
    }
}

TEST_F(HeightInputManagerTest, ConfirmingStoresTheEntryAsTypedSavesAndLoads) {
    for (const char* typed : {"0", "999", "170"}) {
        SCOPED_TRACE(typed);
        Build();
        Clear();
        Type(typed);
        keypad->SaveAndContinue();
        // The -1 default tells a missing key from a stored 0.
        EXPECT_EQ(prefs.OnDisk().GetInt("PlayerHeight", -1), std::stoi(typed));
        EXPECT_TRUE(world.log().Contains(
            LogType::Log, std::string("Height Saved: ") + typed + ". Loading KeypadTestNext..."));
        EXPECT_EQ(testing::SceneLoadedByNextFrame(world), "KeypadTestNext");
    }
}

TEST_F(HeightInputManagerTest, ConfirmingAnEmptyEntryStoresTheDefault) {
    // A stored 150 shows that confirming an empty entry overwrites the old height with 165 instead
    // of keeping it.
    PlayerPrefs::SetInt("PlayerHeight", 150);
    Build();
    Clear();
    keypad->SaveAndContinue();
    EXPECT_EQ(prefs.OnDisk().GetInt("PlayerHeight"), 165);
}

TEST_F(HeightInputManagerTest, AnEntryBeyondIntStoresNothingAndStays) {
    Build();
    // Eleven digits need a raised limit; 99999999999 is far above the 32-bit maximum of
    // 2147483647.
    keypad->maxDigits = 12;
    Clear();
    Type("99999999999");
    keypad->SaveAndContinue();
    EXPECT_TRUE(world.log().Contains(LogType::Error, "'99999999999' is not a whole number"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerHeight"));
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), "");
}

TEST_F(HeightInputManagerTest, AFailedSaveIsAnErrorAndTheSceneStillLoads) {
    Build();
    prefs.FailSaves(true);
    keypad->SaveAndContinue();
    EXPECT_FALSE(world.log().Contains("Height Saved"));
    EXPECT_TRUE(world.log().Contains(LogType::Error,
                                     "Height not saved: 165 stays pending. Loading KeypadTestNext..."));
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), "KeypadTestNext");
    // The height is still held in memory, so once saves work again, quitting writes it to disk.
    // Saves must be restored before Quit for that.
    prefs.FailSaves(false);
    world.Quit();
    EXPECT_EQ(prefs.OnDisk().GetInt("PlayerHeight"), 165);
}

}  // namespace
}  // namespace game
