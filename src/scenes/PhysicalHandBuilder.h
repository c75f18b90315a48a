#pragma once

#include "input/InputEnums.h"
#include "scenes/HandModelBuilder.h"

namespace engine {
class CharacterController;
class GameObject;
class World;
}  // namespace engine

namespace Torvik {
class Grabber;
class GrabbablesInTrigger;
class HandController;
class HandPhysics;
}  // namespace Torvik

namespace game {

// The layer of the physical hands' solid colliders. It meets the ground and loose objects, never the
// enemies or the rig's helpers on layer 2 (grabber reaches, body volumes); the rig's own controller is
// left out pair by pair.
inline constexpr int kPhysicalHandLayer = 12;

// A hand that chases its tracked anchor as a free body, grabs with its own grabber and shows a posed
// hand model.
struct PhysicalHand {
    engine::GameObject* body = nullptr;     // rigid body without gravity, colliders tagged "Hand"
    engine::GameObject* grabber = nullptr;  // its reach: trigger, kinematic body, layer 2
    Torvik::Grabber* grab = nullptr;
    Torvik::GrabbablesInTrigger* candidates = nullptr;
    Torvik::HandPhysics* physics = nullptr;
    Torvik::HandController* controller = nullptr;
    HandModelParts model;
};

// Builds a physical hand under `anchor` (inside the caller's scene build); the anchor's own grabber
// is switched off while the hand's physics is on. Registers the stock hand poses.
PhysicalHand BuildPhysicalHand(engine::World& world, engine::GameObject& anchor,
                               Torvik::Grabber* anchorGrabber, Torvik::ControllerHand side,
                               engine::CharacterController* rigController);

}  // namespace game
