/*
 * Grants a one-time reward when an empty hand touches the crystal. The trigger callback filters
 * the contact, marks the crystal as taken, applies the reward for its type, shows the feedback and
 * destroys the object last. Rewards reach the player through the shared health instance or the
 * wrist display found at pickup; if the receiver is absent, the crystal is still used up.
 */
#include "session/VRCrystal.h"

#include "combat/VRSpecialAttackManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "grab/Grabber.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"

namespace game {

void VRCrystal::OnTriggerEnter(engine::Collider& other) {
    // One collection only: a second hand in the same step finds the crystal already taken.
    if (taken || !other.CompareTag("Hand") || !EmptyHand(other)) return;
    taken = true;
    ApplyReward();
    ShowCollection();
    engine::Destroy(gameObject());
}

// A hand without a grabber among its parents counts as empty; only a grabber that is holding
// something blocks the pickup.
bool VRCrystal::EmptyHand(const engine::Collider& hand) {
    const Torvik::Grabber* grabber = hand.GetComponentInParent<Torvik::Grabber>();
    return !grabber || !grabber->HoldingItem();
}

void VRCrystal::ApplyReward() const {
    VRPlayerHealth* health = VRPlayerHealth::Instance->get();
    VRWristDisplayManager* wrist = engine::FindObjectOfType<VRWristDisplayManager>();
    // The same rewardAmount serves each type in its own unit: the default 25 is health, mana, an
    // addition to the game timer or the argument for invulnerability.
    switch (type) {
        case CrystalType::BlueLife:
            if (health) health->Heal(rewardAmount);
            break;
        case CrystalType::PurpleMana:
            if (VRSpecialAttackManager* mana = wrist ? wrist->attackManager.get() : nullptr)
                mana->currentMana += rewardAmount;
            break;
        case CrystalType::WhiteTime:
            if (wrist) wrist->gameTimer += rewardAmount;
            break;
        case CrystalType::YellowInvincibility:
            if (health) health->StartSpecialInvulnerability(rewardAmount);
            break;
        case CrystalType::GreenNothing:
            engine::Debug::Log("Green crystal picked: No effect intended.");
            break;
    }
}

void VRCrystal::ShowCollection() const {
    const engine::Vector3 at = transform().position();
    if (const engine::GameObject* effect = collectEffectPrefab.get())
        engine::Instantiate(*effect, at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // Played at a position instead of through a source on the crystal, which is destroyed right
    // afterwards.
    if (collectSound) engine::AudioSource::PlayClipAtPoint(collectSound, at);
}

void VRCrystal::OnCopied(engine::CopyMap& map) {
    map.Remap(collectEffectPrefab);
    // A copy starts out collectable, even when it is made from a crystal already taken.
    taken = false;
}

}  // namespace game
