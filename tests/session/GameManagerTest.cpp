/*
 * Checks a session of the game manager from start to end: applying the stored height, counting
 * down, pausing, scoring, deciding victory or defeat, storing the results and loading the next
 * scene after a delay. Most tests build a full arena, run its first frame and then drive the
 * manager by calls, input or further frames. The timer tests use a much smaller world, because
 * they run very many frames. The manager shares its time with the wrist display and its results
 * with the preferences, so the tests look at those as well as at the manager.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "combat/VRBossSpawner.h"
#include "combat/VRKickManager.h"
#include "combat/VRPredatorSpawner.h"
#include "combat/VRRandomObjectSpawner.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/LegacyInput.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRDevices.h"
#include "hands/CharacterIKFollow.h"
#include "input/InputBridge.h"
#include "session/VRGameManager.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::LogType;
using engine::PlayerPrefs;
using engine::Vector3;

constexpr float kFrame = 0.25f;  // exact in binary, so timers reach 0 exactly
constexpr const char* kVictoryScene = "GameManagerTestVictory";
constexpr const char* kGameOverScene = "GameManagerTestGameOver";
// Marks a save in the recorded traffic, so that writes and saves share one list and their order
// can be compared.
constexpr const char* kSave = "<save>";

void RegisterTestScenes() {
    for (const char* name : {kVictoryScene, kGameOverScene})
        if (!engine::SceneManager::IsRegistered(name))
            engine::SceneManager::Register(name, [](engine::World&) {});
}

bool NearlyEqual(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-4f;
}

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestScenes(); }

    // The arena as a scene load builds it; `configure` runs on the manager before anything wakes.
    void BuildArena(const std::function<void(VRGameManager&)>& configure = {}) {
        world.Build([&] {
            avatar = &world.CreateGameObject("Avatar").AddComponent<Torvik::CharacterIKFollow>();
            mirror = &world.CreateGameObject("Mirror").AddComponent<Torvik::CharacterIKFollow>();
            auto& wristObject = world.CreateGameObject("Wrist");
            wrist = &wristObject.AddComponent<VRWristDisplayManager>();
            wrist->scoreText =
                &world.CreateGameObject("Score", &wristObject.transform()).AddComponent<engine::Text>();
            wrist->timerText =
                &world.CreateGameObject("Timer", &wristObject.transform()).AddComponent<engine::Text>();
            health = &world.CreateGameObject("PlayerHealth").AddComponent<VRPlayerHealth>();
            health->uiManager = wrist;
            head = &world.CreateGameObject("Head").transform();
            canvas = &world.CreateGameObject("PauseCanvas");
            settingsButton = &world.CreateGameObject("Settings", &canvas->transform());
            music = &world.CreateGameObject("Music").AddComponent<AudioSource>();
            sfx = &world.CreateGameObject("Sfx").AddComponent<AudioSource>();

            manager = &world.CreateGameObject("GameManager").AddComponent<VRGameManager>();
            manager->mainCharacterIK = avatar;
            manager->mirrorCharacterIK = mirror;
            manager->uiManager = wrist;
            manager->playerHealth = health;
            manager->headsetCamera = head;
            manager->pauseCanvas = canvas;
            manager->pauseCanvasBtSettings = settingsButton;
            manager->musicSource = music;
            manager->sfxSource = sfx;
            manager->audioStart = startClip;
            manager->audioBackgroundMusic = musicClip;
            manager->audioVictory = victoryClip;
            manager->audioGameOver = gameOverClip;
            manager->pauseClip = pauseClip;
            manager->resumeClip = resumeClip;
            manager->victorySceneName = kVictoryScene;
            manager->gameOverSceneName = kGameOverScene;
            // One second is four frames of 0.25 s, the number the scene-loading tests count on.
            manager->endSceneLoadDelay = 1.0f;
            manager->lastLevel = "Arena";
            manager->auxData = "aux";
            // Runs last so that a test can replace any of the settings above. It is still inside
            // the build, so it may also create further objects that start together with the arena.
            if (configure) configure(*manager);
        });
    }
    // Includes the first frame, so a session has already used 0.25 s when this returns. The tests
    // that count frames include that one.
    void StartSession(const std::function<void(VRGameManager&)>& configure = {}) {
        BuildArena(configure);
        world.Step(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    // Takes one frame, in which the key is down. The key goes up after that step, and no frame is
    // run for the release.
    void PressPause() {
        auto& keys = world.Service<engine::LegacyInput>();
        keys.SetKey(engine::KeyCode::P, true);
        world.Step(kFrame);
        keys.SetKey(engine::KeyCode::P, false);
    }

    // Records every stored write and every save (through a file, so saves reach the fault hook).
    // Opening the file replaces what the store held: call it before storing anything.
    void RecordStoreTraffic() {
        auto& prefs = world.Service<engine::Preferences>();
        prefs.Open(dir / "prefs.json");
        prefs.SetWriteObserver([this](std::string_view key) { traffic.emplace_back(key); });
        prefs.store().SetFaultHook([this](engine::SavePhase phase) {
            // The hook may be asked in several phases of one save. Recording a single phase gives
            // one entry for each save.
            if (phase == engine::SavePhase::AfterWrite) traffic.emplace_back(kSave);
            // Answering false makes the save fail. The flag is read at each call, so a test can
            // let the session start normally and switch the failures on later.
            return !failSaves;
        });
    }

    // Compares the clip objects themselves, so another clip with the same name would not count.
    bool OneShotPlayed(const AudioSource& source, const std::shared_ptr<AudioClip>& clip) const {
        for (const auto& shot : source.playedOneShots())
            if (shot.clip == clip) return true;
        return false;
    }

    // Declared before the world so that the directory outlives it: the world may have its
    // preferences file open in there. The path below is read from this member and must follow it.
    testsupport::TempDirectory temp{"game-manager-test"};
    const fs::path dir = temp.path();
    engine::World world;
    std::shared_ptr<AudioClip> startClip = AudioClip::Create("start", 1.0f);
    std::shared_ptr<AudioClip> musicClip = AudioClip::Create("music", 60.0f);
    std::shared_ptr<AudioClip> victoryClip = AudioClip::Create("victory", 1.0f);
    std::shared_ptr<AudioClip> gameOverClip = AudioClip::Create("gameover", 1.0f);
    std::shared_ptr<AudioClip> pauseClip = AudioClip::Create("pause", 0.5f);
    std::shared_ptr<AudioClip> resumeClip = AudioClip::Create("resume", 0.5f);
    std::vector<std::string> traffic;
    bool failSaves = false;

    VRGameManager* manager = nullptr;
    Torvik::CharacterIKFollow* avatar = nullptr;
    Torvik::CharacterIKFollow* mirror = nullptr;
    VRWristDisplayManager* wrist = nullptr;
    VRPlayerHealth* health = nullptr;
    engine::Transform* head = nullptr;
    GameObject* canvas = nullptr;
    GameObject* settingsButton = nullptr;
    AudioSource* music = nullptr;
    AudioSource* sfx = nullptr;
};

TEST_F(GameManagerTest, SessionStartResetsTheScoreSizesBothAvatarsAndLoadsTheTimer) {
    // Both values are stored before the arena is built, because the manager reads them while
    // starting. The 77 stands for a score left over from an earlier session.
    PlayerPrefs::SetInt("CurrentSessionScore", 77);
    PlayerPrefs::SetInt("PlayerHeight", 180);
    BuildArena();
    EXPECT_EQ(VRGameManager::Instance->get(), manager);
    world.Step(kFrame);

    EXPECT_EQ(PlayerPrefs::GetInt("CurrentSessionScore", -1), 0);
    EXPECT_EQ(manager->currentScore(), 0);
    EXPECT_EQ(wrist->scoreText->text, "000000");
    EXPECT_FLOAT_EQ(avatar->PlayerHeight(), 1.8f);
    EXPECT_FLOAT_EQ(mirror->PlayerHeight(), 1.8f);
    // Whichever started first, the avatars are scaled from the applied height.
    EXPECT_NEAR(avatar->transform().localScale().y, 1.8f / avatar->BaseModelHeight, 1e-5f);
    EXPECT_NEAR(mirror->transform().localScale().y, 1.8f / mirror->BaseModelHeight, 1e-5f);
    EXPECT_TRUE(world.log().Contains(
        LogType::Log, "<color=cyan>[HEIGHT SETUP]</color> Loading Player Height: 180cm (1.8m)"));
    // The first frame already counted down once.
    EXPECT_FLOAT_EQ(wrist->gameTimer, 300.0f - kFrame);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(manager->IsGameOver());
    EXPECT_TRUE(manager->isTimerRunning());
    EXPECT_FALSE(manager->isPaused());
}

struct HeightCase {
    const char* label;
    bool stored;
    int centimetres;
    float expectedMetres;
    bool warns;
    friend void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.label; }
};

class GameManagerHeightTest : public GameManagerTest, public ::testing::WithParamInterface<HeightCase> {};

// Heights from 1 to 300 cm are taken as stored, for example 172 as 1.72 m. Anything outside that
// range gives a warning and the default of 165 cm, and an absent key gives the same default
// without a warning.
TEST_P(GameManagerHeightTest, StoredHeightReachesBothAvatars) {
    const HeightCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetInt("PlayerHeight", c.centimetres);
    StartSession();
    EXPECT_FLOAT_EQ(avatar->PlayerHeight(), c.expectedMetres);
    EXPECT_FLOAT_EQ(mirror->PlayerHeight(), c.expectedMetres);
    EXPECT_EQ(world.log().Contains(LogType::Warning, "[HEIGHT SETUP] Stored PlayerHeight"), c.warns);
    if (c.warns) {
        EXPECT_TRUE(world.log().Contains("Loading Player Height: 165cm (1.65m)"));
    }
    // The arena reads the height; it never writes it.
    EXPECT_EQ(PlayerPrefs::HasKey("PlayerHeight"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Heights, GameManagerHeightTest,
                         ::testing::Values(HeightCase{"Absent", false, 0, 1.65f, false},
                                           HeightCase{"Stored", true, 172, 1.72f, false},
                                           HeightCase{"Lowest", true, 1, 0.01f, false},
                                           HeightCase{"Highest", true, 300, 3.0f, false},
                                           HeightCase{"Zero", true, 0, 1.65f, true},
                                           HeightCase{"Negative", true, -20, 1.65f, true},
                                           HeightCase{"JustTooTall", true, 301, 1.65f, true},
                                           HeightCase{"LargestInt", true, INT_MAX, 1.65f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameManagerTest, ApplyAvatarHeightsWithoutAvatarsOnlyLogs) {
    StartSession([](VRGameManager& m) {
        m.mainCharacterIK = nullptr;
        m.mirrorCharacterIK = nullptr;
    });
    manager->ApplyAvatarHeights();
    // One line comes from the start of the session and one from the call above, so the avatars'
    // absence stops neither.
    EXPECT_EQ(world.log().Count("Loading Player Height: 165cm"), 2);
}

struct TimeOutCase {
    const char* label;
    bool storyMode;
    int survived;
    const char* logLine;
    const char* scene;
    friend void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << c.label; }
};

class GameManagerTimeOutTest : public GameManagerTest, public ::testing::WithParamInterface<TimeOutCase> {};

// The same event ends in two ways: running out of time is a defeat in story mode and a victory
// otherwise. The wrist display, the stored results, the log line and the next scene all have to
// agree on it.
TEST_P(GameManagerTimeOutTest, TimerReachingZeroEndsTheSession) {
    const TimeOutCase& c = GetParam();
    StartSession([&](VRGameManager& m) {
        m.isStoryMode = c.storyMode;
        m.sessionDuration = 1.0f;
    });
    // The first frame took the timer from 1.0 to 0.75, these two take it to 0.25, and the next one
    // reaches exactly 0.
    Frames(2);
    EXPECT_FLOAT_EQ(wrist->gameTimer, 0.25f);
    EXPECT_FALSE(manager->IsGameOver());
    Frames(1);
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_FALSE(manager->isTimerRunning());
    EXPECT_EQ(wrist->gameTimer, 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("TimeLeft", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Survived", -1), c.survived);
    EXPECT_EQ(world.log().Count(c.logLine), 1);

    // The next scene follows the delay, never earlier.
    Frames(3);
    EXPECT_FALSE(world.scenes().HasRequests());
    EXPECT_NE(world.scenes().active().name, c.scene);
    // The fourth frame after the end completes the delay: 4 * 0.25 = 1 s.
    Frames(1);
    EXPECT_EQ(world.scenes().active().name, c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GameManagerTimeOutTest,
    ::testing::Values(TimeOutCase{"Story", true, 0, "[GAME MANAGER] Time Out (Story Mode) -> GAME OVER",
                                  kGameOverScene},
                      TimeOutCase{"Challenge", false, 1,
                                  "[GAME MANAGER] Time Out (Challenge/Survival) -> VICTORY", kVictoryScene}),
    [](const auto& info) { return std::string(info.param.label); });

// The time left is kept together with the wrist display. Nine frames make 2.25 s, far beyond the
// 0.5 s duration, and without a display the session still goes on.
TEST_F(GameManagerTest, WithoutAWristDisplayTheTimerNeverEndsTheSession) {
    StartSession([](VRGameManager& m) {
        m.uiManager = nullptr;
        m.sessionDuration = 0.5f;
    });
    Frames(8);
    EXPECT_FALSE(manager->IsGameOver());
}

// A world holding only the game manager and its wrist display: long sessions at high rates run
// here, where millions of frames are cheap.
class SessionTimerTest : public ::testing::Test {
protected:
    // Builds without stepping, unlike the arena's StartSession, so the first frame counted by a
    // test is also the session's first.
    void Start(float duration, double rate) {
        frame = static_cast<float>(1.0 / rate);
        world.Build([&] {
            wrist = &world.CreateGameObject("Wrist").AddComponent<VRWristDisplayManager>();
            manager = &world.CreateGameObject("GameManager").AddComponent<VRGameManager>();
            manager->uiManager = wrist;
            manager->sessionDuration = duration;
        });
    }
    // Frames until the session is over, at most `limit`.
    long long RunUntilOver(long long limit) {
        long long frames = 0;
        // The limit keeps a timer that stands still from looping forever. Reaching it looks like
        // any other count, so the caller has to check that the session is really over.
        while (!manager->IsGameOver() && frames < limit) {
            world.Step(frame);
            ++frames;
        }
        return frames;
    }

    engine::World world;
    VRGameManager* manager = nullptr;
    VRWristDisplayManager* wrist = nullptr;
    float frame = 0;
};

struct TimerLengthCase {
    const char* name;
    float duration;
    double rate;
    friend void PrintTo(const TimerLengthCase& c, std::ostream* os) { *os << c.name; }
};

class SessionTimerLengthTest : public SessionTimerTest,
                               public ::testing::WithParamInterface<TimerLengthCase> {};

// A float reduced by every frame's time drifts (a 3600 s session once ended at 3594 s); the count of
// the time left must end the session in the frame its duration runs out, at any length and rate.
TEST_P(SessionTimerLengthTest, EndsWithinOneFrameOfItsDuration) {
    const TimerLengthCase& c = GetParam();
    Start(c.duration, c.rate);
    const double expectedFrames = c.duration * c.rate;
    // Allows one percent and ten frames more than expected. An hour at 72 Hz is 259,200 frames, so
    // the run is given up after 261,802.
    const long long frames = RunUntilOver(static_cast<long long>(expectedFrames * 1.01) + 10);
    ASSERT_TRUE(manager->IsGameOver());
    // The frame time is a float and 1/72 has no exact value, so the end may fall one frame to
    // either side.
    EXPECT_NEAR(static_cast<double>(frames), expectedFrames, 1.0);
    EXPECT_EQ(wrist->gameTimer, 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("TimeLeft", -1.0f), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SessionTimerLengthTest,
                         ::testing::Values(TimerLengthCase{"FiveMinutesAt72Hz", 300.0f, 72.0},
                                           TimerLengthCase{"AnHourAt72Hz", 3600.0f, 72.0},
                                           TimerLengthCase{"TenMinutesAt1000Hz", 600.0f, 1000.0}),
                         testsupport::CaseName());

// Past 32,768 s a float cannot take 1 ms off: the old timer stood still at 1000 Hz.
TEST_F(SessionTimerTest, LongSessionAtAHighRateCountsDownFromTheFirstFrame) {
    // Between 32,768 and 65,536 neighbouring floats are 1/256 s apart, about 0.0039. Taking off
    // 0.001 is less than half of that and rounds back to the old value.
    constexpr float kDuration = 40000.0f;
    constexpr int kFrames = 20000;
    Start(kDuration, 1000.0);
    double last = kDuration;
    for (int i = 1; i <= kFrames; ++i) {
        world.Step(frame);
        // Compares with the full duration in the first round, so a first frame that is not counted
        // fails at once.
        ASSERT_NEAR(last - manager->timeLeft(), frame, 1e-9) << "frame " << i;
        // The display holds the exact count rounded to a float. It may show the same value for a
        // few frames in a row while the count goes on underneath.
        ASSERT_EQ(wrist->gameTimer, static_cast<float>(manager->timeLeft())) << "frame " << i;
        last = manager->timeLeft();
    }
    EXPECT_NEAR(manager->timeLeft(), kDuration - kFrames * static_cast<double>(frame), 1e-6);
    EXPECT_NEAR(wrist->gameTimer, kDuration - 20.0f, 0.01f);
    EXPECT_FALSE(manager->IsGameOver());
}

// A crystal adds seconds to the display's timer between two frames; they must join the count.
TEST_F(SessionTimerTest, SecondsAddedToTheDisplayedTimerAreKept) {
    for (const float duration : {300.0f, 40000.0f}) {
        SCOPED_TRACE(duration);
        // Removes the previous round's manager and display, so that the new pair is the only one
        // counting.
        world.DestroyAllObjects(false);
        Start(duration, 1000.0);
        for (int i = 0; i < 100; ++i)
            world.Step(frame);
        const double before = manager->timeLeft();
        wrist->gameTimer += 10.0f;
        world.Step(frame);
        // The added seconds pass through the displayed float, whose steps near 40,000 are about
        // 0.0039 wide, so the tolerance has to be a little larger than that.
        EXPECT_NEAR(manager->timeLeft(), before + 10.0 - frame, 0.005);
        // Added once only.
        world.Step(frame);
        EXPECT_NEAR(manager->timeLeft(), before + 10.0 - 2.0 * frame, 0.005);
    }
}

// At 4 frames a second the count goes from 10 to 9.75, stays there for eight paused frames and
// goes on to 9.5. It neither catches up on the paused time nor loses the first frame afterwards.
TEST_F(SessionTimerTest, PausedFramesAreNotCounted) {
    Start(10.0f, 4.0);
    world.Step(frame);
    const double before = manager->timeLeft();
    manager->TogglePause();
    for (int i = 0; i < 8; ++i)
        world.Step(frame);
    EXPECT_EQ(manager->timeLeft(), before);
    manager->TogglePause();
    world.Step(frame);
    EXPECT_DOUBLE_EQ(manager->timeLeft(), before - frame);
}

TEST_F(GameManagerTest, PauseFreezesTheTimerAndPlacesTheCanvasInFrontOfTheHead) {
    StartSession();
    head->SetPosition(Vector3(1.0f, 1.6f, 2.0f));
    // Looking to the right and 30 degrees down: the canvas follows the full forward vector.
    head->SetRotation(engine::Euler(30.0f, 90.0f, 0.0f));
    const float timerBefore = wrist->gameTimer;

    PressPause();
    EXPECT_TRUE(manager->isPaused());
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(settingsButton->activeSelf());  // no kick manager: no tracking
    // The forward vector is about (0.87, -0.5, 0), so two units ahead of the head is about (2.73,
    // 0.6, 2).
    const Vector3 expected = head->position() + head->forward() * 2.0f;
    EXPECT_TRUE(NearlyEqual(canvas->transform().position(), expected));
    // Upright, its forward pointing away from the player on the horizontal plane.
    const Vector3 away = glm::normalize(Vector3(expected.x - 1.0f, 0.0f, expected.z - 2.0f));
    EXPECT_TRUE(NearlyEqual(canvas->transform().forward(), away));
    EXPECT_TRUE(NearlyEqual(canvas->transform().up(), engine::Vec3::up));
    EXPECT_TRUE(OneShotPlayed(*sfx, pauseClip));
    // The pause input asks for the bridge without creating one.
    EXPECT_EQ(Torvik::InputBridge::Existing(), nullptr);

    Frames(6);
    // Neither the frame of the key press nor the six frozen ones takes anything off the timer.
    EXPECT_EQ(wrist->gameTimer, timerBefore);

    PressPause();
    EXPECT_FALSE(manager->isPaused());
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(OneShotPlayed(*sfx, resumeClip));
    Frames(1);
    // The frame that resumed took nothing either; the first deduction comes with the frame after
    // it.
    EXPECT_FLOAT_EQ(wrist->gameTimer, timerBefore - kFrame);
}

TEST_F(GameManagerTest, SettingsButtonFollowsTheKickManagersTracking) {
    VRKickManager* kicks = nullptr;
    StartSession([&](VRGameManager& m) {
        kicks = &world.CreateGameObject("Kicks").AddComponent<VRKickManager>();
        kicks->SetEnabled(false);  // keeps the flag as the test sets it
        m.kickManager = kicks;
    });
    // Tracking is read each time the game pauses, so the button can change from one pause to the
    // next. The second toggle resumes and leaves each round starting unpaused.
    for (bool tracking : {true, false}) {
        kicks->IsTrackingAvailable = tracking;
        manager->TogglePause();
        EXPECT_EQ(settingsButton->activeSelf(), tracking);
        manager->TogglePause();
    }
}

// Without a head there is no place to put the canvas, so it stays hidden, but time must stop all
// the same. Setting the head later is enough to show it on the next pause.
TEST_F(GameManagerTest, PauseWithoutOptionalReferencesStillFreezes) {
    StartSession([](VRGameManager& m) {
        m.headsetCamera = nullptr;
        m.pauseCanvasBtSettings = nullptr;
    });
    manager->TogglePause();
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_FALSE(canvas->activeSelf());

    // With a head but no settings button the canvas still shows.
    manager->TogglePause();
    manager->headsetCamera = head;
    manager->TogglePause();
    EXPECT_TRUE(canvas->activeSelf());
}

TEST_F(GameManagerTest, DeathDuringPauseEndsTheSessionAndUnfreezes) {
    StartSession();
    PressPause();
    ASSERT_EQ(world.timeScale(), 0.0f);
    // The hit comes from the test and not from a frame, so it lands although time is frozen. The
    // session is over as soon as the call returns, with no step in between.
    health->TakeDamage(100.0f, 1.0f);

    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Survived", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("LifeLeft", -1.0f), 0.0f);
    EXPECT_TRUE(OneShotPlayed(*sfx, gameOverClip));

    // Over is final: pause input is ignored and a second death logs nothing.
    PressPause();
    EXPECT_EQ(world.timeScale(), 1.0f);
    manager->OnPlayerDeath();
    // The second call leaves both lines at one, so the results are not stored a second time
    // either.
    EXPECT_EQ(world.log().Count("[GAME MANAGER] Player HP 0 -> GAME OVER"), 1);
    EXPECT_EQ(world.log().Count("[DATA SAVED]"), 1);
}

TEST_F(GameManagerTest, ScoreAddsUpUntilTheEndAndIsIgnoredAfterwards) {
    StartSession();
    manager->AddScore(100);
    manager->AddScore(23);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentSessionScore"), 123);
    EXPECT_EQ(wrist->scoreText->text, "000123");

    // The current score is stored with every addition, the last score only at the end. Points that
    // arrive later change neither the stored value nor the six-digit display.
    manager->OnPlayerDeath();
    manager->AddScore(50);
    EXPECT_EQ(manager->currentScore(), 123);
    EXPECT_EQ(wrist->scoreText->text, "000123");
    EXPECT_EQ(PlayerPrefs::GetInt("LastSessionScore"), 123);
}

// Setting the flag does not end anything by itself; the manager looks at it in the next frame.
// Once the session is over, the flag can no longer be taken back.
TEST_F(GameManagerTest, MissionCompleteEndsAsAVictoryOnTheNextFrameAndLocksAfterwards) {
    StartSession();
    manager->SetMissionComplete(true);
    EXPECT_FALSE(manager->IsGameOver());
    Frames(1);
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_EQ(PlayerPrefs::GetInt("Survived", -1), 1);
    EXPECT_TRUE(OneShotPlayed(*sfx, victoryClip));
    manager->SetMissionComplete(false);
    EXPECT_TRUE(manager->GetMissionComplete());
}

TEST_F(GameManagerTest, EndOfSessionWritesItsKeysInOrderWithOneSave) {
    // Comes first because opening the file drops what the store held, and the high score set next
    // would be lost.
    RecordStoreTraffic();
    PlayerPrefs::SetInt("HighScore", 10);
    StartSession();
    manager->AddScore(40);
    health->currentHealth = 62.5f;
    // No frame runs between this and the end, so exactly 12.5 must reach the file.
    wrist->gameTimer = 12.5f;
    traffic.clear();

    manager->OnPlayerDeath();
    // The current score is missing here because it was written by AddScore, before the list was
    // cleared. It still has to be in the file, as one save writes the whole store.
    EXPECT_EQ(traffic, (std::vector<std::string>{"LastLevel", "AuxData", "LifeLeft", "TimeLeft", "Survived",
                                                 "LastSessionScore", "HighScore", kSave}));
    // A second store opened on the same file sees only what was really saved, not what is held in
    // memory.
    const engine::PreferenceStore onDisk(dir / "prefs.json");
    EXPECT_EQ(onDisk.GetString("LastLevel"), "Arena");
    EXPECT_EQ(onDisk.GetString("AuxData"), "aux");
    EXPECT_EQ(onDisk.GetFloat("LifeLeft"), 62.5f);
    EXPECT_EQ(onDisk.GetFloat("TimeLeft"), 12.5f);
    EXPECT_EQ(onDisk.GetInt("Survived", -1), 0);
    EXPECT_EQ(onDisk.GetInt("CurrentSessionScore"), 40);
    EXPECT_EQ(onDisk.GetInt("LastSessionScore"), 40);
    EXPECT_EQ(onDisk.GetInt("HighScore"), 40);
    EXPECT_TRUE(world.log().Contains(
        LogType::Log, "<color=magenta>[DATA SAVED]</color> Level: Arena | Victory: False | Score: 40"));

    // Nothing more is written or saved by the rest of the session.
    traffic.clear();
    manager->OnPlayerDeath();
    // Five frames go past the delay of 1 s, so the loading of the next scene is covered as well.
    Frames(5);
    EXPECT_TRUE(traffic.empty());
}

TEST_F(GameManagerTest, ResultsWithoutHealthOrWristStoreZeros) {
    StartSession([](VRGameManager& m) {
        m.playerHealth = nullptr;
        m.uiManager = nullptr;
    });
    manager->SetMissionComplete(true);
    Frames(1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetFloat("LifeLeft", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("TimeLeft", -1.0f), 0.0f);
    EXPECT_TRUE(world.log().Contains("Level: Arena | Victory: True | Score: 0"));
}

// An equal score is not a new record, so 50 against 50 writes nothing, and neither does 0 against
// 0; 51 does.
struct HighScoreCase {
    int stored;
    int score;
    int expected;
    bool written;
    friend void PrintTo(const HighScoreCase& c, std::ostream* os) {
        *os << "stored " << c.stored << ", score " << c.score;
    }
};

class GameManagerHighScoreTest : public GameManagerTest,
                                 public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(GameManagerHighScoreTest, HighScoreOnlyOnAStrictlyHigherScore) {
    const HighScoreCase& c = GetParam();
    RecordStoreTraffic();
    PlayerPrefs::SetInt("HighScore", c.stored);
    StartSession();
    manager->AddScore(c.score);
    traffic.clear();
    manager->OnPlayerDeath();
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore"), c.expected);
    // The stored number alone cannot show whether an equal value was written again, so the
    // recorded writes are counted.
    EXPECT_EQ(std::count(traffic.begin(), traffic.end(), "HighScore"), c.written ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scores, GameManagerHighScoreTest,
                         ::testing::Values(HighScoreCase{50, 40, 50, false}, HighScoreCase{50, 50, 50, false},
                                           HighScoreCase{50, 51, 51, true}, HighScoreCase{0, 0, 0, false}),
                         [](const auto& info) {
                             return "Stored" + std::to_string(info.param.stored) + "Scored" +
                                    std::to_string(info.param.score);
                         });

TEST_F(GameManagerTest, FailedSaveLogsAnErrorInsteadOfDataSaved) {
    RecordStoreTraffic();
    StartSession();
    // Switched on only now, so that the failure hits the save of the results and none from the
    // start.
    failSaves = true;
    manager->AddScore(5);
    manager->OnPlayerDeath();
    EXPECT_FALSE(world.log().Contains("[DATA SAVED]"));
    EXPECT_TRUE(
        world.log().Contains(LogType::Error,
                             "[GAME MANAGER] Session results could not be saved. Level: Arena | Victory: "
                             "False | Score: 5"));
    // The results stay pending for a later save.
    EXPECT_TRUE(world.Service<engine::Preferences>().store().HasUnsavedChanges());
    EXPECT_TRUE(manager->IsGameOver());
}

TEST_F(GameManagerTest, MusicFollowsTheStartClipAfterTheDelay) {
    StartSession();
    EXPECT_TRUE(OneShotPlayed(*sfx, startClip));
    EXPECT_FALSE(music->isPlaying());
    Frames(6);  // 1.75 s in
    EXPECT_FALSE(music->isPlaying());
    // Together with the first frame this makes 2.25 s. The music is still silent at 1.75 s and has
    // to be on by now.
    Frames(2);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip, musicClip);
    EXPECT_TRUE(music->loop);

    // Pausing silences music that is already playing, and resuming brings it back without another
    // wait.
    manager->TogglePause();
    EXPECT_FALSE(music->isPlaying());
    manager->TogglePause();
    EXPECT_TRUE(music->isPlaying());

    manager->OnPlayerDeath();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(GameManagerTest, PauseHoldsTheMusicDelay) {
    StartSession();
    manager->TogglePause();
    // Three seconds pass while paused, longer than the whole delay, so a wait that ignored the
    // pause would start the music here. Afterwards eight running frames complete it.
    Frames(12);
    EXPECT_FALSE(music->isPlaying());
    manager->TogglePause();
    Frames(8);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(GameManagerTest, EndingBeforeTheMusicDelayKeepsTheMusicOff) {
    // The long delay keeps the arena in place for the 12 frames that follow, which is beyond the
    // time at which the music would have started.
    StartSession([](VRGameManager& m) { m.endSceneLoadDelay = 10.0f; });
    manager->OnPlayerDeath();
    Frames(12);
    EXPECT_FALSE(music->isPlaying());
    // The clip was never assigned, so the waiting start was cancelled and not merely stopped after
    // it had begun.
    EXPECT_EQ(music->clip, nullptr);
}

TEST_F(GameManagerTest, KeepsTheMusicWhenAskedNotToStopIt) {
    StartSession([](VRGameManager& m) { m.stopBackgroundMusicOnEnd = false; });
    // Waits until the music plays, since otherwise there would be nothing for the end of the
    // session to leave running.
    Frames(8);
    manager->OnPlayerDeath();
    EXPECT_TRUE(music->isPlaying());
}

// An empty name goes through the same delay as a real one: nothing in the first three frames, the
// warning in the fourth. After that the arena has to stay as it is.
TEST_F(GameManagerTest, MissingSceneNameWarnsAfterTheDelayAndStays) {
    StartSession([](VRGameManager& m) { m.gameOverSceneName.clear(); });
    manager->OnPlayerDeath();
    Frames(3);
    EXPECT_FALSE(world.log().Contains("No scene name specified"));
    Frames(1);
    EXPECT_TRUE(
        world.log().Contains(LogType::Warning, "[GAME MANAGER] No scene name specified. Staying here."));
    EXPECT_FALSE(world.scenes().HasRequests());
    Frames(1);
    EXPECT_EQ(world.Find("GameManager"), &manager->gameObject());
}

TEST_F(GameManagerTest, EndOfSessionStopsEverySpawner) {
    VRBossSpawner* boss = nullptr;
    VRPredatorSpawner* predators = nullptr;
    VRRandomObjectSpawner* scatter = nullptr;
    StartSession([&](VRGameManager&) {
        boss = &world.CreateGameObject("Boss").AddComponent<VRBossSpawner>();
        predators = &world.CreateGameObject("Predators").AddComponent<VRPredatorSpawner>();
        scatter = &world.CreateGameObject("Scatter").AddComponent<VRRandomObjectSpawner>();
        // The scatter spawner is still waiting out these 30 s when the session ends, yet counts as
        // spawning, so the end has to cancel the wait too.
        scatter->startDelay = 30.0f;
    });
    // Shows that both were running beforehand; without this the checks at the end would also pass
    // for spawners that never started.
    ASSERT_TRUE(predators->isSpawning());
    ASSERT_TRUE(scatter->isSpawning());
    manager->OnPlayerDeath();
    EXPECT_FALSE(boss->enabled());
    EXPECT_FALSE(predators->isSpawning());
    EXPECT_FALSE(scatter->isSpawning());
}

// The same click has to pause and resume, so the input must keep working while the time scale is
// 0. Both controllers can vibrate, so a silent left hand is the manager's choice and not a lack of
// hardware.
TEST_F(GameManagerTest, TheBridgesRightStickClickTogglesPauseAndPulsesTheRightHand) {
    using C = engine::InputDeviceCharacteristics;
    auto& xr = world.Service<engine::XRDevices>();
    auto right = xr.AddDevice({.name = "Right",
                               .characteristics = C::Right | C::Controller | C::HeldInHand,
                               .haptics = engine::HapticCapabilities{1, true}});
    xr.AddDevice({.name = "Left",
                  .characteristics = C::Left | C::Controller | C::HeldInHand,
                  .haptics = engine::HapticCapabilities{1, true}});
    StartSession(
        [&](VRGameManager&) { world.CreateGameObject("Bridge").AddComponent<Torvik::InputBridge>(); });
    auto click = [&] {
        right->SetFeatureValue(engine::CommonUsages::primary2DAxisClick, true);
        // The stick stays pressed for two frames and must still toggle only once. The two frames
        // after the release let the next click count as a new one.
        Frames(2);
        right->SetFeatureValue(engine::CommonUsages::primary2DAxisClick, false);
        Frames(2);
    };

    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "pausing" : "resuming");
        xr.ClearHapticImpulses();
        click();
        EXPECT_EQ(manager->isPaused(), paused);
        EXPECT_EQ(world.timeScale(), paused ? 0.0f : 1.0f);
        ASSERT_EQ(xr.HapticImpulses().size(), 1u);
        EXPECT_EQ(xr.HapticImpulses()[0].deviceId, right->id());
        EXPECT_FLOAT_EQ(xr.HapticImpulses()[0].amplitude, 0.5f);
        EXPECT_FLOAT_EQ(xr.HapticImpulses()[0].duration, 0.1f);
    }
}

}  // namespace
}  // namespace game
