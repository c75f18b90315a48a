#pragma once
#include <string>

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kCombatArenaSceneName = "SceneCombatArena";
inline constexpr const char* kArenaVictorySceneName = "SceneCombatArenaVictory";
inline constexpr const char* kArenaGameOverSceneName = "SceneCombatArenaGameOver";

// What a run may change of the arena; the rest is the scene as the game ships it.
struct CombatArenaSettings {
    float sessionDuration = 300.0f;
    bool storyMode = true;
    // The predator spawner's limits.
    int totalEnemies = 10;
    int maxEnemiesOnScreen = 5;
    int maxSimultaneousAttackers = 3;
    // The player rig's physical hands (off only to measure what they cost).
    bool physicalHands = true;
    // Played at a desk in a window: the rig's desk emulator also moves the player outside the editor.
    bool playedAtDesk = false;
    // What only a window shows (meshes, colours); the run is the same without.
    bool visuals = true;
    // The waves, the boss, the torches and the boss's trigger zone; a scene with a cast of its own
    // builds the arena without them.
    bool spawners = true;
};

// Builds "SceneCombatArena" into the world (as a scene load does).
void BuildCombatArena(engine::World& world, const CombatArenaSettings& settings);

// Builds a session's end scene (as a scene load does): its title and the stored results.
void BuildSessionEndScene(engine::World& world, const std::string& title);

// Registers the arena with these settings, its templates, and its victory and game-over scenes.
void RegisterCombatArenaScenes(const CombatArenaSettings& settings = {});

}  // namespace game
