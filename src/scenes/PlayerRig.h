#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "input/InputEnums.h"
#include "scenes/PhysicalHandBuilder.h"

namespace engine {
class CharacterController;
class GameObject;
class LineRenderer;
class World;
}  // namespace engine

namespace Torvik {
class Grabber;
class GrabbablesInTrigger;
class HeadCollisionFade;
class LocomotionManager;
class PlayerGravity;
class PlayerRotation;
class PlayerTeleport;
class ScreenFader;
class SmoothLocomotion;
class TorvikPlayerController;
class UIPointer;
class VREmulator;
}  // namespace Torvik

namespace game {

// What a scene may choose of the player rig; the rest is the rig as every scene shares it.
struct PlayerRigSettings {
    engine::Vector3 position{0.0f};
    float yaw = 0.0f;  // degrees
    // The character controller: its centre stays at half its height, so the root is at the feet.
    float controllerHeight = 1.8f;
    float controllerRadius = 0.3f;
    // Layers the body stands on and the teleport arc may land on.
    int groundLayers = 0;
    // Layers the arc and the teleport's room test collide with (ground layers when 0).
    int teleportCollisionLayers = 0;
    // Bindings that switch between teleport and smooth locomotion.
    std::vector<Torvik::ControllerBinding> locomotionToggle{Torvik::ControllerBinding::None};
    // Each hand a physical hand (a free body chasing the anchor, grabbing with its own grabber and
    // showing a posed hand model); without, the anchors' grabbers grab and no hand is shown.
    bool physicalHands = true;
};

struct PlayerHand {
    engine::GameObject* anchor = nullptr;   // follows the controller
    engine::GameObject* grabber = nullptr;  // under the anchor: trigger, kinematic body, layer 2
    Torvik::Grabber* grab = nullptr;
    Torvik::GrabbablesInTrigger* candidates = nullptr;
    Torvik::UIPointer* pointer = nullptr;  // the right hand's, under the anchor
    // With physical hands: the hand that grabs in place of the anchor's grabber.
    PhysicalHand physical;

    // The grabber (and its candidates) that takes things: the physical hand's, else the anchor's.
    Torvik::Grabber* activeGrab() const { return physical.grab ? physical.grab : grab; }
    Torvik::GrabbablesInTrigger* activeCandidates() const {
        return physical.candidates ? physical.candidates : candidates;
    }
};

// The scene objects and components of a built rig.
struct PlayerRig {
    engine::GameObject* root = nullptr;  // tagged "Player"
    engine::CharacterController* controller = nullptr;
    // "CameraRig" between the root and the tracking space: the controller lifts it (no headset) and
    // the desk emulator pitches it, at eye height.
    engine::GameObject* cameraRig = nullptr;
    engine::GameObject* trackingSpace = nullptr;  // the tracked devices' space
    engine::GameObject* head = nullptr;           // tagged "MainCamera"
    engine::GameObject* headCollider = nullptr;
    PlayerHand left, right;
    engine::GameObject* teleportMarker = nullptr;
    engine::LineRenderer* teleportLine = nullptr;
    Torvik::TorvikPlayerController* player = nullptr;
    Torvik::SmoothLocomotion* locomotion = nullptr;
    Torvik::PlayerGravity* gravity = nullptr;
    Torvik::PlayerRotation* rotation = nullptr;
    Torvik::LocomotionManager* locomotionManager = nullptr;
    Torvik::PlayerTeleport* teleport = nullptr;
    Torvik::ScreenFader* fader = nullptr;
    Torvik::HeadCollisionFade* headFade = nullptr;
    Torvik::VREmulator* emulator = nullptr;  // takes over at a desk without a headset
};

// The height above the teleport marker of the point the teleport lands the body at: its height
// correction lowers the body by this much, so the feet end on the marker.
inline constexpr float kTeleportLandingRaise = 1.0f;

// Builds the player rig into the world, inside the caller's scene build: the root with its body,
// controller, walking, gravity, turning, teleport and the locomotion switch; the camera rig and under
// it the tracking space with the tracked head camera (fader, head collider) and the two tracked hands
// with their grabbers; the teleport's line and marker; the desk parts (DeskRig.h). The right hand
// carries the UI pointer (the scene's UI event system is made when the scene has none).
PlayerRig BuildPlayerRig(engine::World& world, const PlayerRigSettings& settings);

}  // namespace game
