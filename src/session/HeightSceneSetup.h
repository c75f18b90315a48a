#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class InputField;
class Text;
}  // namespace engine

namespace game {

// The height scene: greets the player in the chosen language, shows the localized labels, and
// checks, stores and saves the typed height (1 to 300 cm) before the demonstration scene loads.
// The localized lists are indexed by the language number; an empty list stands for a missing one.
class HeightSceneSetup : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> languageWelcomeClips;
    engine::Ref<engine::AudioSource> audioSource;
    float audioDelay = 2.0f;  // seconds of game time before the welcome
    std::vector<std::string> languageButtonLabels;
    std::vector<std::string> languageTooltips;
    std::vector<std::string> languageErrorMessages;
    engine::Ref<engine::InputField> heightInputField;
    engine::Ref<engine::Text> actionButtonText;
    engine::Ref<engine::Text> tooltipText;
    engine::Ref<engine::Text> errorText;
    std::string nextSceneName = "SceneDemo3";

    static constexpr int kMinHeightCm = 1, kMaxHeightCm = 300;

    // Bound to the confirm button.
    void ValidateAndLoadDemo();

    int languageId() const { return language; }
    const std::string& languageCode() const { return code; }

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void Localize();
    void ShowError();
    engine::Routine Welcome();

    int language = 0;
    std::string code;
};

}  // namespace game
