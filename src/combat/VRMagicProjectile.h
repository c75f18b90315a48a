#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

// A thrown spell: its first impact on anything but the player damages a `VREnemyAI` it meets
// (raised by the combo multiplier), scores, shows its effect and sound, and ends the projectile.
class VRMagicProjectile : public engine::Behaviour {
public:
    float baseDamage = 40.0f;
    int scoreOnHit = 25;
    bool useComboMultiplier = true;
    engine::Ref<engine::GameObject> impactPrefab;
    std::shared_ptr<engine::AudioClip> impactSound;
    float autoDestroyTime = 5.0f;

    bool hasHit() const { return hit; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr float kImpactEffectLifetime = 2.5f;

    void Impact(engine::GameObject& other, const engine::Vector3& point, const engine::Vector3& normal);
    void DamageEnemy(engine::GameObject& other);

    bool hit = false;
};

}  // namespace game
