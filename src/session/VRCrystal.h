#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

enum class CrystalType { BlueLife, PurpleMana, WhiteTime, YellowInvincibility, GreenNothing };

// A collectible touched with an empty hand: it heals, adds mana, adds session time, grants
// invulnerability or does nothing, by its type, and is gone.
class VRCrystal : public engine::Behaviour {
public:
    CrystalType type = CrystalType::BlueLife;
    float rewardAmount = 25.0f;
    engine::Ref<engine::GameObject> collectEffectPrefab;
    std::shared_ptr<engine::AudioClip> collectSound;

    bool collected() const { return taken; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static bool EmptyHand(const engine::Collider& hand);
    void ApplyReward() const;
    void ShowCollection() const;

    bool taken = false;
};

}  // namespace game
