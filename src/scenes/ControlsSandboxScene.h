#pragma once
#include "engine/Math.h"

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kControlsSandboxSceneName = "SceneControlsSandbox";

// Names of the sandbox's parts, for its operator, its summary and its tests.
inline constexpr const char* kSandboxLeverName = "Lever";
inline constexpr const char* kSandboxSlidingDoorName = "SlidingDoor";
inline constexpr const char* kSandboxButtonName = "ButtonCap";
inline constexpr const char* kSandboxHingedDoorName = "HingedDoor";
inline constexpr const char* kSandboxDrawerName = "Drawer";
inline constexpr const char* kSandboxSteeringWheelName = "SteeringWheel";
inline constexpr const char* kSandboxVehicleName = "Vehicle";
inline constexpr const char* kSandboxDialName = "Dial";
inline constexpr const char* kSandboxBreakerName = "BreakawayHandle";
inline constexpr const char* kSandboxJoystickName = "Joystick";
inline constexpr const char* kSandboxVehicleJoystickName = "VehicleJoystick";
inline constexpr const char* kSandboxRailKnobName = "RailKnob";
inline constexpr const char* kSandboxUniformBoxName = "UniformBox";

// Where the operator's hands work, in world space (the player stands at the origin facing +z).
struct ControlsSandboxLayout {
    static constexpr engine::Vector3 leverPivot{0.35f, 1.0f, 0.45f};
    static constexpr float leverGrip = 0.25f;  // from the pivot along the handle
    static constexpr engine::Vector3 buttonBase{-0.45f, 0.9f, 0.45f};
    static constexpr engine::Vector3 doorHinge{-0.9f, 1.0f, 0.9f};
    static constexpr float doorWidth = 0.6f;
    static constexpr engine::Vector3 cabinet{0.55f, 0.75f, 0.55f};
    static constexpr float drawerTravel = 0.15f;  // either way of the cabinet's centre
    static constexpr engine::Vector3 wheelCentre{0.0f, 1.0f, 0.45f};
    static constexpr float wheelRim = 0.18f;
    static constexpr engine::Vector3 vehicleStart{-3.0f, 0.8f, 4.0f};
};

// "SceneControlsSandbox": the player rig on a floor among the physical controls. A lever opens and
// closes a sliding door; a button unlocks a hinged door (handle follower and bolt) that a solid palm
// on the left hand can push; a drawer reports its slide and sounds; a knob slides on a rail; a dial
// clicks in steps; a handle breaks loose from its joint; a joystick shows its vector; a box is made
// uniform; and a vehicle on four wheel colliders is driven from a steering wheel on a fixed stand
// (its trigger input), with a vehicle joystick as a second input.
void BuildControlsSandbox(engine::World& world);
void RegisterControlsSandboxScene();

}  // namespace game
