/*
 * Builds the sandbox's summary: the click counts come from the tally component found in the world,
 * the rest from the menu's own components, looked up by path.
 */
#include "scenes/UISandboxTally.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scenes/SceneParts.h"
#include "scenes/UISandboxScene.h"

namespace game {

std::optional<UISandboxSummary> UISandboxTally::Read(engine::World& world) {
    auto* tally = world.FindObjectOfType<UISandboxTally>();
    if (!tally) return std::nullopt;
    UISandboxSummary summary;
    summary.clicks = tally->clicks;
    summary.cubeClicks = tally->cubeClicks;
    // A part that isn't found leaves its value at the struct's default: 0, off or an empty text.
    if (auto* slider = FindPart<engine::Slider>(world, kSandboxSliderPath)) summary.slider = slider->value();
    if (auto* toggle = FindPart<engine::Toggle>(world, kSandboxTogglePath)) summary.toggle = toggle->isOn();
    if (auto* field = FindPart<engine::InputField>(world, kSandboxFieldPath))
        summary.fieldText = field->text();
    return summary;
}

}  // namespace game
