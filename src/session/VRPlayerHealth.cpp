/*
 * Keeps the player's health and mirrors each hit or heal to the wrist display. A hit that leaves
 * health starts a short protection; one that empties it reports the death to VRGameManager, which
 * ends the session.
 */
#include "session/VRPlayerHealth.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "session/VRGameManager.h"
#include "session/VRWristDisplayManager.h"

namespace game {

engine::StaticValue<engine::Ref<VRPlayerHealth>> VRPlayerHealth::Instance;

void VRPlayerHealth::Awake() {
    Instance = engine::Ref<VRPlayerHealth>(this);
}

void VRPlayerHealth::Start() {
    // Starts full, whatever currentHealth was set to beforehand.
    currentHealth = maxHealth;
    SetAuraActive(false);
    if (engine::AudioSource* loop = auraLoopSource.get()) loop->Stop();
}

void VRPlayerHealth::TakeDamage(float amount, float multiplier) {
    // A player at zero takes no more damage, so one death is not reported again by later hits.
    if (isInvulnerable || currentHealth <= 0.0f) return;
    // Example: 40 health with damage 30 and multiplier 1.5 loses 45 and stops at 0.
    currentHealth = std::max(currentHealth - amount * multiplier, 0.0f);
    ShowHealth();
    if (currentHealth > 0.0f) {
        StartCoroutine(HitInvulnerabilitySequence());
    } else if (VRGameManager* manager = VRGameManager::Instance->get()) {
        manager->OnPlayerDeath();
    }
}

void VRPlayerHealth::Heal(float amount) {
    // Capped at the maximum: 90 + 25 gives 100 when maxHealth is 100.
    currentHealth = currentHealth + amount < maxHealth ? currentHealth + amount : maxHealth;
    ShowHealth();
}

void VRPlayerHealth::StartSpecialInvulnerability(float duration) {
    // Stops the earlier run, whose wait would otherwise end the new protection too soon. The
    // duration starts afresh and is not added to what was left.
    if (specialSequence.IsRunning()) StopCoroutine(specialSequence);
    specialSequence = StartCoroutine(SpecialInvulnerabilitySequence(duration));
}

void VRPlayerHealth::ShowHealth() {
    if (VRWristDisplayManager* display = uiManager.get()) display->currentHealth = currentHealth;
}

void VRPlayerHealth::SetAuraActive(bool active) {
    if (engine::GameObject* aura = invincibilityAura.get()) aura->SetActive(active);
}

engine::Routine VRPlayerHealth::HitInvulnerabilitySequence() {
    isInvulnerable = true;
    co_await engine::WaitForSeconds(invulnerabilityDuration);
    isInvulnerable = false;
}

engine::Routine VRPlayerHealth::SpecialInvulnerabilitySequence(float duration) {
    isInvulnerable = true;
    SetAuraActive(true);
    if (auraActivationSound)
        engine::AudioSource::PlayClipAtPoint(auraActivationSound, transform().position());
    if (engine::AudioSource* loop = auraLoopSource.get()) loop->Play();
    co_await engine::WaitForSeconds(duration);
    SetAuraActive(false);
    if (engine::AudioSource* loop = auraLoopSource.get()) loop->Stop();
    isInvulnerable = false;
}

void VRPlayerHealth::OnCopied(engine::CopyMap& map) {
    map.Remap(invincibilityAura);
    map.Remap(auraLoopSource);
    map.Remap(uiManager);
    // The copy starts with no running sequence of its own, so it must not hold the source's
    // handle.
    specialSequence = {};
}

}  // namespace game
