#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

// A plain target with a health bar that projectiles wear down until it dies.
class SimpleEnemy : public engine::Behaviour {
public:
    float health = 100.0f;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::GameObject> deathEffect;

    void TakeDamage(float amount);
    bool isDead() const { return dead; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr float kProjectileDamage = 25.0f;
    static constexpr float kBarFullHealth = 100.0f;

    void HitBy(const engine::GameObject& other);
    void Die();

    bool dead = false;
};

}  // namespace game
