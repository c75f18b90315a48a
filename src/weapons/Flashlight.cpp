/*
 * Maps the trigger pull to a light and a sliding switch, then forwards each event to
 * GrabbableEvents. Start must record the switch position before the first pull, since both
 * handlers place the switch from it.
 */
#include "weapons/Flashlight.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"

namespace Torvik {

namespace {
constexpr float kLightsAbove = 0.2f;
}

void Flashlight::OnCopied(engine::CopyMap& map) {
    map.Remap(SpotLight);
    map.Remap(LightSwitch);
}

void Flashlight::Start() {
    if (engine::Transform* button = LightSwitch.get()) switchRestPosition = button->localPosition();
}

void Flashlight::OnTrigger(float triggerValue) {
    if (engine::Light* light = SpotLight.get()) light->SetEnabled(triggerValue > kLightsAbove);
    // Only x follows the pull: a rest x of 0.02 gives 0.01 at half pull and 0.02 at full.
    if (engine::Transform* button = LightSwitch.get())
        button->SetLocalPosition(
            engine::Vector3(switchRestPosition.x * triggerValue, switchRestPosition.y, switchRestPosition.z));
    GrabbableEvents::OnTrigger(triggerValue);
}

void Flashlight::OnTriggerUp() {
    if (engine::Light* light = SpotLight.get()) light->SetEnabled(false);
    if (engine::Transform* button = LightSwitch.get()) button->SetLocalPosition(switchRestPosition);
    GrabbableEvents::OnTriggerUp();
}

}  // namespace Torvik
