/*
 * Matches the tag of each zone the foot enters against the hazard list and runs one damage routine
 * for as long as the foot stays in the current hazard. Entering, leaving and the routine share
 * currentHazard, so a change of zone alters the damage without a second routine.
 */
#include "combat/VRFootManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "session/VRPlayerHealth.h"

namespace game {

namespace {
constexpr float kInstantKill = 9999.0f;
constexpr float kTickSeconds = 1.0f;
}  // namespace

void VRFootManager::DamagePlayer(float amount) {
    if (VRPlayerHealth* health = VRPlayerHealth::Instance->get()) health->TakeDamage(amount, 1.0f);
}

// The first entry with a matching tag wins, so a later duplicate is never used.
const HazardDamage* VRFootManager::FindHazard(const engine::Collider& zone) const {
    for (const HazardDamage& hazard : hazards)
        if (zone.CompareTag(hazard.zoneTag)) return &hazard;
    return nullptr;
}

void VRFootManager::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Wrong")) {
        DamagePlayer(kInstantKill);
        return;
    }
    if (const HazardDamage* hazard = FindHazard(other)) EnterHazard(*hazard);
}

void VRFootManager::EnterHazard(const HazardDamage& hazard) {
    // Set before the routine starts, because the routine reads it on every tick. Stepping from one
    // hazard into another changes the next tick's damage.
    currentHazard = hazard;
    // Ask the routine itself: a handle kept from before the foot was switched off may be stale.
    if (!damageRoutine.IsRunning()) damageRoutine = StartCoroutine(DamageOverTime());
    if (engine::GameObject* effect = hazard.visualEffectPrefab.get(); effect && !activeEffect) {
        activeEffect = &engine::Instantiate(*effect, transform().position(),
                                            engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    }
}

void VRFootManager::OnTriggerExit(engine::Collider& other) {
    // Only the current hazard's tag ends the damage. After moving from zone A into an overlapping
    // zone B with another tag, leaving A changes nothing.
    if (!damageRoutine.IsRunning() || !other.CompareTag(currentHazard.zoneTag)) return;
    StopCoroutine(damageRoutine);
    damageRoutine = engine::Coroutine();
    if (engine::GameObject* effect = activeEffect.get()) engine::Destroy(effect);
    activeEffect.reset();
}

void VRFootManager::OnCopied(engine::CopyMap& /*map*/) {
    // The original's sequence and effect are its own; the copy starts outside every zone.
    damageRoutine = engine::Coroutine();
    activeEffect.reset();
}

// Damage comes before the wait, so even a brief touch costs one full tick.
engine::Routine VRFootManager::DamageOverTime() {
    while (true) {
        DamagePlayer(currentHazard.damagePerSecond);
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

}  // namespace game
