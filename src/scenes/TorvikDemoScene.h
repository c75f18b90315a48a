#pragma once
#include <filesystem>

#include "engine/Math.h"

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kTorvikDemoSceneName = "TorvikDemo";
// The device script the demonstration plays unless --devices replaces it.
inline constexpr const char* kTorvikDemoScriptFile = "torvik-demo.json";

// The demonstration's parts, for its device script and its summary.
struct TorvikDemoLayout {
    static constexpr engine::Vector3 launchButtonBase{0.45f, 0.85f, 0.5f};
    static constexpr engine::Vector3 resetButtonBase{0.15f, 0.85f, 0.5f};
    static constexpr engine::Vector3 ammoBox{0.7f, 0.9f, 0.45f};
    static constexpr engine::Vector3 joystickBase{-0.15f, 0.85f, 0.5f};
    static constexpr engine::Vector3 sliderRail{-0.5f, 0.9f, 0.45f};
    static constexpr float sliderTravel = 0.15f;  // either way of the rail's centre
    static constexpr engine::Vector3 firstItem{-0.3f, 0.84f, 0.7f};
    static constexpr float itemSpacing = 0.3f;
    static constexpr engine::Vector3 activeCube{0.25f, 1.2f, 1.6f};
    static constexpr engine::Vector3 otherCube{-0.45f, 1.2f, 1.6f};
};
inline constexpr const char* kTorvikDemoJoystickTextName = "JoystickText";
inline constexpr const char* kTorvikDemoPowerTextName = "PowerText";
inline constexpr const char* kTorvikDemoMenuName = "DemoMenu";
inline constexpr const char* kTorvikDemoShotName = "Demo Shot(Clone)";
inline constexpr const char* kTorvikDemoAmmoName = "Demo Ammo(Clone)";
inline constexpr const char* kTorvikDemoItemNames[] = {"Ball", "Block", "Can"};
inline constexpr const char* kTorvikDemoCubeNames[] = {"DemoCube A", "DemoCube B"};

// Builds "TorvikDemo", the framework's demonstration: the player rig at a table with a launcher's
// push button, an ammunition box that puts a round into the gripping hand, loose items under
// "ItemsHolder" and a reset button, a joystick and a power slider with their labels, four spinning
// "GravityCube"s, two cubes that change material under the pointer, and the log panel's menu that
// the right menu button shows and hides.
void BuildTorvikDemo(engine::World& world);

void RegisterTorvikDemoScene();

// The demonstration's default device script.
std::filesystem::path TorvikDemoScriptPath();

}  // namespace game
