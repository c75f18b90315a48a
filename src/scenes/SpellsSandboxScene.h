#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kSpellsSandboxSceneName = "SceneSpellsSandbox";
// The sandbox's own operator: the device script it plays unless --devices replaces it.
inline constexpr const char* kSpellsSandboxScriptFile = "spells-sandbox.json";

// Builds "SceneSpellsSandbox": the player rig with physical hands that cast, punch and touch
// crystals; a spell target 6 m ahead, a punch target at the left, a melee target at the right with
// a sword beside it, a purple crystal at the left and a white one at the right, and a hovering
// drone that a homing orb finds once the right controller's primary button launches it.
void BuildSpellsSandbox(engine::World& world);

void RegisterSpellsSandboxScene();

// The sandbox's default device script (beside an installed program, else in the source tree).
std::filesystem::path SpellsSandboxScriptPath();

}  // namespace game
