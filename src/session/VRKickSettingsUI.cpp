/*
 * Moves the leg settings between the kick manager and the panel's controls. Enabling the component
 * copies the manager's values into the controls and refreshes the labels; SaveAndApply reads the
 * controls back and hands them over. The controls hold the edited values in between, so nothing
 * reaches the manager until the player saves or resets. Each control is optional.
 */
#include "session/VRKickSettingsUI.h"

#include <string>

#include "combat/VRKickManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {
namespace {
constexpr const char* kKickKeys[] = {"Kick_NaturalMode", "Kick_Extension", "Kick_Lateral",
                                     "Kick_HeightThreshold", "Kick_RotationDeadzone"};

void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.get()) s->SetValue(value);
}

// The fallback stands in for a slider that is not assigned, so saving leaves that setting as it
// is.
float ValueOr(const engine::Ref<engine::Slider>& slider, float fallback) {
    const engine::Slider* s = slider.get();
    return s ? s->value() : fallback;
}

// Needs both the label and its slider; if either is missing the label keeps its old text. Example:
// a value of 20 with 0 decimals and the unit "°" reads "20°".
void ShowValue(const engine::Ref<engine::Text>& label, const engine::Ref<engine::Slider>& slider,
               int decimals, const char* unit = "") {
    engine::Text* text = label.get();
    const engine::Slider* s = slider.get();
    if (text && s) text->text = engine::FormatFixed(s->value(), decimals) + unit;
}
}  // namespace

void VRKickSettingsUI::OnEnable() {
    // Without a kick manager the controls keep whatever they showed before.
    if (const VRKickManager* kicks = kickManager.get()) ShowKickManagerValues(*kicks);
}

void VRKickSettingsUI::ShowKickManagerValues(const VRKickManager& kicks) {
    if (engine::Toggle* toggle = naturalKicksToggle.get()) toggle->SetIsOn(kicks.useNaturalKicks);
    SetSlider(extensionSlider, kicks.extensionAggression);
    SetSlider(lateralSlider, kicks.lateralOpener);
    SetSlider(heightThresholdSlider, kicks.highKickThreshold);
    SetSlider(rotationDeadzoneSlider, kicks.rotationDeadzone);
    // Must follow the slider updates, since the labels are built from the slider values.
    UpdateLabels();
}

void VRKickSettingsUI::OpenSettings() {
    SetPanelActive(true);
}

void VRKickSettingsUI::CloseSettings() {
    SetPanelActive(false);
}

void VRKickSettingsUI::SetPanelActive(bool active) {
    if (engine::GameObject* panel = panelSettings.get()) panel->SetActive(active);
}

void VRKickSettingsUI::UpdateLabels() {
    ShowValue(extensionText, extensionSlider, 1);
    ShowValue(lateralText, lateralSlider, 2);
    ShowValue(heightText, heightThresholdSlider, 2);
    ShowValue(rotationText, rotationDeadzoneSlider, 0, "°");
}

void VRKickSettingsUI::SaveAndApply() {
    VRKickManager* kicks = kickManager.get();
    // Returns before CloseSettings, so without a kick manager the panel stays open.
    if (!kicks) return;
    const engine::Toggle* toggle = naturalKicksToggle.get();
    const bool saved = kicks->UpdateSettings(toggle ? toggle->isOn() : kicks->useNaturalKicks,
                                             ValueOr(extensionSlider, kicks->extensionAggression),
                                             ValueOr(lateralSlider, kicks->lateralOpener),
                                             ValueOr(heightThresholdSlider, kicks->highKickThreshold),
                                             ValueOr(rotationDeadzoneSlider, kicks->rotationDeadzone));
    // A false result means the new values are already in use but did not reach storage.
    if (saved)
        engine::Debug::Log("[UI] Tracker Settings Saved.");
    else
        engine::Debug::LogError("[UI] Tracker Settings applied but not saved: they stay pending.");
    CloseSettings();
}

void VRKickSettingsUI::ResetToDefaults() {
    // Clears the stored keys first; SaveAndApply below then passes on the factory values.
    for (const char* key : kKickKeys)
        engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::Save();
    // The controls must hold the defaults before SaveAndApply runs, because it takes its values
    // from them rather than from the constants.
    if (engine::Toggle* toggle = naturalKicksToggle.get()) toggle->SetIsOn(kDefaultNaturalKicks);
    SetSlider(extensionSlider, kDefaultExtension);
    SetSlider(lateralSlider, kDefaultLateral);
    SetSlider(heightThresholdSlider, kDefaultHeightThreshold);
    SetSlider(rotationDeadzoneSlider, kDefaultRotationDeadzone);
    // Also closes the panel, so a reset ends the editing just as a save does.
    SaveAndApply();
    UpdateLabels();
    engine::Debug::Log("[UI] Tracker Settings Reset to Factory Defaults.");
}

void VRKickSettingsUI::OnCopied(engine::CopyMap& map) {
    map.Remap(kickManager);
    map.Remap(naturalKicksToggle);
    map.Remap(extensionSlider);
    map.Remap(lateralSlider);
    map.Remap(heightThresholdSlider);
    map.Remap(rotationDeadzoneSlider);
    map.Remap(extensionText);
    map.Remap(lateralText);
    map.Remap(heightText);
    map.Remap(rotationText);
    map.Remap(panelSettings);
}

}  // namespace game
