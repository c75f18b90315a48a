#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kHandsSandboxSceneName = "SceneHandsSandbox";
// The sandbox's own operator: the device script it plays unless --devices replaces it.
inline constexpr const char* kHandsSandboxScriptFile = "hands-sandbox.json";

// Builds "SceneHandsSandbox": the player rig with hands whose models can be switched (a selector
// cycling on the right stick, a volume that picks the full-body model, a helper hiding the left hand
// near the right), a table of poseable objects, a sample hand driven straight from the right
// controller with its pose tools (saving poses with the editor flag on into `poseFolder`) and a
// hand that copies it bone by bone, and an avatar that follows the headset and steps its feet.
void BuildHandsSandbox(engine::World& world, const std::filesystem::path& poseFolder);

void RegisterHandsSandboxScene();

// Where the sandbox saves the sample hand's poses: a folder under the system's temporary directory.
std::filesystem::path HandsSandboxPoseFolder();

// The sandbox's default device script, in the source tree's app/scripts/.
std::filesystem::path HandsSandboxScriptPath();

}  // namespace game
