#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// One spell slot, set in the scene.
struct AttackSettings {
    std::string attackName;  // also the tag of the spawned projectile
    engine::Ref<engine::GameObject> projectilePrefab;
    engine::Ref<engine::GameObject> fizzleEffectPrefab;
    float manaCost = 0.0f;
    float launchSpeed = 0.0f;
    bool isUnlocked = false;
    std::shared_ptr<engine::AudioClip> lockedSound;
};

// The player's spells and the mana they cost. Mana regenerates slowly up to its maximum.
class VRSpecialAttackManager : public engine::Behaviour {
public:
    float maxMana = 100.0f;
    float currentMana = 100.0f;  // may exceed maxMana (crystals add without a cap)
    float manaRegenRate = 1.5f;  // per second
    float chargeDuration = 2.0f;
    float maxFlightDistance = 100.0f;
    std::vector<AttackSettings> attackSlots;
    float upThreshold = 0.45f;
    float sideThreshold = 0.45f;
    float spawnForwardOffset = 0.4f;
    engine::Ref<engine::Transform> headset;
    engine::Ref<engine::Transform> leftControllerAnchor;
    engine::Ref<engine::Transform> rightControllerAnchor;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void RegenerateMana(float deltaTime);
};

}  // namespace game
