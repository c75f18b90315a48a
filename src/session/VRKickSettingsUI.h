#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class VRKickManager;

// The tracker settings panel: a toggle and four sliders that edit the kick manager's leg settings
// and store them. It sits on the panel it shows, so showing the panel fills the controls from the
// kick manager's current values.
class VRKickSettingsUI : public engine::Behaviour {
public:
    engine::Ref<VRKickManager> kickManager;
    engine::Ref<engine::Toggle> naturalKicksToggle;
    engine::Ref<engine::Slider> extensionSlider;
    engine::Ref<engine::Slider> lateralSlider;
    engine::Ref<engine::Slider> heightThresholdSlider;
    engine::Ref<engine::Slider> rotationDeadzoneSlider;
    engine::Ref<engine::Text> extensionText;
    engine::Ref<engine::Text> lateralText;
    engine::Ref<engine::Text> heightText;
    engine::Ref<engine::Text> rotationText;
    engine::Ref<engine::GameObject> panelSettings;

    // The factory settings the reset restores (the kick manager's own defaults).
    static constexpr bool kDefaultNaturalKicks = false;
    static constexpr float kDefaultExtension = 3.0f;
    static constexpr float kDefaultLateral = 0.2f;
    static constexpr float kDefaultHeightThreshold = 0.45f;
    static constexpr float kDefaultRotationDeadzone = 20.0f;

    void OpenSettings();
    void CloseSettings();
    // Each label shows its slider's value: extension with one decimal, lateral and height with two,
    // rotation with none and "°".
    void UpdateLabels();
    // Hands the panel's values to the kick manager, which stores them, and closes the panel; a
    // control that is not set passes the manager's current value. Nothing without a kick manager.
    void SaveAndApply();
    // Deletes the stored settings, then saves the factory values through SaveAndApply.
    void ResetToDefaults();

    void OnEnable() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void ShowKickManagerValues(const VRKickManager& kicks);
    void SetPanelActive(bool active);
};

}  // namespace game
