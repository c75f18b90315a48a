#include "scenes/UISandboxTally.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scenes/UISandboxScene.h"

namespace game {
namespace {
template <class T>
T* Part(engine::World& world, const char* path) {
    engine::GameObject* object = world.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

std::optional<UISandboxSummary> UISandboxTally::Read(engine::World& world) {
    auto* tally = world.FindObjectOfType<UISandboxTally>();
    if (!tally) return std::nullopt;
    UISandboxSummary summary;
    summary.clicks = tally->clicks;
    summary.cubeClicks = tally->cubeClicks;
    if (auto* slider = Part<engine::Slider>(world, kSandboxSliderPath)) summary.slider = slider->value();
    if (auto* toggle = Part<engine::Toggle>(world, kSandboxTogglePath)) summary.toggle = toggle->isOn();
    if (auto* field = Part<engine::InputField>(world, kSandboxFieldPath)) summary.fieldText = field->text();
    return summary;
}

}  // namespace game
