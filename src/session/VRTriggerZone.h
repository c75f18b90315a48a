#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VRBossSpawner;
class VRRandomObjectSpawner;

// A volume that, when the player walks in, switches on objects and starts spawners.
class VRTriggerZone : public engine::Behaviour {
public:
    bool triggerOnce = true;
    std::vector<engine::Ref<engine::GameObject>> objectsToActivate;
    std::vector<engine::Ref<VRBossSpawner>> bossSpawners;
    std::vector<engine::Ref<VRRandomObjectSpawner>> randomObjectSpawners;

    bool hasTriggered() const { return triggered; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void Trigger();

    bool triggered = false;
};

}  // namespace game
