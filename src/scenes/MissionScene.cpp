/*
 * Turns the combat arena into a mission against three fixed enemies and registers it with its two
 * end scenes. The arena is built first, then its game manager is pointed at the mission's scene
 * names, and each enemy placed is also listed as a target of the mission controller.
 */
#include "combat/VREnemyAI.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/SetupScenes.h"
#include "session/VRDemoMissionController.h"
#include "session/VRGameManager.h"

namespace game {
namespace {
using engine::Vector3;

// A template's resource name and the position where a copy of it is placed.
struct Target {
    const char* kind;
    Vector3 at;
};

// Three of the arena's enemies, spread in front of the player, close enough to come at once.
const Target kTargets[] = {{kStalkerTemplate, Vector3(-4.0f, 0.0f, 6.0f)},
                           {kProwlerTemplate, Vector3(0.0f, 0.0f, 7.0f)},
                           {kStalkerTemplate, Vector3(4.0f, 0.0f, 6.0f)}};
}  // namespace

void BuildMissionScene(engine::World& world, const CombatArenaSettings& arena) {
    // Changes a copy, so the caller's settings keep their spawners; here the three targets take
    // the place of the waves.
    CombatArenaSettings settings = arena;
    settings.spawners = false;
    world.Build([&] {
        BuildCombatArena(world, settings);
        // The manager comes with the arena, so this lookup has to follow the arena build.
        VRGameManager* manager = world.FindObjectOfType<VRGameManager>(true);
        manager->lastLevel = kMissionSceneName;
        manager->victorySceneName = kMissionVictorySceneName;
        manager->gameOverSceneName = kMissionGameOverSceneName;
        auto& mission = world.CreateGameObject("DemoMission").AddComponent<VRDemoMissionController>();
        for (const Target& target : kTargets) {
            const engine::GameObject* kind = engine::Resources::Load(target.kind);
            // The half turn about y makes the enemies face -z, back towards the player's side.
            engine::GameObject& enemy =
                world.Instantiate(*kind, target.at, engine::Euler(0.0f, 180.0f, 0.0f));
            // Without waves no one grants a retreated enemy a new attack: its own breaks bring it back.
            auto* ai = enemy.GetComponent<VREnemyAI>();
            ai->attacksAlways = true;
            ai->takeBreaks = true;
            mission.targetEnemies.emplace_back(&enemy);
        }
    });
}

void RegisterMissionScenes(const CombatArenaSettings& arena) {
    // The settings are captured by value, because the scene is built later, when the caller's
    // object may be gone.
    engine::SceneManager::Register(kMissionSceneName,
                                   [arena](engine::World& world) { BuildMissionScene(world, arena); });
    engine::SceneManager::Register(kMissionVictorySceneName, [](engine::World& world) {
        BuildSessionEndScene(world, "MISSION COMPLETE");
    });
    engine::SceneManager::Register(kMissionGameOverSceneName, [](engine::World& world) {
        BuildSessionEndScene(world, "MISSION FAILED");
    });
}

}  // namespace game
