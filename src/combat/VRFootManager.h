#pragma once
#include <vector>

#include "combat/HazardDamage.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// Makes the floor dangerous: while the foot stands in a hazard zone the player loses health once
// per second; a zone tagged "Wrong" kills at once.
class VRFootManager : public engine::Behaviour {
public:
    std::vector<HazardDamage> hazards;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

    bool IsDamaging() const { return damageRoutine.IsRunning(); }
    const HazardDamage& CurrentHazard() const { return currentHazard; }
    engine::GameObject* ActiveEffect() const { return activeEffect.get(); }

private:
    engine::Routine DamageOverTime();
    const HazardDamage* FindHazard(const engine::Collider& zone) const;
    void EnterHazard(const HazardDamage& hazard);
    static void DamagePlayer(float amount);

    engine::Coroutine damageRoutine;
    HazardDamage currentHazard;
    engine::Ref<engine::GameObject> activeEffect;
};

}  // namespace game
