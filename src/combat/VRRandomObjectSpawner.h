#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct SpawnItem {
    std::string name;
    engine::Ref<engine::GameObject> prefab;
    int quantity = 0;
};

// Scatters objects one after another at random walkable points around a centre.
class VRRandomObjectSpawner : public engine::Behaviour {
public:
    bool spawnOnStart = true;
    std::vector<SpawnItem> itemsToSpawn;
    float spawnRadius = 20.0f;
    engine::Ref<engine::Transform> centerPoint;  // its own transform when unset at start
    float startDelay = 0.0f;
    float spawnInterval = 0.0f;

    void TriggerSpawn();
    void StopSpawning();
    bool isSpawning() const { return spawning; }

    void Start() override;

private:
    static constexpr int walkableAttempts = 30;

    engine::Routine ScatterSequence();
    void SpawnItemCopy(const engine::GameObject& prefab);

    bool spawning = false;
};

}  // namespace game
