#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "session/EndGameReason.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {
class CharacterIKFollow;
}

namespace game {

class VRKickManager;
class VRPlayerHealth;
class VRWristDisplayManager;

// Runs one timed combat session: start, pause, time-out, victory or defeat exactly once, the stored
// results and the next scene.
class VRGameManager : public engine::Behaviour {
public:
    static engine::StaticValue<engine::Ref<VRGameManager>> Instance;

    engine::Ref<Torvik::CharacterIKFollow> mainCharacterIK;
    engine::Ref<Torvik::CharacterIKFollow> mirrorCharacterIK;
    bool isStoryMode = true;
    float sessionDuration = 300.0f;
    bool isMissionComplete = false;
    std::string lastLevel;
    std::string auxData;
    std::string victorySceneName;
    std::string gameOverSceneName;
    float endSceneLoadDelay = 10.0f;
    engine::Ref<VRKickManager> kickManager;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> sfxSource;
    std::shared_ptr<engine::AudioClip> audioStart;
    std::shared_ptr<engine::AudioClip> audioBackgroundMusic;
    std::shared_ptr<engine::AudioClip> audioVictory;
    std::shared_ptr<engine::AudioClip> audioGameOver;
    std::shared_ptr<engine::AudioClip> pauseClip;
    std::shared_ptr<engine::AudioClip> resumeClip;
    float backgroundMusicDelay = 2.0f;
    bool stopBackgroundMusicOnEnd = true;
    engine::Ref<VRWristDisplayManager> uiManager;
    engine::Ref<VRPlayerHealth> playerHealth;
    engine::Ref<engine::Transform> headsetCamera;
    engine::Ref<engine::GameObject> pauseCanvas;
    engine::Ref<engine::GameObject> pauseCanvasBtSettings;
    float uiDistance = 2.0f;

    // The stored "CurrentSessionScore".
    int currentScore() const;
    void AddScore(int points);
    void OnPlayerDeath();
    void TogglePause();
    void SetMissionComplete(bool value);
    bool GetMissionComplete() const { return isMissionComplete; }
    // Reads the stored "PlayerHeight" (centimetres) and gives both avatars its metres; a height outside
    // the range the height set-up accepts falls back to the default with a warning.
    void ApplyAvatarHeights();
    // The session's time left in seconds, counted in double so that a long session at a high frame
    // rate still counts down every frame; the wrist display's `gameTimer` shows it.
    double timeLeft() const { return timerCount; }

    // The stored heights the session uses, as the height set-up accepts them (centimetres).
    static constexpr int minPlayerHeightCm = 1, maxPlayerHeightCm = 300;

    bool IsGameOver() const { return gameOver; }
    bool isTimerRunning() const { return timerRunning; }
    bool isPaused() const { return paused; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr int defaultPlayerHeightCm = 165;

    void CheckPauseInput();
    void UpdateTimer();
    void TakeTimerFrom(VRWristDisplayManager& display);
    void WriteTimerTo(VRWristDisplayManager& display);
    void OnTimeOut();
    void EndGame(bool victory, EndGameReason reason);
    void SaveSessionResults(bool victory);
    void ShowPauseCanvas();
    void HidePauseCanvas();
    void StopSpawnersAndEnemies(EndGameReason reason);
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
    void PulseRightController() const;
    engine::Routine PlayMusicSequence();
    engine::Routine LoadSceneAfterDelay(std::string sceneName);

    bool gameOver = false;
    bool timerRunning = true;
    bool paused = false;
    // The display whose `gameTimer` the count was last written to, and the value written.
    engine::Ref<VRWristDisplayManager> timerDisplay;
    float timerWritten = 0.0f;
    double timerCount = 0.0;
};

}  // namespace game
