/*
 * Drives a session from its first frame to the loading of the next scene. Update reads the pause
 * input, then either finishes a completed mission or counts the clock down. Completion, time-out
 * and player death all lead to EndGame, whose gameOver flag lets only the first of them through.
 * The score lives in PlayerPrefs rather than in a field, while the clock is held here and mirrored
 * to the wrist display.
 */
#include "session/VRGameManager.h"

#include <fmt/format.h>

#include <limits>

#include "combat/VRBossSpawner.h"
#include "combat/VREnemyAI.h"
#include "combat/VRKickManager.h"
#include "combat/VRPredatorSpawner.h"
#include "combat/VRRandomObjectSpawner.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/LegacyInput.h"
#include "hands/CharacterIKFollow.h"
#include "input/InputBridge.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"

namespace game {

engine::StaticValue<engine::Ref<VRGameManager>> VRGameManager::Instance;

namespace {
constexpr const char* kScoreKey = "CurrentSessionScore";

// Adds in long long so the sum cannot overflow before it is clamped: 2147483647 + 1 gives
// 2147483647 instead of undefined behaviour.
int SaturatingSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

void VRGameManager::Awake() {
    // A manager that wakes later replaces the earlier one here.
    Instance = engine::Ref<VRGameManager>(this);
}

void VRGameManager::Start() {
    // The score is read back from storage, so without this reset the last session's points would
    // carry over.
    engine::PlayerPrefs::SetInt(kScoreKey, 0);
    ApplyAvatarHeights();
    // Without a display the count is never started, and UpdateTimer does nothing either, so the
    // session has no time limit.
    if (VRWristDisplayManager* display = uiManager.get()) {
        timerCount = sessionDuration;
        WriteTimerTo(*display);
        display->UpdateScoreDisplay(0);
    }
    HidePauseCanvas();
    StartCoroutine(PlayMusicSequence());
}

void VRGameManager::Update() {
    // Read before the paused check, otherwise a paused game could never be resumed.
    CheckPauseInput();
    if (paused || gameOver) return;
    // Tested before the timer, so a mission completed in the same frame as the clock would run out
    // still counts as a victory. While paused, the completion waits for the resume.
    if (isMissionComplete) {
        EndGame(true, EndGameReason::LevelCompleted);
    } else {
        UpdateTimer();
    }
}

int VRGameManager::currentScore() const {
    return engine::PlayerPrefs::GetInt(kScoreKey, 0);
}

// Points may be negative; the total is clamped to the int range, not to zero. Points that arrive
// after the end are dropped, so the saved result stays final.
void VRGameManager::AddScore(int points) {
    if (gameOver) return;
    const int sum = SaturatingSum(currentScore(), points);
    engine::PlayerPrefs::SetInt(kScoreKey, sum);
    if (VRWristDisplayManager* display = uiManager.get()) display->UpdateScoreDisplay(sum);
}

// Ends the session at once instead of waiting for Update, so it also takes effect while paused.
void VRGameManager::OnPlayerDeath() {
    if (gameOver) return;
    engine::Debug::Log("[GAME MANAGER] Player HP 0 -> GAME OVER");
    EndGame(false, EndGameReason::PlayerDied);
}

// Only sets the flag that the next unpaused Update acts on; until then, passing false withdraws
// the completion.
void VRGameManager::SetMissionComplete(bool value) {
    if (gameOver) return;
    isMissionComplete = value;
}

void VRGameManager::ApplyAvatarHeights() {
    int centimetres = engine::PlayerPrefs::GetInt("PlayerHeight", defaultPlayerHeightCm);
    if (centimetres < minPlayerHeightCm || centimetres > maxPlayerHeightCm) {
        engine::Debug::LogWarning(
            fmt::format("[HEIGHT SETUP] Stored PlayerHeight {0}cm is not a height; using {1}cm.", centimetres,
                        defaultPlayerHeightCm));
        centimetres = defaultPlayerHeightCm;
    }
    // Centimetres to metres: the default 165 becomes 1.65.
    const float metres = static_cast<float>(centimetres) / 100.0f;
    engine::Debug::Log(fmt::format("<color=cyan>[HEIGHT SETUP]</color> Loading Player Height: {0}cm ({1}m)",
                                   centimetres, engine::FormatFloat(metres)));
    if (Torvik::CharacterIKFollow* main = mainCharacterIK.get()) main->SetPlayerHeight(metres);
    if (Torvik::CharacterIKFollow* mirror = mirrorCharacterIK.get()) mirror->SetPlayerHeight(metres);
}

void VRGameManager::CheckPauseInput() {
    const auto& keys = engine::World::Current().Service<engine::LegacyInput>();
    const Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    if (keys.GetKeyDown(engine::KeyCode::P) || (bridge && bridge->RightThumbstickDown)) TogglePause();
}

void VRGameManager::UpdateTimer() {
    VRWristDisplayManager* display = uiManager.get();
    if (!timerRunning || !display) return;
    // Outside changes must be taken in before the count is written back, or the write would erase
    // them.
    TakeTimerFrom(*display);
    timerCount -= engine::Time::deltaTime();
    const bool timeOut = timerCount <= 0.0;
    // Stops at exactly zero, so neither the display nor the saved "TimeLeft" goes negative.
    if (timeOut) timerCount = 0.0;
    WriteTimerTo(*display);
    // Comes after the write because EndGame saves the time it finds on the display.
    if (timeOut) OnTimeOut();
}

// Seconds that others added to the display's timer since it was last written (a crystal's bonus)
// join the count; a display not counted before brings its own value.
void VRGameManager::TakeTimerFrom(VRWristDisplayManager& display) {
    if (timerDisplay.get() != &display) {
        // Example: a display swapped in with 90 seconds on it continues from 90, whatever the old
        // count was.
        timerCount = display.gameTimer;
    } else if (display.gameTimer != timerWritten) {
        // Only the difference is added, which keeps the double's finer fraction. Example: 120 was
        // written and the display now shows 130, so the count grows by 10.
        timerCount += static_cast<double>(display.gameTimer) - static_cast<double>(timerWritten);
    }
}

void VRGameManager::WriteTimerTo(VRWristDisplayManager& display) {
    display.gameTimer = static_cast<float>(timerCount);
    // Keeps the rounded float, not the double. Comparing the display with the double would mistake
    // the rounding for a change made by others.
    timerWritten = display.gameTimer;
    timerDisplay = engine::Ref<VRWristDisplayManager>(&display);
}

// Running out of time loses a story mission but wins the other modes, where lasting until the end
// is the goal; those report the same reason as a completed mission.
void VRGameManager::OnTimeOut() {
    if (isStoryMode) {
        engine::Debug::Log("[GAME MANAGER] Time Out (Story Mode) -> GAME OVER");
        EndGame(false, EndGameReason::TimeOutLoss);
    } else {
        engine::Debug::Log("[GAME MANAGER] Time Out (Challenge/Survival) -> VICTORY");
        EndGame(true, EndGameReason::LevelCompleted);
    }
}

// Ignored once the session has ended, so the time scale of 1 set by EndGame stays in place.
void VRGameManager::TogglePause() {
    if (gameOver) return;
    paused = !paused;
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    if (pauseCanvas) {
        if (paused) {
            ShowPauseCanvas();
        } else {
            HidePauseCanvas();
        }
    }
    PlayOneShot(paused ? pauseClip : resumeClip);
    if (engine::AudioSource* music = musicSource.get()) {
        if (paused) {
            music->Pause();
        } else {
            music->UnPause();
        }
    }
    PulseRightController();
}

void VRGameManager::ShowPauseCanvas() {
    engine::GameObject* canvas = pauseCanvas.get();
    engine::Transform* head = headsetCamera.get();
    // Without a canvas or head the menu is not shown, but the pause itself still holds.
    if (!canvas || !head) return;
    if (engine::GameObject* settings = pauseCanvasBtSettings.get()) {
        const VRKickManager* kicks = kickManager.get();
        // The tracker settings are offered only when a kick manager exists and reports tracking as
        // available.
        settings->SetActive(kicks && kicks->IsTrackingAvailable);
    }
    canvas->SetActive(true);
    engine::Transform& placed = canvas->transform();
    const engine::Vector3 headPosition = head->position();
    placed.SetPosition(headPosition + head->forward() * uiDistance);
    // Aims at the head's position but at the canvas's own height, so the canvas turns about the
    // vertical only and stays upright even when the player looks up or down.
    placed.LookAt(engine::Vector3(headPosition.x, placed.position().y, headPosition.z));
    // LookAt points the forward axis at the head; the half turn points it away, so the readable
    // side faces the player.
    placed.Rotate(engine::Vec3::up, 180.0f, engine::Space::Self);
}

void VRGameManager::HidePauseCanvas() {
    if (engine::GameObject* canvas = pauseCanvas.get()) canvas->SetActive(false);
}

// The single way out of a session. The flag is set first, so later calls to AddScore, TogglePause,
// SetMissionComplete or EndGame do nothing.
void VRGameManager::EndGame(bool victory, EndGameReason reason) {
    if (gameOver) return;
    gameOver = true;
    timerRunning = false;
    // Death can arrive during a pause; a time scale left at 0 could not be undone, as TogglePause
    // no longer responds.
    engine::Time::SetTimeScale(1.0f);
    HidePauseCanvas();
    SaveSessionResults(victory);
    StopSpawnersAndEnemies(reason);
    if (engine::AudioSource* music = musicSource.get(); music && stopBackgroundMusicOnEnd) music->Stop();
    PlayOneShot(victory ? audioVictory : audioGameOver);
    StartCoroutine(LoadSceneAfterDelay(victory ? victorySceneName : gameOverSceneName));
}

void VRGameManager::StopSpawnersAndEnemies(EndGameReason reason) {
    engine::World& world = engine::World::Current();
    for (VRPredatorSpawner* spawner : world.FindObjectsOfType<VRPredatorSpawner>())
        spawner->StopSpawning();
    for (VRBossSpawner* spawner : world.FindObjectsOfType<VRBossSpawner>())
        spawner->SetEnabled(false);
    for (VRRandomObjectSpawner* spawner : world.FindObjectsOfType<VRRandomObjectSpawner>())
        spawner->StopSpawning();
    for (VREnemyAI* enemy : world.FindObjectsOfType<VREnemyAI>())
        enemy->TriggerEndGameBehavior(reason);
}

// Stores the outcome under fixed keys. A missing health component or display is recorded as 0, and
// the time comes from the display rather than from the count.
void VRGameManager::SaveSessionResults(bool victory) {
    using engine::PlayerPrefs;
    const VRPlayerHealth* health = playerHealth.get();
    const VRWristDisplayManager* display = uiManager.get();
    PlayerPrefs::SetString("LastLevel", lastLevel);
    PlayerPrefs::SetString("AuxData", auxData);
    PlayerPrefs::SetFloat("LifeLeft", health ? health->currentHealth : 0.0f);
    PlayerPrefs::SetFloat("TimeLeft", display ? display->gameTimer : 0.0f);
    PlayerPrefs::SetInt("Survived", victory ? 1 : 0);
    const int score = PlayerPrefs::GetInt(kScoreKey, 0);
    PlayerPrefs::SetInt("LastSessionScore", score);
    // The record only rises: with 500 stored, a score of 450 leaves it alone, and a negative score
    // never replaces the initial 0.
    if (PlayerPrefs::GetInt("HighScore", 0) < score) PlayerPrefs::SetInt("HighScore", score);
    const std::string summary =
        fmt::format("Level: {0} | Victory: {1} | Score: {2}", lastLevel, engine::FormatBool(victory), score);
    if (PlayerPrefs::Save()) {
        engine::Debug::Log("<color=magenta>[DATA SAVED]</color> " + summary);
    } else {
        engine::Debug::LogError("[GAME MANAGER] Session results could not be saved. " + summary);
    }
}

void VRGameManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = sfxSource.get();
    if (source && clip) source->PlayOneShot(clip);
}

void VRGameManager::PulseRightController() const {
    if (Torvik::InputBridge* bridge = Torvik::InputBridge::Existing())
        bridge->VibrateController(0.1f, 0.5f, 0.1f, Torvik::ControllerHand::Right);
}

engine::Routine VRGameManager::PlayMusicSequence() {
    PlayOneShot(audioStart);
    co_await engine::WaitForSeconds(backgroundMusicDelay);
    // Looked up after the wait because the source may be gone by then. The gameOver test keeps
    // music from starting when the session ended during the delay.
    engine::AudioSource* music = musicSource.get();
    if (!audioBackgroundMusic || !music || gameOver) co_return;
    music->clip = audioBackgroundMusic;
    music->loop = true;
    music->Play();
}

// Takes the name by value, so the coroutine owns its copy across the wait and later changes to the
// scene name fields have no effect on it.
engine::Routine VRGameManager::LoadSceneAfterDelay(std::string sceneName) {
    co_await engine::WaitForSeconds(endSceneLoadDelay);
    if (sceneName.empty()) {
        engine::Debug::LogWarning("[GAME MANAGER] No scene name specified. Staying here.");
        co_return;
    }
    engine::SceneManager::LoadScene(sceneName);
}

// timerDisplay is not remapped: if uiManager now refers to another display, TakeTimerFrom notices
// the mismatch and adopts that display's own time.
void VRGameManager::OnCopied(engine::CopyMap& map) {
    map.Remap(mainCharacterIK);
    map.Remap(mirrorCharacterIK);
    map.Remap(kickManager);
    map.Remap(musicSource);
    map.Remap(sfxSource);
    map.Remap(uiManager);
    map.Remap(playerHealth);
    map.Remap(headsetCamera);
    map.Remap(pauseCanvas);
    map.Remap(pauseCanvasBtSettings);
}

}  // namespace game
