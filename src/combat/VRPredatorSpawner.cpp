/*
 * Spawns enemies in a ring around its own position and limits how many may attack at once. The
 * spawn loop checks the caps at each interval and starts a separate routine that lists the enemy
 * and grows it. That list feeds the counts, the permission requests and the delayed hand-over
 * after a death or retreat. Unless pacing is static, two more loops redraw the caps over time.
 */
#include "combat/VRPredatorSpawner.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "combat/VREnemyAI.h"
#include "combat/VREnemyIdentity.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "session/VRGameManager.h"

namespace game {

engine::StaticValue<engine::Ref<VRPredatorSpawner>> VRPredatorSpawner::Instance;

namespace {

bool IsOrdinary(const VREnemyAI& enemy) {
    return !enemy.isBoss;
}

bool IsAttacker(const VREnemyAI& enemy) {
    return IsOrdinary(enemy) &&
           (enemy.currentState == EnemyState::Chasing || enemy.currentState == EnemyState::Attacking);
}

bool IsWaiting(const VREnemyAI& enemy) {
    return IsOrdinary(enemy) && enemy.currentState == EnemyState::Idle;
}

// Both ends included.
int RangeInclusive(const glm::ivec2& range) {
    // The integer Range leaves out its upper end, so {2, 4} must pass 5 to be able to give 4.
    return engine::Random::Range(range.x, range.y + 1);
}

}  // namespace

void VRPredatorSpawner::Awake() {
    Instance = engine::Ref<VRPredatorSpawner>(this);
}

void VRPredatorSpawner::Start() {
    StartCoroutine(SpawnLoop());
    if (pacingMode == PacingMode::Static) return;
    StartCoroutine(EnemiesPacingLoop());
    StartCoroutine(AttackersPacingLoop());
}

bool VRPredatorSpawner::SessionRunning() const {
    if (!spawning) return false;
    VRGameManager* manager = VRGameManager::Instance->get();
    // Without a game manager the session counts as running until StopSpawning clears the flag.
    return !manager || !manager->IsGameOver();
}

void VRPredatorSpawner::SweepDestroyedEnemies() {
    std::erase_if(enemies, [](const engine::Ref<VREnemyAI>& enemy) { return !enemy; });
}

int VRPredatorSpawner::OrdinaryEnemyCount() const {
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
                                          [](const auto& enemy) { return enemy && IsOrdinary(*enemy); }));
}

int VRPredatorSpawner::AttackerCount() const {
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
                                          [](const auto& enemy) { return enemy && IsAttacker(*enemy); }));
}

bool VRPredatorSpawner::MaySpawnMore() const {
    // Attempts count spawns begun, not enemies alive, so kills never refill the level total: with
    // a total of 10 the eleventh is refused. A total of 0 means no limit.
    return OrdinaryEnemyCount() < maxEnemiesOnScreen &&
           (attempts < totalEnemiesThisLevel || totalEnemiesThisLevel == 0);
}

void VRPredatorSpawner::RequestAttackPermission(VREnemyAI& enemy) {
    if (!spawning) return;
    // With a cap of 2 and one attacker the caller may chase; with two it is set to Idle, where
    // HandOnPermission can pick it later. Bosses skip the cap.
    if (enemy.isBoss || AttackerCount() < maxSimultaneousAttackers)
        enemy.SetState(EnemyState::Chasing);
    else
        enemy.SetState(EnemyState::Idle);
}

void VRPredatorSpawner::OnEnemyDeath(VREnemyAI& enemy) {
    // Removed now rather than at the next sweep, so the dead enemy no longer counts toward either
    // cap.
    std::erase_if(enemies, [&](const engine::Ref<VREnemyAI>& e) { return !e || e.get() == &enemy; });
    StartCoroutine(HandOnPermission(engine::Random::Range(minDeathDelay, maxDeathDelay)));
}

void VRPredatorSpawner::OnEnemyRetreat(VREnemyAI&) {
    StartCoroutine(HandOnPermission(engine::Random::Range(minRetreatDelay, maxRetreatDelay)));
}

void VRPredatorSpawner::StopSpawning() {
    spawning = false;
    StopAllCoroutines();
}

engine::Routine VRPredatorSpawner::SpawnLoop() {
    if (waveStartDelay > 0.0f) co_await engine::WaitForSeconds(waveStartDelay);
    while (SessionRunning()) {
        SweepDestroyedEnemies();
        if (MaySpawnMore()) {
            // Growth runs in its own routine, so it does not hold up the next attempt. The enemy
            // is listed before that routine's first wait and so counts while still growing.
            StartCoroutine(SpawnIn(PickSpawnPosition()));
            attempts += 1;
        }
        co_await engine::WaitForSeconds(spawnAttemptInterval);
    }
}

engine::Vector3 VRPredatorSpawner::PickSpawnPosition() const {
    const engine::Vector2 point = engine::Random::insideUnitCircle();
    const float length = glm::length(point);
    // A point at the centre has no direction, so the spawn lands on the spawner itself instead of
    // dividing by zero. Otherwise (0.3, 0.4) becomes (0.6, 0.8), and a distance of 10 gives the
    // offset (6, 0, 8).
    const engine::Vector2 direction = length <= 0.00001f ? engine::Vector2(0.0f) : point / length;
    const float distance = engine::Random::Range(minDistance, maxDistance);
    return transform().position() + engine::Vector3(direction.x * distance, 0.0f, direction.y * distance);
}

// The position is taken by value because the routine outlives the call that started it.
engine::Routine VRPredatorSpawner::SpawnIn(engine::Vector3 position) {
    if (enemyPrefabs.empty()) co_return;
    engine::Ref<engine::GameObject> portal;
    if (engine::GameObject* portalTemplate = portalPrefab.get()) {
        portal = &engine::Instantiate(*portalTemplate, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        FacePortalToCamera(*portal);
    }
    // An empty template entry grows nothing, but its portal still goes at the end.
    if (const auto& chosen = enemyPrefabs[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(enemyPrefabs.size())))]) {
        engine::GameObject& copy =
            engine::Instantiate(*chosen, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        // Held as a Ref because the enemy can be destroyed during the waits below, which would
        // leave the plain reference dangling.
        engine::Ref<engine::GameObject> enemy(copy);
        NameEnemy(copy);
        if (VREnemyAI* ai = copy.GetComponent<VREnemyAI>()) enemies.emplace_back(ai);
        copy.transform().SetLocalScale(engine::Vector3(0.0f));

        co_await engine::WaitForSeconds(waitBeforeScaling);
        float elapsed = 0.0f;
        while (elapsed < scaleUpDuration) {
            if (!enemy) co_return;
            const float scale = std::clamp(elapsed / scaleUpDuration, 0.0f, 1.0f);
            enemy->transform().SetLocalScale(engine::Vector3(scale));
            elapsed += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
        // The loop ends without setting full size, so the exact scale is set here; a duration of 0
        // skips the loop and comes straight here.
        if (enemy) enemy->transform().SetLocalScale(engine::Vector3(1.0f));
    }
    if (portal) engine::Destroy(portal.get(), portalLingerAfterGrowth);
}

void VRPredatorSpawner::NameEnemy(engine::GameObject& enemy) const {
    auto* identity = enemy.GetComponent<VREnemyIdentity>();
    if (!identity) return;
    std::string name = identity->enemyName;
    if (name.empty())
        name = randomNames.empty() ? "Unknown"
                                   : randomNames[static_cast<size_t>(
                                         engine::Random::Range(0, static_cast<int>(randomNames.size())))];
    identity->AssignName(name);
}

void VRPredatorSpawner::FacePortalToCamera(engine::GameObject& portal) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    portal.transform().LookAt(camera->transform().position());
}

engine::Routine VRPredatorSpawner::HandOnPermission(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Checked after the delay, as the session may have ended or another enemy may have taken the
    // free place meanwhile.
    if (!SessionRunning()) co_return;
    if (AttackerCount() >= maxSimultaneousAttackers) co_return;
    std::vector<VREnemyAI*> waiting;
    for (const auto& enemy : enemies)
        if (enemy && IsWaiting(*enemy)) waiting.push_back(enemy.get());
    if (waiting.empty()) co_return;
    waiting[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(waiting.size())))]->SetState(
        EnemyState::Chasing);
}

float VRPredatorSpawner::NextInterval(float hybridInterval, const engine::Vector2& randomRange) const {
    return pacingMode == PacingMode::Hybrid ? hybridInterval
                                            : engine::Random::Range(randomRange.x, randomRange.y);
}

engine::Routine VRPredatorSpawner::EnemiesPacingLoop() {
    while (SessionRunning()) {
        co_await engine::WaitForSeconds(NextInterval(hybridIntervalTotal, fullRandomIntervalTotal));
        // The configured cap holds for the first interval. A lower draw removes nobody; it only
        // holds back new spawns.
        maxEnemiesOnScreen = RangeInclusive(rangeTotalEnemies);
    }
}

engine::Routine VRPredatorSpawner::AttackersPacingLoop() {
    while (SessionRunning()) {
        co_await engine::WaitForSeconds(NextInterval(hybridIntervalAttackers, fullRandomIntervalAttackers));
        // A raised cap promotes nobody by itself; it takes effect at the next request or
        // hand-over.
        maxSimultaneousAttackers = RangeInclusive(rangeSimultaneousAttackers);
    }
}

}  // namespace game
