/*
 * Turns contact with a collider tagged "EnemyAttack" into damage and feedback. The damage goes to
 * the shared health instance, scaled by this part's own multiplier, and is skipped when no
 * instance exists; the sound and the effect do not depend on it.
 */
#include "session/VRBodyPart.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "session/VRPlayerHealth.h"

namespace game {

void VRBodyPart::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("EnemyAttack")) return;
    if (VRPlayerHealth* health = VRPlayerHealth::Instance->get()) {
        engine::Debug::Log("<color=red>[PLAYER HIT]</color> Hit on: " + gameObject().name() +
                           " | Damage received!");
        health->TakeDamage(1.0f, damageMultiplier);
    }
    PlayImpactSound();
    SpawnHitEffect();
    if (isParryZone) engine::Debug::Log("Attack Parried!");
}

void VRBodyPart::PlayImpactSound() {
    engine::AudioSource* source = audioSource.get();
    // Needs both the source and the clip; either one missing means a silent hit.
    if (source && impactSound) source->PlayOneShot(impactSound);
}

void VRBodyPart::SpawnHitEffect() {
    const engine::GameObject* prefab = hitEffectPrefab.get();
    if (!prefab) return;
    engine::World& world = engine::World::Current();
    engine::GameObject& effect =
        world.Instantiate(*prefab, transform().position(), engine::Quaternion(1, 0, 0, 0));
    // Schedules the removal of the spawned copy, not the prefab, after effectDestroyTime (2 by
    // default), so repeated hits do not pile up effects.
    world.Destroy(&effect, effectDestroyTime);
}

void VRBodyPart::OnCopied(engine::CopyMap& map) {
    map.Remap(audioSource);
    map.Remap(hitEffectPrefab);
}

}  // namespace game
