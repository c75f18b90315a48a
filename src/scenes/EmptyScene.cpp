/*
 * Registers a builder that creates a single object tagged "MainCamera" in the world it receives.
 */
#include "scenes/EmptyScene.h"

#include "engine/SceneManager.h"
#include "engine/World.h"

namespace game {

void RegisterEmptyScene() {
    engine::SceneManager::Register(kEmptySceneName, [](engine::World& world) {
        world.CreateGameObject("Main Camera").SetTag("MainCamera");
    });
}

}  // namespace game
