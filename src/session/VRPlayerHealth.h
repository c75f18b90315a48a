/*
 * Health state and the calls that change it, shared between direct damage or healing and the timed
 * sequences.
 */
#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class VRWristDisplayManager;

// The player's hit points: damage with a short invulnerability after each hit, healing, and timed
// special invulnerability with an aura.
class VRPlayerHealth : public engine::Behaviour {
public:
    static engine::StaticValue<engine::Ref<VRPlayerHealth>> Instance;

    float maxHealth = 100.0f;
    // Set to maxHealth in Start; zero means dead.
    float currentHealth = 100.0f;
    // While true, TakeDamage drops a hit completely instead of reducing it.
    bool isInvulnerable = false;
    // Seconds of protection after a hit the player survives.
    float invulnerabilityDuration = 0.5f;
    engine::Ref<engine::GameObject> invincibilityAura;
    std::shared_ptr<engine::AudioClip> auraActivationSound;
    engine::Ref<engine::AudioSource> auraLoopSource;
    // Optional; receives a copy of the health after each change made by TakeDamage or Heal.
    engine::Ref<VRWristDisplayManager> uiManager;

    void TakeDamage(float amount, float multiplier);
    void Heal(float amount);
    void StartSpecialInvulnerability(float duration);

    void Awake() override;
    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void ShowHealth();
    void SetAuraActive(bool active);
    engine::Routine HitInvulnerabilitySequence();
    engine::Routine SpecialInvulnerabilitySequence(float duration);

    // Kept so that a new special invulnerability can stop the one still running.
    engine::Coroutine specialSequence;
};

}  // namespace game
