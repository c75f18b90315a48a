#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// A trigger volume of the player's body: an enemy attack entering it hurts the player with this
// part's multiplier and plays the hit feedback.
class VRBodyPart : public engine::Behaviour {
public:
    float damageMultiplier = 1.0f;
    bool isParryZone = false;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> impactSound;
    engine::Ref<engine::GameObject> hitEffectPrefab;
    float effectDestroyTime = 2.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void PlayImpactSound();
    void SpawnHitEffect();
};

}  // namespace game
