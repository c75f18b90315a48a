/*
 * Answers one cue by instantiating a random number of bosses after an optional delay. TriggerSpawn
 * starts the BossSequence coroutine, which plays the sound, waits, draws the count and calls
 * SpawnOneBoss that many times. Each call draws its own prefab, pivot, position and heading, so
 * several bosses may share a pivot.
 */
#include "combat/VRBossSpawner.h"

#include <fmt/format.h>

#include "combat/VREnemyAI.h"
#include "combat/VREnemyIdentity.h"
#include "combat/WalkablePoint.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace game {

namespace {

// The list must not be empty, which SpawnOneBoss checks first. Range leaves out its upper end, so
// size() is a valid bound.
template <class T>
const engine::Ref<T>& PickOne(const std::vector<engine::Ref<T>>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void VRBossSpawner::TriggerSpawn() {
    if (!isSpawnerActive || triggered) return;
    // Set before the coroutine starts, so a second cue during the delay is ignored.
    triggered = true;
    StartCoroutine(BossSequence());
}

engine::Routine VRBossSpawner::BossSequence() {
    if (spawnSound) engine::AudioSource::PlayClipAtPoint(spawnSound, transform().position());
    if (spawnDelay > 0.0f) co_await engine::WaitForSeconds(spawnDelay);
    // The + 1 makes y reachable: {1, 3} becomes Range(1, 4) and gives 1, 2 or 3.
    const int count = engine::Random::Range(bossCountRange.x, bossCountRange.y + 1);
    for (int i = 0; i < count; ++i)
        SpawnOneBoss();
}

void VRBossSpawner::SpawnOneBoss() {
    if (bossPrefabs.empty() || spawnPivots.empty()) return;
    const engine::GameObject* prefab = PickOne(bossPrefabs).get();
    const engine::Transform* pivot = PickOne(spawnPivots).get();
    if (!prefab || !pivot) return;
    const engine::Vector3 position = RandomWalkablePoint(pivot->position(), spawnRadius, walkableAttempts);
    const float yaw = static_cast<float>(engine::Random::Range(0, 360));
    engine::GameObject& boss = engine::Instantiate(*prefab, position, engine::Euler(0.0f, yaw, 0.0f));
    if (const engine::GameObject* effect = spawnVFX.get()) {
        auto& copy = engine::Instantiate(*effect, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        engine::Destroy(&copy, effectLifetime);
    }
    if (auto* identity = boss.GetComponent<VREnemyIdentity>())
        identity->AssignName(fmt::format("BOSS {}", engine::Random::Range(100, 999)));
    if (auto* ai = boss.GetComponent<VREnemyAI>()) ai->isBoss = true;
}

}  // namespace game
