// The program's runs through the set-up scenes: a first start to the arena, the tutorial's way out,
// the demonstration mission, and what stops or refuses a first start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/PreferenceStore.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "scenes/ArenaRunner.h"
#include "scenes/SetupScenes.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The calibration avatar's eye marker: 0.93 of the skeleton's height.
const float kEyeHeight = 0.93f * engine::HumanoidSkeleton::DefaultHeight;

// Each test gets its own temporary folder, so it begins without stored preferences. Within one
// test the folder and the options live on, so a second Run reads what the first one stored, while
// log and errors hold only the latest run.
class FirstStartRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.prefsFile = File();
        options.fromStart = true;
        // A short session keeps the run well inside the time limit of a sanitizer build.
        options.duration = 10.0;
        options.json = true;
        options.printLog = true;
    }
    fs::path File() const { return temp.path() / "prefs.json"; }
    // Runs with the log and the JSON summary; the log's lines go to `log`.
    nlohmann::json Run(int expectedCode = 0) {
        // Log and summary share one stream, so the text is cut at the first line that begins with
        // a brace. What stands before it is the log. Without such a line the find gives npos: log
        // takes the whole text and the result is a null document.
        std::ostringstream out, err;
        ArenaRunner runner;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A wrong
        // exit code is therefore recorded and the test goes on with whatever was printed.
        EXPECT_EQ(runner.Run(options, out, err), expectedCode) << err.str();
        errors = err.str();
        const std::string text = out.str();
        const size_t json = text.find("\n{");
        log = text.substr(0, json);
        return json == std::string::npos ? nlohmann::json() : nlohmann::json::parse(text.substr(json + 1));
    }
    static Names Scenes(const nlohmann::json& doc) {
        Names names;
        for (const auto& visit : doc["scenes"])
            names.push_back(visit["scene"]);
        return names;
    }
    int Count(const std::string& text) const {
        int count = 0;
        // Counts places in the text, not lines, and looks only at the latest run. The search
        // resumes one character after each hit, so overlapping matches would count too.
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    testsupport::TempDirectory temp{"first-start-run-test"};
    ArenaOptions options;
    std::string log, errors;
};

TEST_F(FirstStartRunTest, AFirstStartWalksEverySceneToTheArenaAndStoresWhatItChose) {
    const nlohmann::json doc = Run();
    // The last name comes from the summary itself, because the scene after the arena depends on
    // how the fight ends. The tutorial scene appears twice, before and after the calibration in
    // PrepareU.
    EXPECT_EQ(Scenes(doc), (Names{"SceneLanguage", "SceneSetHeight", "SceneDemo3", "PrepareU", "SceneDemo3",
                                  "SceneCombatArena", doc["nextScene"]}));
    EXPECT_TRUE(doc["unfinished"].is_null());
    EXPECT_EQ(Count("Validation Failed: Number out of range"), 1);
    EXPECT_EQ(Count("[TRIGGER] Hand detected in BACK zone"), 1);
    EXPECT_EQ(Count("Loading Fight Scene: SceneCombatArena"), 1);
    // The arena's avatars take the typed height.
    EXPECT_EQ(Count("Loading Player Height: 170cm (1.7m)"), 1);

    const auto& stored = doc["stored"];
    EXPECT_EQ(stored["SelectedLanguageStr"], "en");
    // The number is the language's place, counted from zero, in the list it, en, no, es, fr, de
    // that the refusal message prints: en is 1, de is 5.
    EXPECT_EQ(stored["SelectedLanguageInt"], 1);
    EXPECT_EQ(stored["PlayerHeight"], 170);
    // The scale is the typed height in metres over the avatar's eye height, so 170 cm gives 1.70 /
    // kEyeHeight. The tolerance absorbs the difference between float and double.
    EXPECT_NEAR(stored["VR_ScaleFactor"].get<double>(), 1.70 / kEyeHeight, 1e-4);
    EXPECT_EQ(stored["LastLevel"], kCombatArenaSceneName);
    EXPECT_EQ(stored["LastSessionScore"], doc["score"]);
    EXPECT_EQ(stored["Survived"], doc["Survived"]);
    // Either ending passes; the test fixes the way to the arena, not who wins there.
    EXPECT_TRUE(doc["outcome"] == "Victory" || doc["outcome"] == "Defeat") << doc["outcome"];

    // A new store reads the file again, which proves that the values reached the disk and not just
    // the summary. The default of -1 keeps a missing score apart from a stored 0.
    const engine::PreferenceStore disk(File());
    EXPECT_EQ(disk.GetInt("PlayerHeight"), 170);
    EXPECT_FLOAT_EQ(disk.GetFloat("VR_ScaleFactor"), stored["VR_ScaleFactor"].get<float>());
    EXPECT_EQ(disk.GetInt("LastSessionScore", -1), doc["score"]);
}

// The second run uses the same preferences file and finds the scale of the first, so PrepareU and
// the return to the tutorial scene drop out of the path.
TEST_F(FirstStartRunTest, ASecondStartSkipsTheCalibrationAndStoresItsOwnLanguageAndHeight) {
    const nlohmann::json first = Run();
    options.language = "de";
    options.height = 182;
    const nlohmann::json second = Run();
    EXPECT_EQ(Scenes(second), (Names{"SceneLanguage", "SceneSetHeight", "SceneDemo3", "SceneCombatArena",
                                     second["nextScene"]}));
    EXPECT_EQ(second["stored"]["SelectedLanguageStr"], "de");
    EXPECT_EQ(second["stored"]["SelectedLanguageInt"], 5);
    EXPECT_EQ(second["stored"]["PlayerHeight"], 182);
    // The height changes from 170 to 182 but the scale stays equal to the first run's, since only
    // the calibration scene that was skipped would measure it anew.
    EXPECT_EQ(second["stored"]["VR_ScaleFactor"], first["stored"]["VR_ScaleFactor"]);
    EXPECT_EQ(Count("Loading Player Height: 182cm (1.82m)"), 1);
    EXPECT_EQ(Count("VRAutoApplyScale: Settings Applied."), 1);
}

TEST_F(FirstStartRunTest, TheTutorialsExitOrbQuitsWithEverythingSaved) {
    // The run begins in the tutorial scene, so neither the language nor the height scene is
    // visited. The stored height is therefore 165 and not the 170 of a first start.
    options.fromStart = false;
    options.scene = kDemoSceneName;
    const nlohmann::json doc = Run();
    EXPECT_EQ(Scenes(doc), (Names{"SceneDemo3", "PrepareU", "SceneDemo3"}));
    EXPECT_FALSE(doc["quitAt"].is_null());
    EXPECT_EQ(Count("[TRIGGER] Object with tag 'exitdemo' detected. Exiting..."), 1);
    EXPECT_EQ(Count("<color=red>[EXIT]</color> Quitting Application..."), 1);
    // No fight scene was loaded, so the orb ended the program instead of leading on to the arena.
    EXPECT_EQ(Count("Loading Fight"), 0);
    const engine::PreferenceStore disk(File());
    EXPECT_EQ(disk.GetString("SelectedLanguageStr"), "en");
    EXPECT_EQ(disk.GetInt("SelectedLanguageInt", -1), 1);
    EXPECT_EQ(disk.GetInt("PlayerHeight"), 165);
    EXPECT_TRUE(disk.HasKey("VR_ScaleFactor"));
}

TEST_F(FirstStartRunTest, TheMissionIsWonOnceItsTargetsAreGone) {
    options.fromStart = false;
    options.scene = kMissionSceneName;
    // Replaces the ten seconds of SetUp, so that the run ends by the mission's own result, as the
    // reason below confirms, and not by the clock.
    options.duration = 300.0;
    const nlohmann::json doc = Run();
    EXPECT_EQ(doc["outcome"], "Victory");
    EXPECT_EQ(doc["reason"], "mission complete");
    EXPECT_EQ(doc["enemiesKilled"], 3);
    EXPECT_EQ(doc["nextScene"], kMissionVictorySceneName);
    EXPECT_EQ(Count("<color=yellow>[DEMO HACK]</color> All targets destroyed! Reporting victory."), 1);
    EXPECT_EQ(Count("Level: GameScene | Victory: True"), 1);
}

TEST_F(FirstStartRunTest, AStepNotDoneInItsMinuteEndsTheRunNamingSceneAndStep) {
    // No right hand: the language button is never pressed.
    const fs::path devices = temp.path() / "devices.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Run opens it.
    std::ofstream(devices) << R"({"devices": [
        {"name": "Headset", "characteristics": ["HeadMounted", "TrackedDevice"]},
        {"name": "Left Controller", "characteristics": ["HeldInHand", "TrackedDevice", "Controller", "Left"]}]})";
    options.devicesFile = devices;
    const nlohmann::json doc = Run(static_cast<int>(ExitCode::StepNotDone));
    const std::string step = "step \"press the language button\" of scene \"SceneLanguage\"";
    EXPECT_EQ(doc["unfinished"], step);
    // The run lasts 60 seconds although the duration is set to 10: the limit of a set-up step
    // applies here, not the session length.
    EXPECT_NEAR(doc["simulatedSeconds"].get<double>(), 60.0, 0.1);
    EXPECT_NE(errors.find("torvik-arena: error: First start: " + step +
                          " was not done within 60 simulated seconds"),
              std::string::npos)
        << errors;
}

struct RefusedCase {
    std::string name;
    std::string language;
    int height;
    std::string scene;
    std::string message;

    // GoogleTest finds this function through the argument's type and prints the case's name in
    // place of raw bytes.
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the options and Run from the fixture, with fromStart already true, and the case from the
// parameter interface that TEST_P needs.
class FirstStartRefusedTest : public FirstStartRunTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FirstStartRefusedTest, BeforeAnythingIsWritten) {
    options.language = GetParam().language;
    options.height = GetParam().height;
    options.scene = GetParam().scene;
    Run(static_cast<int>(ExitCode::CannotStart));
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
    // The refusal must come before the preferences file is created, so a rejected start leaves
    // nothing that a later start could read.
    EXPECT_FALSE(fs::exists(File()));
}

// Each case spoils a single option and leaves the others valid, so the message can only come from
// that one. Heights 0 and 301 lie just outside the accepted 1 to 300, and "EN" shows that the
// language is matched by case. A message may be just the start of the full text, because the test
// looks for it as a substring.
INSTANTIATE_TEST_SUITE_P(
    Options, FirstStartRefusedTest,
    ::testing::Values(
        RefusedCase{"unknown language", "xx", 170, kCombatArenaSceneName,
                    "--language must be one of it, en, no, es, fr, de"},
        RefusedCase{"language in capitals", "EN", 170, kCombatArenaSceneName, "--language must be one of"},
        RefusedCase{"height 0", "en", 0, kCombatArenaSceneName,
                    "--height must be a whole number of centimetres from 1 to 300"},
        RefusedCase{"height 301", "en", 301, kCombatArenaSceneName, "--height must be a whole number"},
        RefusedCase{"height -170", "en", -170, kCombatArenaSceneName, "--height must be a whole number"},
        RefusedCase{"another scene", "en", 170, "SceneUISandbox",
                    "--from-start starts at \"SceneLanguage\" and takes no --scene"}),
    testsupport::CaseName{});

}  // namespace
}  // namespace game
