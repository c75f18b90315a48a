/*
 * Wakes the demo manager as a scene load would and checks which voice playlist it picks, how the
 * next and back calls move through it, and how it leaves for the fight scene or quits. The manager
 * reads the stored language and height while starting, so preferences and changes to its fields
 * must be in place before its first frame: StoreLanguage goes before Build, and field changes go
 * in through Build's callback. Results are read from the one-shots on the voice, the track index
 * and the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "session/SceneDemoManager.h"
#include "session/SetupSceneSupport.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::LogType;
using engine::PlayerPrefs;
using Playlist = SceneDemoManager::Playlist;

// Far shorter than the four-second clips, so a clip is still sounding when a test asks for the
// next one.
constexpr float kFrame = 1.0f / 72.0f;
// Must keep the same order as the lists array in Build, because the two are paired by index.
const char* const kCodes[] = {"IT", "EN", "NO", "ES", "FR", "DE"};

// Numbers the clip names from 0, so Clips("EN", 3) gives EN 0, EN 1 and EN 2, and a name in an
// expectation shows both playlist and index.
Playlist Clips(const std::string& language, int count) {
    Playlist clips;
    for (int i = 0; i < count; ++i)
        clips.push_back(engine::AudioClip::Create(language + " " + std::to_string(i), 4.0f));
    return clips;
}

// The manager on an object with its voice, three clips per language, as a scene load wakes it.
class SceneDemoManagerTest : public ::testing::Test {
protected:
    // The callback runs last, after the default clips and scene name are set but before the
    // manager starts, so a test can remove a clip or a whole list in time. Without a voice the
    // pointer stays null and Played() returns an empty list.
    void Build(const std::function<void(SceneDemoManager&)>& configure = {}, bool withVoice = true) {
        world.Build([&] {
            auto& object = world.CreateGameObject("DemoManager");
            if (withVoice) {
                voice = &object.AddComponent<engine::AudioSource>();
                voice->playOnAwake = false;
            }
            manager = &object.AddComponent<SceneDemoManager>();
            Playlist* lists[] = {&manager->audioClipsIT, &manager->audioClipsEN, &manager->audioClipsNO,
                                 &manager->audioClipsES, &manager->audioClipsFR, &manager->audioClipsDE};
            for (int i = 0; i < 6; ++i)
                *lists[i] = Clips(kCodes[i], 3);
            manager->fightSceneName = testing::StubScene("DemoTestFight");
            // An empty std::function must not be called, since it would throw
            // std::bad_function_call.
            if (configure) configure(*manager);
        });
        world.Step(kFrame);
    }
    // Writes all three keys, so the manager has no reason to fill in defaults. The height of 180
    // differs from the default 165, which shows which of the two was used.
    void StoreLanguage(int id, const std::string& code) {
        PlayerPrefs::SetInt("SelectedLanguageInt", id);
        PlayerPrefs::SetString("SelectedLanguageStr", code);
        PlayerPrefs::SetInt("PlayerHeight", 180);
    }
    // The names of the clips played, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        if (voice)
            for (const auto& shot : voice->playedOneShots())
                names.push_back(shot.clip->name());
        return names;
    }
    using Names = std::vector<std::string>;

    engine::World world;
    testing::PreferencesFile prefs{world};
    engine::AudioSource* voice = nullptr;
    SceneDemoManager* manager = nullptr;
};

TEST_F(SceneDemoManagerTest, AnEmptyStoreGetsEnglishAndTheDefaultHeightAndPlaysTheFirstEnglishClip) {
    Build();
    const engine::PreferenceStore disk = prefs.OnDisk();
    EXPECT_EQ(disk.GetString("SelectedLanguageStr"), "en");
    EXPECT_EQ(disk.GetInt("SelectedLanguageInt", -1), 1);
    EXPECT_EQ(disk.GetInt("PlayerHeight", -1), 165);
    EXPECT_TRUE(world.log().Contains(LogType::Warning,
                                     "[DEMO MANAGER] Language prefs missing. Defaults set (en/1)."));
    EXPECT_TRUE(
        world.log().Contains(LogType::Warning, "[DEMO MANAGER] Height prefs missing. Defaults set (165)."));
    // Playback starts on its own, with no call to GoNext.
    EXPECT_EQ(Played(), Names{"EN 0"});
    EXPECT_TRUE(world.log().Contains(LogType::Log, "<color=green>[AUDIO]</color> Playing track index: 0"));
    EXPECT_TRUE(world.log().Contains(
        LogType::Log,
        "<color=cyan>[DEMO MANAGER]</color> Started. Lang: en (ID: 1), Height: 165, Playlist Size: 3"));
    EXPECT_EQ(SceneDemoManager::Instance.get().get(), manager);
}

// The invalid field says whether the error about the language number is expected; name only labels
// the case.
struct LanguageCase {
    std::string name;
    int id;
    const char* firstClip;
    bool invalid;

    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
};

class SceneDemoPlaylistTest : public SceneDemoManagerTest,
                              public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SceneDemoPlaylistTest, TheLanguageNumberChoosesThePlaylist) {
    // The code xx belongs to none of the playlists, so the choice can rest only on the number; the
    // code is just repeated in the start message.
    StoreLanguage(GetParam().id, "xx");
    Build();
    EXPECT_EQ(Played(), Names{GetParam().firstClip});
    // Comparing with the flag checks both directions: the error must appear for 9 and -1 and must
    // be absent for 0 to 5.
    EXPECT_EQ(world.log().Contains(LogType::Error, "[DEMO MANAGER] Invalid Language ID (" +
                                                       std::to_string(GetParam().id) + "). Fallback to EN."),
              GetParam().invalid);
    EXPECT_TRUE(
        world.log().Contains("Started. Lang: xx (ID: " + std::to_string(GetParam().id) + "), Height: 180"));
    // Both preferences were stored, so no default may be reported. The fallback for a bad number
    // is logged as an error, not a warning.
    EXPECT_FALSE(world.log().Contains(LogType::Warning, "[DEMO MANAGER]"));
}

// The last two rows lie on either side of the valid range 0 to 5, and both must end on the first
// English clip.
INSTANTIATE_TEST_SUITE_P(
    Languages, SceneDemoPlaylistTest,
    ::testing::Values(LanguageCase{"Italian", 0, "IT 0", false}, LanguageCase{"English", 1, "EN 0", false},
                      LanguageCase{"Norwegian", 2, "NO 0", false}, LanguageCase{"Spanish", 3, "ES 0", false},
                      LanguageCase{"French", 4, "FR 0", false}, LanguageCase{"German", 5, "DE 0", false},
                      LanguageCase{"9", 9, "EN 0", true}, LanguageCase{"-1", -1, "EN 0", true}),
    testsupport::CaseName{});

TEST_F(SceneDemoManagerTest, NextAndBackStepThroughThePlaylistAndStopAtItsEnds) {
    StoreLanguage(3, "es");
    Build();
    // Already at index 0, so this call only logs. The three GoNext calls then go to 1, to 2 and
    // nowhere, and the last GoBack returns to 1.
    manager->GoBack();
    EXPECT_TRUE(world.log().Contains(LogType::Log, "[AUDIO] Already at the first track."));
    manager->GoNext();
    manager->GoNext();
    manager->GoNext();
    EXPECT_TRUE(world.log().Contains(LogType::Log, "[AUDIO] Already at the last track."));
    manager->GoBack();
    // Four clips for six calls to wake, next and back: a step refused at either end does not
    // replay the current track.
    EXPECT_EQ(Played(), (Names{"ES 0", "ES 1", "ES 2", "ES 1"}));
    EXPECT_EQ(manager->trackIndex(), 1);
    // Each new track cuts the one before it.
    EXPECT_EQ(voice->soundingOneShotCount(), 1);
}

TEST_F(SceneDemoManagerTest, AMissingClipIsSkippedSilentlyAndTheIndexStillMoves) {
    // Removed before the manager starts, so the gap is already in the playlist when GoNext reaches
    // index 1.
    Build([](SceneDemoManager& m) { m.audioClipsEN[1] = nullptr; });
    manager->GoNext();
    EXPECT_EQ(manager->trackIndex(), 1);
    EXPECT_FALSE(world.log().Contains("Playing track index: 1"));
    manager->GoNext();
    // The gap costs one step without sound: the first GoNext lands on it and the second goes on to
    // EN 2.
    EXPECT_EQ(Played(), (Names{"EN 0", "EN 2"}));
}

TEST_F(SceneDemoManagerTest, WithoutAVoiceNothingPlaysAndTheIndexStillMoves) {
    Build({}, false);
    manager->GoNext();
    EXPECT_EQ(manager->trackIndex(), 1);
    // The message is tied to real playback, so it stays away even for track 0 at the start.
    EXPECT_FALSE(world.log().Contains("Playing track index"));
}

TEST_F(SceneDemoManagerTest, AnEmptyPlaylistPlaysNothingAndIsAtBothEnds) {
    Build([](SceneDemoManager& m) { m.audioClipsEN.clear(); });
    EXPECT_TRUE(world.log().Contains("Playlist Size: 0"));
    // An empty list has no last index to compare with, so index 0 must count as the end as well as
    // the beginning; otherwise this call would move to a track that does not exist.
    manager->GoNext();
    manager->GoBack();
    EXPECT_TRUE(world.log().Contains("[AUDIO] Already at the last track."));
    EXPECT_TRUE(world.log().Contains("[AUDIO] Already at the first track."));
    EXPECT_EQ(manager->trackIndex(), 0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SceneDemoManagerTest, TheFightSceneLoadsByName) {
    Build();
    manager->LoadFightScene();
    EXPECT_TRUE(
        world.log().Contains(LogType::Log, "<color=red>[SCENE]</color> Loading Fight Scene: DemoTestFight"));
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), "DemoTestFight");
}

TEST_F(SceneDemoManagerTest, AnEmptyFightSceneNameIsAnError) {
    // Clears the stub name that Build has just set, which works because the callback runs after
    // it.
    Build([](SceneDemoManager& m) { m.fightSceneName.clear(); });
    manager->LoadFightScene();
    EXPECT_TRUE(world.log().Contains(LogType::Error, "[SCENE] Fight Scene Name is empty!"));
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), "");
}

TEST_F(SceneDemoManagerTest, ExitQuitsTheApplication) {
    Build();
    manager->ExitApplication();
    EXPECT_TRUE(world.log().Contains(LogType::Log, "<color=red>[EXIT]</color> Quitting Application..."));
    // The request is only recorded on the world, so the test can go on and check it.
    EXPECT_TRUE(world.quitRequested);
}

}  // namespace
}  // namespace game
