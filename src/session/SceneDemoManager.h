#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The demonstration scene's narrated tutorial: a playlist of voice clips in the chosen language,
// stepped through with next and back, and the ways out (the fight scene or quitting). The audio
// source on the same object speaks. An empty playlist stands for a missing one.
class SceneDemoManager : public engine::Behaviour {
public:
    static engine::StaticValue<engine::Ref<SceneDemoManager>> Instance;

    using Playlist = std::vector<std::shared_ptr<engine::AudioClip>>;
    Playlist audioClipsIT;
    Playlist audioClipsEN;
    Playlist audioClipsNO;
    Playlist audioClipsES;
    Playlist audioClipsFR;
    Playlist audioClipsDE;
    std::string fightSceneName = "SceneCombatArena";

    static constexpr int kDefaultHeightCm = 165;

    void GoNext();
    void GoBack();
    void LoadFightScene();
    void ExitApplication();

    int languageId() const { return language; }
    const std::string& languageCode() const { return code; }
    int playerHeight() const { return height; }
    int trackIndex() const { return track; }
    // The chosen playlist's length (0 without one).
    int playlistSize() const;

    void Awake() override;
    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void LoadPreferences();
    void ChoosePlaylist();
    void PlayCurrentTrack();
    // The playlist chosen at start, or null before.
    const Playlist* playlist() const;

    int language = 0;
    std::string code;
    int height = 0;
    int playlistLanguage = -1;  // the language whose playlist plays; -1 before start
    int track = 0;
    engine::Ref<engine::AudioSource> voiceSource;
};

}  // namespace game
