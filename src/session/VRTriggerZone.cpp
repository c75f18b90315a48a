/*
 * Reacts to a collider tagged "Player" by activating the assigned objects, then the boss spawners,
 * then the random object spawners.
 */
#include "session/VRTriggerZone.h"

#include "combat/VRBossSpawner.h"
#include "combat/VRRandomObjectSpawner.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace game {

void VRTriggerZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // With triggerOnce off, every new entry fires the zone again.
    if (triggered && triggerOnce) return;
    Trigger();
}

void VRTriggerZone::Trigger() {
    triggered = true;
    engine::Debug::Log("<color=green>[TRIGGER]</color> Player entered zone: " + gameObject().name());
    // Objects come first, so a spawner sitting on one of them is switched on before it is asked to
    // spawn. Empty entries are skipped.
    for (const auto& object : objectsToActivate)
        if (engine::GameObject* target = object.get()) target->SetActive(true);
    for (const auto& spawner : bossSpawners)
        if (VRBossSpawner* boss = spawner.get()) boss->TriggerSpawn();
    for (const auto& spawner : randomObjectSpawners)
        if (VRRandomObjectSpawner* scatter = spawner.get()) scatter->TriggerSpawn();
}

void VRTriggerZone::OnCopied(engine::CopyMap& map) {
    map.Remap(objectsToActivate);
    map.Remap(bossSpawners);
    map.Remap(randomObjectSpawners);
}

}  // namespace game
