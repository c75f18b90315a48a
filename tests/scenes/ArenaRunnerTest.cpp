#include "scenes/ArenaRunner.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "scenes/EmptyScene.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using C = engine::InputDeviceCharacteristics;

// Logs a draw of the world's random source when it wakes.
class RandomLogger : public engine::Behaviour {
public:
    void Awake() override { engine::Debug::Log(fmt::format("draw {}", engine::Random::Range(0, 1000000))); }
};

// Stores its frame count and asks for a quit on the third frame.
class QuitsOnThirdFrame : public engine::Behaviour {
public:
    void Update() override {
        engine::PlayerPrefs::SetInt("Frames", engine::World::Current().frameCount());
        if (engine::World::Current().frameCount() == 3) engine::Application::Quit();
    }
};

// Logs the right controller's trigger whenever it changes.
class TriggerLogger : public engine::Behaviour {
public:
    void Update() override {
        const auto device =
            engine::World::Current().Service<engine::XRDevices>().FirstDeviceWithCharacteristics(
                C::Controller | C::Right);
        float trigger = -1;
        if (!device.TryGetFeatureValue(engine::CommonUsages::trigger, trigger)) trigger = -1;
        if (trigger != last) engine::Debug::Log(fmt::format("trigger {}", trigger));
        last = trigger;
    }

private:
    float last = -2;
};

template <class T>
void RegisterSceneWith(const char* name) {
    engine::SceneManager::Register(
        name, [](engine::World& world) { world.CreateGameObject("Probe").AddComponent<T>(); });
}

class ArenaRunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterSceneWith<RandomLogger>("ArenaRunnerTest Random");
        RegisterSceneWith<QuitsOnThirdFrame>("ArenaRunnerTest Quit");
        RegisterSceneWith<TriggerLogger>("ArenaRunnerTest Trigger");
    }
    void SetUp() override {
        options.prefsFile = prefs;
        options.scene = kEmptySceneName;
        options.printLog = true;
    }

    int Run() {
        out.str("");
        err.str("");
        return runner.Run(options, out, err);
    }
    fs::path WriteDevices(const std::string& text) {
        const fs::path file = dir / "devices.json";
        std::ofstream(file) << text;
        options.devicesFile = file;
        return file;
    }

    testsupport::TempDirectory temp{"arena-runner-test"};
    const fs::path dir = temp.path();
    const fs::path prefs = dir / "prefs.json";
    ArenaOptions options;
    ArenaRunner runner;
    std::ostringstream out, err;
};

TEST_F(ArenaRunnerTest, RunsTheSceneForTheGivenTimeAndSummarises) {
    options.seconds = 2;
    options.rate = 60;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(runner.summary().frames, 120);
    EXPECT_NEAR(runner.summary().simulatedSeconds, 2.0, 1e-4);
    EXPECT_EQ(runner.summary().errors, 0);
    EXPECT_EQ(runner.summary().prefsPath, prefs);
    const std::string text = out.str();
    EXPECT_NE(text.find("scene: Empty"), std::string::npos) << text;
    EXPECT_NE(text.find("frames run: 120"), std::string::npos) << text;
    EXPECT_NE(text.find("log lines: 0 log, 0 warning, 0 error"), std::string::npos) << text;
    EXPECT_NE(text.find("preferences: " + prefs.string()), std::string::npos) << text;
    EXPECT_TRUE(err.str().empty());
    // Nothing was written, so no file was made.
    EXPECT_FALSE(fs::exists(prefs));
}

TEST_F(ArenaRunnerTest, EmptySceneHasTheMainCamera) {
    RegisterEmptyScene();
    engine::World world;
    ASSERT_TRUE(world.scenes().LoadNow("Empty"));
    const engine::GameObject* camera = world.FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(ArenaRunnerTest, UnknownSceneFailsNamingTheKnownOnes) {
    options.scene = "No Such Scene";
    EXPECT_NE(Run(), 0);
    EXPECT_NE(err.str().find("unknown scene \"No Such Scene\""), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\"Empty\""), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(ArenaRunnerTest, OptionsOutOfRangeAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds, rate;
        const char* complaint;
    };
    for (const Case& c :
         {Case{1, 0, "--rate"}, Case{1, -60, "--rate"}, Case{1, nan, "--rate"}, Case{1, 1e6, "--rate"},
          Case{-1, 60, "--seconds"}, Case{nan, 60, "--seconds"}, Case{1e9, 60, "--seconds"}}) {
        SCOPED_TRACE(fmt::format("seconds {} rate {}", c.seconds, c.rate));
        options.seconds = c.seconds;
        options.rate = c.rate;
        EXPECT_NE(Run(), 0);
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
    }
}

TEST_F(ArenaRunnerTest, SeedReachesTheWorld) {
    options.scene = "ArenaRunnerTest Random";
    options.seconds = 0;
    auto draw = [&](std::uint64_t seed) {
        options.seed = seed;
        EXPECT_EQ(Run(), 0) << err.str();
        const std::string text = out.str();
        const size_t line = text.find("draw ");
        return line == std::string::npos ? text : text.substr(line, text.find('\n', line) - line);
    };
    const std::string first = draw(7);
    EXPECT_TRUE(first.starts_with("draw ")) << first;
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
}

TEST_F(ArenaRunnerTest, QuitEndsTheRunAndSavesThePreferences) {
    options.scene = "ArenaRunnerTest Quit";
    options.seconds = 10;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(runner.summary().frames, 3);
    EXPECT_EQ(engine::PreferenceStore(prefs).GetInt("Frames"), 3);
}

TEST_F(ArenaRunnerTest, DeviceScriptDrivesTheDevicesOnTime) {
    options.scene = "ArenaRunnerTest Trigger";
    options.seconds = 1;
    options.rate = 10;
    WriteDevices(R"({"frames": [{"t": 0.5, "device": "Right Controller", "feature": "trigger", "value": 0.75},
                                {"t": 0.25, "device": "Right Controller", "feature": "trigger", "value": 0.5}]})");
    ASSERT_EQ(Run(), 0) << err.str();
    const std::string text = out.str();
    // At rest the trigger reads 0; a change takes effect in the first frame that begins at or after it.
    EXPECT_NE(text.find("  [frame 1] Log: trigger 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  [frame 4] Log: trigger 0.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  [frame 6] Log: trigger 0.75\n"), std::string::npos) << text;
    EXPECT_EQ(runner.summary().logs, 3);
}

TEST_F(ArenaRunnerTest, ScriptedDevicesReplaceTheDefaultOnes) {
    options.scene = "ArenaRunnerTest Trigger";
    options.seconds = 0.1;
    WriteDevices(
        R"({"devices": [{"name": "Headset", "characteristics": ["HeadMounted", "TrackedDevice"]}]})");
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_NE(out.str().find("Log: trigger -1\n"), std::string::npos) << out.str();
}

TEST_F(ArenaRunnerTest, BadDeviceFilesAreReportedClearly) {
    struct Case {
        const char* text;
        const char* complaint;
    };
    const Case cases[] = {
        {"{\"frames\": [", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"device": []})", "unknown key \"device\""},
        {R"({"devices": {}})", "\"devices\" must be an array"},
        {R"({"devices": [{"characteristics": []}]})", "devices[0]: \"name\" is missing"},
        {R"({"devices": [{"name": "A", "characteristics": ["Wings"]}]})", "unknown characteristic \"Wings\""},
        {R"({"devices": [{"name": "A", "characteristics": []}, {"name": "A", "characteristics": []}]})",
         "devices[1]: the name \"A\" is used twice"},
        {R"({"frames": [{"t": -1, "device": "Headset", "feature": "trigger", "value": 1}]})",
         "frames[0]: \"t\""},
        {R"({"frames": [{"t": 0, "device": "Nobody", "feature": "trigger", "value": 1}]})",
         "no device is named \"Nobody\""},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "smell", "value": 1}]})",
         "unknown feature \"smell\""},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "trigger", "value": true}]})",
         "must be a number"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "menuButton", "value": 1}]})",
         "must be true or false"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "primary2DAxis", "value": [1]}]})",
         "array of 2 numbers"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "deviceRotation", "value": [0, 0, 0, 0]}]})",
         "zero rotation"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "trigger"}]})", "\"value\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = WriteDevices(c.text);
        EXPECT_NE(Run(), 0);
        EXPECT_NE(err.str().find("bad devices file"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
    }
    options.devicesFile = dir / "missing.json";
    EXPECT_NE(Run(), 0);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Sessions of the shipped arena, shortened with --duration.
class ArenaSessionTest : public ArenaRunnerTest {
protected:
    void SetUp() override {
        ArenaRunnerTest::SetUp();
        options.scene = kCombatArenaSceneName;
        options.printLog = false;
    }
    nlohmann::json RunJson() {
        options.json = true;
        EXPECT_EQ(Run(), 0) << err.str();
        return nlohmann::json::parse(out.str());
    }
};

TEST_F(ArenaSessionTest, ShortSessionTimesOutByModeStoresItsResultsAndShowsTheEndScene) {
    struct Case {
        SessionMode mode;
        int survived;
        const char* outcome;
        const char* endScene;
    };
    for (const Case& c : {Case{SessionMode::Story, 0, "Defeat", kArenaGameOverSceneName},
                          Case{SessionMode::Challenge, 1, "Victory", kArenaVictorySceneName}}) {
        SCOPED_TRACE(c.outcome);
        options.mode = c.mode;
        options.duration = 35;
        options.json = false;
        ASSERT_EQ(Run(), 0) << err.str();
        const std::string text = out.str();
        EXPECT_NE(text.find("[  30 s] time left 00:0"), std::string::npos) << text;
        EXPECT_NE(text.find(fmt::format("Outcome: {} (time out)", c.outcome)), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("next scene: ") + c.endScene), std::string::npos) << text;
        const ArenaSummary& s = runner.summary();
        EXPECT_TRUE(s.session);
        EXPECT_EQ(s.outcome.victory, c.survived == 1);
        EXPECT_GT(s.outcome.score, 0);
        EXPECT_GT(s.enemiesKilled, 0);
        const engine::PreferenceStore stored(prefs);
        EXPECT_EQ(stored.GetInt("Survived", -1), c.survived);
        EXPECT_EQ(stored.GetFloat("TimeLeft", -1), 0.0f);
        EXPECT_GT(stored.GetFloat("LifeLeft", 0), 0.0f);
        EXPECT_EQ(stored.GetInt("LastSessionScore", -1), s.outcome.score);
        EXPECT_EQ(stored.GetString("LastLevel"), kCombatArenaSceneName);
    }
}

TEST_F(ArenaSessionTest, IdlePlayerInChallengeModeDiesBeforeTheTimer) {
    options.idle = true;
    options.mode = SessionMode::Challenge;
    options.printLog = true;
    ASSERT_EQ(Run(), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("Log: [GAME MANAGER] Player HP 0 -> GAME OVER"), std::string::npos);
    EXPECT_NE(text.find("Outcome: Defeat (player died)"), std::string::npos);
    const ArenaSummary& s = runner.summary();
    EXPECT_EQ(s.kicks, 0);
    EXPECT_EQ(s.outcome.lifeLeft, 0.0f);
    EXPECT_GT(s.outcome.timeLeft, 0.0f);
    EXPECT_LT(s.outcome.endedAt, options.duration);
    EXPECT_EQ(s.outcome.endScene, kArenaGameOverSceneName);
}

TEST_F(ArenaSessionTest, SameSeedGivesTheSameSummary) {
    options.duration = 20;
    options.seed = 7;
    nlohmann::json first = RunJson();
    options.prefsFile = dir / "other.json";
    nlohmann::json second = RunJson();
    EXPECT_EQ(first["preferences"], (dir / "prefs.json").string());
    first.erase("preferences");
    second.erase("preferences");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["mode"], "story");
    EXPECT_EQ(first["Survived"], 0);
    EXPECT_GT(first["kicks"].get<int>(), 0);
}

TEST_F(ArenaSessionTest, UnwritablePreferencesStopTheRunBeforeItStarts) {
    const fs::path plainFile = dir / "plain.txt";
    std::ofstream(plainFile) << "not a folder";
    fs::create_directory(dir / "folder");
    for (const fs::path& prefs : {dir / "folder", plainFile / "prefs.json"}) {
        SCOPED_TRACE(prefs.string());
        options.prefsFile = prefs;
        EXPECT_NE(Run(), 0);
        EXPECT_NE(err.str().find(prefs.string()), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "folder"), fs::directory_iterator()), 0);
    std::ifstream in(plainFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder");
}

TEST_F(ArenaSessionTest, SessionLengthOutOfRangeIsRefused) {
    for (double duration : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 1e9}) {
        SCOPED_TRACE(duration);
        options.duration = duration;
        EXPECT_NE(Run(), 0);
        EXPECT_NE(err.str().find("--duration"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace game
