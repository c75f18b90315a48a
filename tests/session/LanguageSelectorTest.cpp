/*
 * Presses language buttons and checks what one press sets off: the language code and number are
 * stored and saved, the outcome is logged, and the next scene is loaded. Saving and loading do not
 * depend on each other, so an empty scene name still leaves the language stored and a failed save
 * still changes the scene. The disk is read through prefs, while PlayerPrefs shows the values in
 * memory, and the two differ after a failed save.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "session/LanguageSelector.h"
#include "session/SetupSceneSupport.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::LogType;

struct LanguageCase {
    std::string code;
    int id;

    // GoogleTest finds this by argument-dependent lookup and prints the code in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.code; }
};

class LanguageSelectorTest : public ::testing::Test {
protected:
    LanguageSelector& Button(const LanguageCase& language, const std::string& scene) {
        auto& selector = world.CreateGameObject("Button " + language.code).AddComponent<LanguageSelector>();
        selector.languageIdString = language.code;
        selector.languageIdInt = language.id;
        selector.sceneToLoad = scene;
        return selector;
    }

    engine::World world;
    testing::PreferencesFile prefs{world};
};

// A separate fixture, so only its tests repeat per language; those on the base fixture run once.
class EachLanguageTest : public LanguageSelectorTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(EachLanguageTest, StoresSavesLogsAndLoadsTheHeightScene) {
    const std::string next = testing::StubScene("LanguageTestNext");
    Button(GetParam(), next).SelectLanguageAndProceed();

    const engine::PreferenceStore disk = prefs.OnDisk();
    EXPECT_EQ(disk.GetString("SelectedLanguageStr"), GetParam().code);
    // Italian has the number 0, so the default of -1 is needed to tell it from a missing key.
    EXPECT_EQ(disk.GetInt("SelectedLanguageInt", -1), GetParam().id);
    EXPECT_TRUE(world.log().Contains(
        LogType::Log, "<color=green>[LANGUAGE]</color> Saved: " + GetParam().code +
                          " (ID: " + std::to_string(GetParam().id) + "). Loading scene: LanguageTestNext"));
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), next);
}

INSTANTIATE_TEST_SUITE_P(Languages, EachLanguageTest,
                         ::testing::Values(LanguageCase{"it", 0}, LanguageCase{"en", 1},
                                           LanguageCase{"no", 2}, LanguageCase{"es", 3},
                                           LanguageCase{"fr", 4}, LanguageCase{"de", 5}),
                         [](const auto& info) { return testsupport::TestName(info.param.code); });

TEST_F(LanguageSelectorTest, AnEmptySceneNameStillStoresTheLanguageThenStays) {
    Button({"fr", 4}, "").SelectLanguageAndProceed();
    // The language reaches the disk although there is no scene to go to; the missing name costs
    // only the scene change.
    EXPECT_EQ(prefs.OnDisk().GetString("SelectedLanguageStr"), "fr");
    EXPECT_TRUE(world.log().Contains(LogType::Error, "[LANGUAGE] Error: 'sceneToLoad' field is empty!"));
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), "");
}

TEST_F(LanguageSelectorTest, AFailedSaveIsAnErrorTheLanguageStaysPendingAndTheSceneStillLoads) {
    const std::string next = testing::StubScene("LanguageTestNext");
    prefs.FailSaves(true);
    Button({"de", 5}, next).SelectLanguageAndProceed();
    EXPECT_FALSE(world.log().Contains("[LANGUAGE]</color> Saved"));
    EXPECT_TRUE(world.log().Contains(LogType::Error, "[LANGUAGE] Not saved: de (ID: 5) stays pending"));
    // Read from memory, where the choice survives the failed write.
    EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedLanguageStr"), "de");
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), next);

    prefs.FailSaves(false);
    // Quitting saves what is pending, so the number 5 gets to disk without another press.
    world.Quit();
    EXPECT_EQ(prefs.OnDisk().GetInt("SelectedLanguageInt", -1), 5);
}

}  // namespace
}  // namespace game
