#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kDeviceSandboxSceneName = "SceneDeviceSandbox";
// The sandbox's own operator: the device script it plays unless --devices replaces it.
inline constexpr const char* kDeviceSandboxScriptFile = "device-sandbox.json";

// Builds "SceneDeviceSandbox" into the world: the player rig (with its controller models) on a floor,
// markers moved by the tracked-device components (through the bridge and straight from the devices),
// pinch grabs for tracked hands on the triggers with a cube to pinch, a body that follows the left
// hand by physics, and a flask of liquid held in the left hand that sloshes when shaken.
void BuildDeviceSandbox(engine::World& world);

void RegisterDeviceSandboxScene();

// The sandbox's default device script, in the source tree's app/scripts/.
std::filesystem::path DeviceSandboxScriptPath();

}  // namespace game
