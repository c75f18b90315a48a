#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Brings the bosses in once, on cue, near randomly chosen spawn points on the nav mesh.
class VRBossSpawner : public engine::Behaviour {
public:
    bool isSpawnerActive = true;
    float spawnDelay = 0.0f;
    glm::ivec2 bossCountRange{1, 1};  // both ends included
    std::vector<engine::Ref<engine::GameObject>> bossPrefabs;
    std::vector<engine::Ref<engine::Transform>> spawnPivots;
    float spawnRadius = 3.0f;
    std::shared_ptr<engine::AudioClip> spawnSound;
    engine::Ref<engine::GameObject> spawnVFX;

    void TriggerSpawn();
    bool hasTriggered() const { return triggered; }

private:
    static constexpr int walkableAttempts = 10;
    static constexpr float effectLifetime = 2.0f;

    engine::Routine BossSequence();
    void SpawnOneBoss();

    bool triggered = false;
};

}  // namespace game
