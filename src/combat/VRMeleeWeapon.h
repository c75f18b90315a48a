#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace Torvik {
class Grabbable;
}

namespace game {

// On a grabbable weapon: hard collisions with enemies become hits, at most one per cooldown.
// Melee hits do not count for combos.
class VRMeleeWeapon : public engine::Behaviour {
public:
    float baseDamage = 20.0f;
    float damageMultiplier = 1.0f;
    int scorePerHit = 15;
    float minImpactVelocity = 2.0f;  // m/s
    float hitCooldown = 0.5f;        // seconds
    std::shared_ptr<engine::AudioClip> hitSound;
    engine::Ref<engine::GameObject> hitEffectPrefab;
    float hapticStrength = 0.8f;

    float lastHitTime() const { return lastHit; }

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr float kEffectLifetime = 2.0f;

    void Hit(engine::GameObject& enemy, const engine::Collision& collision);
    void Pulse() const;

    engine::Ref<Torvik::Grabbable> grabbable;
    float lastHit = 0.0f;  // game time
};

}  // namespace game
