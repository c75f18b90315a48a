#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "input/InputEnums.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {
class HandController;
}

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

// The charge one hand is building.
struct HandChargeState {
    float chargeTime = 0.0f;
    engine::Ref<engine::GameObject> chargingProjectile;
    engine::Vector3 targetScale{1.0f};  // the template's own scale
    int slotIndex = -1;
    bool isFullyCharged = false;
    bool startedFromKeyboard = false;
    bool readyPulseSent = false;
    float lastLockedSoundTime = 0.0f;  // game time
};

// The player's spells: a fist raised above the head or held out to the side picks a slot, a
// projectile grows on the hand while the charge builds, and opening the fist after a full charge
// throws it along the hand (keys 1 to 4 do the same for testing). An early release, or grabbing
// something, fizzles it. Mana is checked when a charge begins and taken when it is thrown; it
// regenerates slowly up to its maximum.
class VRSpecialAttackManager : public engine::Behaviour {
public:
    float maxMana = 100.0f;
    float currentMana = 100.0f;  // may exceed maxMana (crystals add without a cap) or fall below 0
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

    const HandChargeState& leftHand() const { return left; }
    const HandChargeState& rightHand() const { return right; }
    Torvik::HandController* leftHandController() const { return leftController.get(); }
    Torvik::HandController* rightHandController() const { return rightController.get(); }

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr float kFistThreshold = 0.7f;
    static constexpr float kLockedSoundInterval = 1.0f;
    static constexpr float kShrinkSeconds = 0.3f;

    struct Hand {
        Torvik::ControllerHand side;
        engine::Transform* anchor;
        HandChargeState& state;
        Torvik::HandController* controller;
    };

    void WarnAboutSettings() const;
    void RegenerateMana(float deltaTime);
    void UpdateHand(const Hand& hand);
    int KeySlot(Torvik::ControllerHand side) const;
    int GestureSlot(const Hand& hand) const;
    bool Fist(Torvik::ControllerHand side) const;
    static bool Holding(const Hand& hand);
    static bool Charging(const HandChargeState& state);
    bool TryBeginCharge(const Hand& hand, int slot, bool fromKeyboard);
    bool CanCharge(const AttackSettings& slot) const;
    void PlayLockedSound(const Hand& hand, const AttackSettings& slot);
    void BeginCharge(const Hand& hand, const AttackSettings& slot);
    void ChargeProgress(const Hand& hand);
    void Release(const Hand& hand);
    void Throw(const Hand& hand, const AttackSettings& slot);
    void Fizzle(HandChargeState& state);
    static void ResetCharge(HandChargeState& state);
    static void SwitchColliders(engine::GameObject& object, bool on);
    engine::Routine ShrinkAndDestroy(engine::Ref<engine::GameObject> projectile);

    engine::Ref<Torvik::HandController> leftController;
    engine::Ref<Torvik::HandController> rightController;
    HandChargeState left;
    HandChargeState right;
};

}  // namespace game
