#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class VREnemyAI;

// Turns hits by tagged spell projectiles into damage on the enemy.
class EnemyHealthHandler : public engine::Behaviour {
public:
    std::string enemyName = "Predator";

    // Damage for a projectile tag, 0 for any other tag.
    static float DamageForTag(const std::string& tag);

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void HitBy(const std::string& tag);

    engine::Ref<VREnemyAI> enemyAI;
};

}  // namespace game
