#pragma once

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kFiringRangeSceneName = "SceneFiringRange";
// The prefix of the range's log lines.
inline constexpr const char* kFiringRangeLogTag = "[FIRING RANGE]";

// The targets the scripted shooter's plan destroys, each at least once.
inline constexpr const char* kFiringRangeTargets[] = {"Crate A", "Crate B",       "Crate C", "Crate D",
                                                      "Plate 1", "Plate 2",       "Plate 3", "Hanging Target",
                                                      "Dummy",   "Launcher Plate"};

// Builds "SceneFiringRange" into the world: the player rig at a table with a pistol, a revolver, a
// shotgun, a flashlight, a magazine pouch, an ammunition dispenser and the buttons of a projectile
// launcher; a rifle in a rack beside it; downrange crates that break, plates that come back, a
// hanging target, a dummy with a detachable arm, a ball that strikes a crate, and a backstop; beside
// them a bow and its targets, explosive barrels among crates, a knife, a marker and a laser sword.
void BuildFiringRange(engine::World& world);

// Registers the scene and the templates it uses.
void RegisterFiringRangeScene();

}  // namespace game
