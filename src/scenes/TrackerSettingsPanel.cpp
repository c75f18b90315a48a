/*
 * Assembles the kick settings panel under the pause canvas and wires it to one VRKickSettingsUI
 * component. That component sits on the panel itself and holds references to the toggle, sliders
 * and value texts as they are made. Listeners go on after those references are filled, and the
 * panel is switched off as the last step before the component is returned.
 */
#include "scenes/TrackerSettingsPanel.h"

#include <string>

#include "combat/VRKickManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/UISetup.h"
#include "session/VRKickSettingsUI.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector2;
using engine::World;

const Vector2 kPanelSize(1.0f, 0.9f);
const Vector2 kPanelBeside(1.15f, 0.0f);  // to the right of the pause menu
const Vector2 kSliderSize(0.55f, 0.07f);
const Vector2 kLabelSize(0.2f, 0.07f);
const Vector2 kButtonSize(0.25f, 0.1f);

struct SliderRow {
    const char* name;
    const char* caption;
    float min, max;
};

// Makes one row at height y: caption, slider and an empty value text. The text is handed back
// through label and the slider as the result. The row's name prefixes the object names, so
// "Extension" gives "ExtensionCaption", "ExtensionSlider" and "ExtensionText".
engine::Slider& AddSettingRow(World& world, GameObject& panel, const SliderRow& row, float y,
                              engine::Ref<engine::Text>& label) {
    AddUILabel(world, panel, std::string(row.name) + "Caption", row.caption, kLabelSize, Vector2(-0.38f, y));
    auto& slider =
        AddUISlider(world, panel, std::string(row.name) + "Slider", kSliderSize, Vector2(0.02f, y));
    slider.SetMinValue(row.min);
    slider.SetMaxValue(row.max);
    label = &AddUILabel(world, panel, std::string(row.name) + "Text", "", kLabelSize, Vector2(0.4f, y));
    return slider;
}
}  // namespace

VRKickSettingsUI& BuildTrackerSettingsPanel(World& world, GameObject& pauseCanvas, VRKickManager& kicks) {
    GameObject& panel = AddUIElement(world, pauseCanvas, "TrackerSettingsPanel", kPanelSize, kPanelBeside);
    auto& ui = panel.AddComponent<VRKickSettingsUI>();
    ui.kickManager = &kicks;
    ui.panelSettings = &panel;
    AddUILabel(world, panel, "Title", "TRACKER SETTINGS", Vector2(0.9f, 0.08f), Vector2(0.0f, 0.38f));
    ui.naturalKicksToggle = &AddUIToggle(world, panel, "NaturalKicksToggle", "NATURAL KICKS",
                                         Vector2(0.5f, 0.08f), Vector2(0.0f, 0.26f));
    // The four rows step down by 0.1, from 0.14 to -0.16. Their parts are 0.07 high, which leaves
    // 0.03 between rows.
    ui.extensionSlider =
        &AddSettingRow(world, panel, {"Extension", "EXTENSION", 0.0f, 10.0f}, 0.14f, ui.extensionText);
    ui.lateralSlider =
        &AddSettingRow(world, panel, {"Lateral", "LATERAL", 0.0f, 1.0f}, 0.04f, ui.lateralText);
    ui.heightThresholdSlider =
        &AddSettingRow(world, panel, {"Height", "HIGH KICK", 0.0f, 1.5f}, -0.06f, ui.heightText);
    ui.rotationDeadzoneSlider =
        &AddSettingRow(world, panel, {"Rotation", "DEAD ZONE", 0.0f, 90.0f}, -0.16f, ui.rotationText);
    // Runs after the four rows exist, so UpdateLabels can't be called through these listeners
    // while a later slider or text is still unset, even if setting a range raises a change. The
    // new value is ignored because UpdateLabels takes no argument.
    for (engine::Slider* slider : {ui.extensionSlider.get(), ui.lateralSlider.get(),
                                   ui.heightThresholdSlider.get(), ui.rotationDeadzoneSlider.get()})
        slider->onValueChanged.AddListener(ui, [](VRKickSettingsUI& u, float) { u.UpdateLabels(); });
    // The three buttons are 0.25 wide and 0.3 apart, so 0.05 stays free between neighbours.
    AddUIButton(world, panel, "SaveButton", "SAVE", kButtonSize, Vector2(-0.3f, -0.32f))
        .onClick.AddListener(ui, &VRKickSettingsUI::SaveAndApply);
    AddUIButton(world, panel, "ResetButton", "RESET", kButtonSize, Vector2(0.0f, -0.32f))
        .onClick.AddListener(ui, &VRKickSettingsUI::ResetToDefaults);
    AddUIButton(world, panel, "CloseButton", "CLOSE", kButtonSize, Vector2(0.3f, -0.32f))
        .onClick.AddListener(ui, &VRKickSettingsUI::CloseSettings);
    panel.SetActive(false);
    return ui;
}

}  // namespace game
