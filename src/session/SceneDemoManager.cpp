/*
 * Plays a spoken playlist in the stored language, one clip at a time. Awake publishes the shared
 * instance and fetches the audio source; Start then reads the preferences, settles on a playlist
 * and plays the current clip. GoNext and GoBack move the same track index and hand over to the
 * same playing step. The order inside Start matters, because the playlist is chosen from the
 * language number that the preferences step fills in.
 */
#include "session/SceneDemoManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "session/StoredLanguage.h"

namespace game {

engine::StaticValue<engine::Ref<SceneDemoManager>> SceneDemoManager::Instance;

namespace {
// Must match the cases in playlist(): a number accepted by this bound but without a case there
// would give a null playlist and silence.
constexpr int kLanguageCount = 6;
constexpr int kEnglish = 1;
}  // namespace

void SceneDemoManager::Awake() {
    Instance = engine::Ref<SceneDemoManager>(this);
    voiceSource = GetComponent<engine::AudioSource>();
}

void SceneDemoManager::Start() {
    LoadPreferences();
    ChoosePlaylist();
    PlayCurrentTrack();
    engine::Debug::Log(fmt::format(
        "<color=cyan>[DEMO MANAGER]</color> Started. Lang: {} (ID: {}), Height: {}, Playlist Size: {}", code,
        language, height, playlistSize()));
}

void SceneDemoManager::LoadPreferences() {
    using engine::PlayerPrefs;
    const StoredLanguage stored =
        StoredLanguage::LoadOrStoreDefault("[DEMO MANAGER] Language prefs missing. Defaults set (en/1).");
    language = stored.id;
    code = stored.code;
    if (PlayerPrefs::HasKey("PlayerHeight")) {
        height = PlayerPrefs::GetInt("PlayerHeight");
        return;
    }
    // The default is written back as well as used, so the next read of "PlayerHeight" finds 165
    // instead of a missing key.
    height = kDefaultHeightCm;
    PlayerPrefs::SetInt("PlayerHeight", height);
    PlayerPrefs::Save();
    engine::Debug::LogWarning("[DEMO MANAGER] Height prefs missing. Defaults set (165).");
}

// Only the playlist falls back. With a stored number of 7, languageId() still returns 7 while the
// English clips play.
void SceneDemoManager::ChoosePlaylist() {
    if (language >= 0 && language < kLanguageCount) {
        playlistLanguage = language;
        return;
    }
    playlistLanguage = kEnglish;
    engine::Debug::LogError(fmt::format("[DEMO MANAGER] Invalid Language ID ({}). Fallback to EN.", language));
}

const SceneDemoManager::Playlist* SceneDemoManager::playlist() const {
    switch (playlistLanguage) {
        case 0:
            return &audioClipsIT;
        case 1:
            return &audioClipsEN;
        case 2:
            return &audioClipsNO;
        case 3:
            return &audioClipsES;
        case 4:
            return &audioClipsFR;
        case 5:
            return &audioClipsDE;
        default:
            return nullptr;
    }
}

int SceneDemoManager::playlistSize() const {
    const Playlist* clips = playlist();
    return clips ? static_cast<int>(clips->size()) : 0;
}

void SceneDemoManager::PlayCurrentTrack() {
    const Playlist* clips = playlist();
    // The empty list has to leave here, since the clamp below would otherwise get an upper bound
    // of -1, under its lower bound of 0.
    if (!clips || clips->empty()) return;
    track = std::clamp(track, 0, playlistSize() - 1);
    const auto& clip = (*clips)[static_cast<size_t>(track)];
    engine::AudioSource* voice = voiceSource.get();
    if (!clip || !voice) return;
    // Silences the previous clip first, so that two narrations do not overlap when the player
    // steps quickly.
    voice->Stop();
    voice->PlayOneShot(clip);
    engine::Debug::Log(fmt::format("<color=green>[AUDIO]</color> Playing track index: {}", track));
}

void SceneDemoManager::GoNext() {
    if (!playlist()) return;
    // With three clips the last index is 2, so the step from 2 is refused. An empty playlist gives
    // a bound of -1, which makes track 0 count as the last one.
    if (track >= playlistSize() - 1) {
        engine::Debug::Log("[AUDIO] Already at the last track.");
        return;
    }
    ++track;
    PlayCurrentTrack();
}

void SceneDemoManager::GoBack() {
    if (!playlist()) return;
    if (track <= 0) {
        engine::Debug::Log("[AUDIO] Already at the first track.");
        return;
    }
    --track;
    PlayCurrentTrack();
}

void SceneDemoManager::LoadFightScene() {
    if (fightSceneName.empty()) {
        engine::Debug::LogError("[SCENE] Fight Scene Name is empty!");
        return;
    }
    engine::Debug::Log("<color=red>[SCENE]</color> Loading Fight Scene: " + fightSceneName);
    engine::SceneManager::LoadScene(fightSceneName);
}

void SceneDemoManager::ExitApplication() {
    engine::Debug::Log("<color=red>[EXIT]</color> Quitting Application...");
    engine::Application::Quit();
}

void SceneDemoManager::OnCopied(engine::CopyMap& map) {
    map.Remap(voiceSource);
}

}  // namespace game
