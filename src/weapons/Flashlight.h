#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"

namespace engine {
class Light;
class Transform;
}  // namespace engine

namespace Torvik {

// A torch: the light is on while the trigger is pulled past 0.2 and the switch moves with the pull.
class Flashlight : public GrabbableEvents {
public:
    engine::Ref<engine::Light> SpotLight;
    engine::Ref<engine::Transform> LightSwitch;

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;
    void OnTrigger(float triggerValue) override;
    void OnTriggerUp() override;

private:
    engine::Vector3 switchRestPosition{0.0f};
};

}  // namespace Torvik
