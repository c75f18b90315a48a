#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

// Makes an enemy's attacks hurt: each time its animator is given one of the attack triggers, the
// attack volume (a trigger tagged "EnemyAttack") is switched on for a moment, so the player's body
// parts it overlaps take the hit.
class EnemyAttackWindow : public engine::Behaviour {
public:
    std::vector<std::string> attackTriggers{"Attack"};
    engine::Ref<engine::Collider> attackVolume;
    float openSeconds = 0.2f;

    void Awake() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    bool isOpen() const { return open; }
    int attacksSeen() const { return attacks; }

private:
    bool IsAttackTrigger(const std::string& name) const;
    engine::Routine OpenWindow();
    void SetVolumeEnabled(bool enabled);

    engine::Ref<engine::Animator> animator;
    size_t triggersSeen = 0;
    engine::Coroutine window;
    bool open = false;
    int attacks = 0;
};

}  // namespace game
