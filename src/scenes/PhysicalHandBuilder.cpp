/*
 * Assembles a physical hand under a controller anchor: a dynamic body with two sphere colliders, a
 * kinematic grabber with a trigger, the visible model, and the components that drive them. The
 * order matters, because HandPhysics and HandController are given pointers to the grabber and
 * model made before them. The returned PhysicalHand gathers these parts for the caller.
 */
#include "scenes/PhysicalHandBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "hands/AutoPoser.h"
#include "hands/HandController.h"
#include "hands/HandPhysics.h"
#include "hands/HandPoser.h"
#include "scenes/ArenaTemplates.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;

constexpr float kHandMass = 1.0f;
// Around kGrabberAt this reaches from z -0.03 to 0.17, just past the front of the finger sphere at
// 0.165.
constexpr float kGrabberReach = 0.1f;
// The hand takes things where its palm is.
const Vector3 kGrabberAt(0.0f, -0.03f, 0.07f);
// The palm and the fingers, in the hand's frame (fingers along +z, palm down). Spheres: their
// contacts (with walls and with the big trigger volumes a hand stays inside) are the cheap ones.
const Vector3 kPalmCenter(0.0f, -0.005f, 0.06f);
constexpr float kPalmRadius = 0.045f;
const Vector3 kFingersCenter(0.0f, -0.01f, 0.13f);
constexpr float kFingersRadius = 0.035f;

// Runs for each hand built, and repeating it sets the same rules again. The grabber's trigger is
// on the ignore-raycast layer, so the first rule also keeps the hand's own spheres from touching
// it. The last one lets the two hands pass through each other.
void SetUpHandLayer(engine::World& world) {
    world.SetLayerName(kPhysicalHandLayer, "Hand");
    auto& physics = world.Service<engine::PhysicsWorld>();
    physics.IgnoreLayerCollision(kPhysicalHandLayer, kIgnoreRaycastLayer);
    physics.IgnoreLayerCollision(kPhysicalHandLayer, kEnemyLayer);
    physics.IgnoreLayerCollision(kPhysicalHandLayer, kPhysicalHandLayer);
}

// The part is given no offset of its own, so collider centres set on it can be read in the hand's
// frame.
GameObject& HandPart(engine::World& world, GameObject& hand, const char* name) {
    GameObject& part = world.CreateGameObject(name, &hand.transform());
    part.SetLayer(kPhysicalHandLayer);
    part.SetTag("Hand");
    return part;
}

// The palm covers z 0.015 to 0.105 and the fingers 0.095 to 0.165; the small overlap leaves no gap
// between them. A null rigController skips the pairing. When there is one, both spheres must be
// paired, or the hand would push against its own player's body.
void AddColliders(engine::World& world, GameObject& hand, engine::CharacterController* rigController) {
    auto& palm = HandPart(world, hand, "Palm").AddComponent<engine::SphereCollider>();
    palm.SetCenter(kPalmCenter);
    palm.SetRadius(kPalmRadius);
    auto& fingers = HandPart(world, hand, "Fingers").AddComponent<engine::SphereCollider>();
    fingers.SetCenter(kFingersCenter);
    fingers.SetRadius(kFingersRadius);
    if (rigController) {
        engine::Physics::IgnoreCollision(palm, *rigController);
        engine::Physics::IgnoreCollision(fingers, *rigController);
    }
}

}  // namespace

PhysicalHand BuildPhysicalHand(engine::World& world, GameObject& anchor, Torvik::Grabber* anchorGrabber,
                               Torvik::ControllerHand side, engine::CharacterController* rigController) {
    RegisterStockHandPoses();
    SetUpHandLayer(world);
    const bool left = side == Torvik::ControllerHand::Left;
    const std::string prefix = left ? "Left" : "Right";

    PhysicalHand hand;
    hand.body = &world.CreateGameObject(prefix + "PhysicalHand", &anchor.transform());
    hand.body->SetLayer(kPhysicalHandLayer);
    hand.body->SetTag("Hand");
    auto& body = hand.body->AddComponent<engine::Rigidbody>();
    // Without gravity the hand does not sag away from the controller under its own weight.
    body.SetUseGravity(false);
    body.SetMass(kHandMass);
    // A tracked hand can move far in one step; continuous detection keeps it from passing through
    // thin geometry.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    AddColliders(world, *hand.body, rigController);
    auto& line = hand.body->AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = 0.005f;
    line.SetEnabled(false);

    hand.grabber = &world.CreateGameObject(prefix + "PhysicalGrabber", &hand.body->transform());
    hand.grabber->transform().SetLocalPosition(kGrabberAt);
    hand.grabber->SetLayer(kIgnoreRaycastLayer);
    auto& reach = hand.grabber->AddComponent<engine::SphereCollider>();
    reach.SetIsTrigger(true);
    reach.SetRadius(kGrabberReach);
    auto& reachBody = hand.grabber->AddComponent<engine::Rigidbody>();
    // The reach volume must follow the hand rather than be moved by forces, so its body is
    // kinematic, separate from the hand's dynamic one.
    reachBody.SetIsKinematic(true);
    reachBody.SetUseGravity(false);
    hand.grab = &hand.grabber->AddComponent<Torvik::Grabber>();
    hand.grab->HandSide = side;
    hand.candidates = &hand.grabber->AddComponent<Torvik::GrabbablesInTrigger>();

    hand.model = BuildHandModel(world, &hand.body->transform(), left, prefix + "HandModel");
    // The grabber's graphics and HandPhysics' model below are the same root, so both work on one
    // visible hand.
    hand.grab->HandsGraphics = &hand.model.root->transform();

    hand.physics = &hand.body->AddComponent<Torvik::HandPhysics>();
    hand.physics->ThisGrabber = hand.grab;
    // The anchor's own grabber is passed along here, so that HandPhysics knows both grabbers on
    // this side.
    hand.physics->DisableGrabber = anchorGrabber;
    hand.physics->HandModel = &hand.model.root->transform();

    hand.controller = &hand.body->AddComponent<Torvik::HandController>();
    hand.controller->IdlePoseType = Torvik::HandPoserType::HandPoser;
    hand.controller->grabber = hand.grab;
    hand.controller->handPoser = hand.model.poser;
    hand.controller->autoPoser = hand.model.autoPoser;
    return hand;
}

}  // namespace game
