/*
 * Holds the settings, the shared state and the interface of a behaviour that spawns enemies and
 * rations their attacks. The public fields are the tuning values, and the calls that take a
 * VREnemyAI are the points where a single enemy is dealt with. The private members returning a
 * Routine are coroutines, so their work can stretch over many frames. The enemy list, the attempts
 * counter and the spawning flag can be read from outside through the accessors but not changed by
 * them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VREnemyAI;

enum class PacingMode { Static, Hybrid, FullRandom };

// Brings enemies in through portals on a ring around itself and rations how many attack at once.
class VRPredatorSpawner : public engine::Behaviour {
public:
    // One slot shared by the whole class, so it refers to at most one spawner at a time.
    static engine::StaticValue<engine::Ref<VRPredatorSpawner>> Instance;

    std::vector<engine::Ref<engine::GameObject>> enemyPrefabs;
    engine::Ref<engine::GameObject> bossPrefab;
    std::vector<std::string> randomNames{"Alpha", "Bravo", "Charlie", "Viper", "Shadow", "Hunter"};
    engine::Ref<engine::GameObject> portalPrefab;
    float portalOpenDuration = 1.0f;
    float scaleUpDuration = 2.0f;
    float waitBeforeScaling = 0.5f;
    float waveStartDelay = 2.0f;
    int totalEnemiesThisLevel = 10;  // 0 = unlimited
    int maxEnemiesOnScreen = 5;
    int maxSimultaneousAttackers = 3;
    bool keepSpawningDuringBoss = false;
    float minDistance = 5.0f;
    float maxDistance = 15.0f;
    float minRetreatDelay = 1.0f;
    float maxRetreatDelay = 4.0f;
    float minDeathDelay = 2.0f;
    float maxDeathDelay = 6.0f;
    PacingMode pacingMode = PacingMode::Static;
    glm::ivec2 rangeTotalEnemies{2, 8};           // both ends included
    glm::ivec2 rangeSimultaneousAttackers{1, 4};  // both ends included
    float hybridIntervalTotal = 30.0f;
    float hybridIntervalAttackers = 15.0f;
    engine::Vector2 fullRandomIntervalTotal{20.0f, 40.0f};
    engine::Vector2 fullRandomIntervalAttackers{10.0f, 25.0f};

    void RequestAttackPermission(VREnemyAI& enemy);
    void OnEnemyDeath(VREnemyAI& enemy);
    void OnEnemyRetreat(VREnemyAI& enemy);
    void StopSpawning();

    // The live enemies this spawner created (destroyed ones read empty until the next sweep).
    const std::vector<engine::Ref<VREnemyAI>>& activeEnemies() const { return enemies; }
    // Reads the attempts counter and not the length of the enemy list, so the two numbers can
    // differ.
    int spawnedCount() const { return attempts; }
    bool isSpawning() const { return spawning; }
    // A point on the spawn ring (the spawn loop's choice; exposed for tests and tools).
    engine::Vector3 PickSpawnPosition() const;

    void Awake() override;
    void Start() override;

private:
    static constexpr float spawnAttemptInterval = 3.0f;
    static constexpr float portalLingerAfterGrowth = 1.0f;

    bool SessionRunning() const;
    void SweepDestroyedEnemies();
    int OrdinaryEnemyCount() const;
    int AttackerCount() const;
    bool MaySpawnMore() const;
    engine::Routine SpawnLoop();
    // The position is taken by value: a coroutine keeps its own copy of such a parameter, while a
    // reference could dangle after the first wait.
    engine::Routine SpawnIn(engine::Vector3 position);
    engine::Routine HandOnPermission(float delay);
    engine::Routine EnemiesPacingLoop();
    engine::Routine AttackersPacingLoop();
    float NextInterval(float hybridInterval, const engine::Vector2& randomRange) const;
    void NameEnemy(engine::GameObject& enemy) const;
    void FacePortalToCamera(engine::GameObject& portal) const;

    // activeEnemies() hands out a reference to this very vector, so iterators a caller keeps can
    // become invalid when it changes.
    std::vector<engine::Ref<VREnemyAI>> enemies;
    int attempts = 0;
    // Starts true, so isSpawning() already answers yes on a new spawner.
    bool spawning = true;
};

}  // namespace game
