/*
 * Runs one coroutine that walks the item list and places the wanted number of copies of each
 * prefab, each at a random walkable point with a random turn about the vertical axis. The spawning
 * flag is set while the sequence runs, and TriggerSpawn() uses it to refuse a second run.
 */
#include "combat/VRRandomObjectSpawner.h"

#include "combat/WalkablePoint.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game {

void VRRandomObjectSpawner::Start() {
    if (!centerPoint) centerPoint = &transform();
    if (spawnOnStart) StartCoroutine(ScatterSequence());
}

void VRRandomObjectSpawner::TriggerSpawn() {
    if (!spawning) StartCoroutine(ScatterSequence());
}

void VRRandomObjectSpawner::StopSpawning() {
    // Cleared by hand because a stopped coroutine never reaches the line that clears it.
    spawning = false;
    StopAllCoroutines();
}

engine::Routine VRRandomObjectSpawner::ScatterSequence() {
    spawning = true;
    if (startDelay > 0.0f) co_await engine::WaitForSeconds(startDelay);
    // By index: the list may be edited while the sequence waits.
    for (size_t item = 0; item < itemsToSpawn.size(); ++item) {
        // The index is tested again here because the list may have shrunk during the wait.
        for (int unit = 0; item < itemsToSpawn.size() && unit < itemsToSpawn[item].quantity; ++unit) {
            if (!spawning) co_return;
            if (const engine::GameObject* prefab = itemsToSpawn[item].prefab.get()) SpawnItemCopy(*prefab);
            // An entry without a prefab still uses up its interval.
            if (spawnInterval > 0.0f) co_await engine::WaitForSeconds(spawnInterval);
        }
    }
    spawning = false;
}

void VRRandomObjectSpawner::SpawnItemCopy(const engine::GameObject& prefab) {
    const engine::Transform& centre = centerPoint ? *centerPoint : transform();
    const engine::Vector3 position = RandomWalkablePoint(centre.position(), spawnRadius, walkableAttempts);
    const float yaw = static_cast<float>(engine::Random::Range(0, 360));
    engine::Instantiate(prefab, position, engine::Euler(0.0f, yaw, 0.0f));
}

}  // namespace game
