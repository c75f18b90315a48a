/*
 * Lays out the rig course from fixed coordinates and registers it under its scene name.
 * BuildRigCourse creates the services, the ground and the player rig first, because the ledge
 * objects need the right hand's candidate list and the companions need the rig's controller, root
 * and tracking space. Static blocks share the ground layer, and loose boxes are made by one helper
 * and then adjusted by the caller. Many positions depend on each other, so moving a block means
 * moving what stands on it.
 */
#include "scenes/RigCourseScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "grab/AutoGrabGrabbable.h"
#include "grab/GrabAction.h"
#include "grab/GrabPoint.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableChild.h"
#include "grab/GrabbableEvents.h"
#include "grab/GrabbableVantaEvents.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "grab/GrabberArea.h"
#include "grab/HalvoGrabpointUpdater.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "player/CharacterConstraint.h"
#include "player/CharacterYOffset.h"
#include "player/InvalidTeleportArea.h"
#include "player/RotateWithHMD.h"
#include "player/TeleportDestination.h"
#include "player/TeleportPlayerOnEnter.h"
#include "scenes/PlayerRig.h"
#include "scenes/RemoteGrabbableCue.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneScripts.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;
using Torvik::Grabbable;
using Torvik::GrabPhysics;

// A layer index, not a mask; the rig settings need it shifted, 1 << 8 = 256.
constexpr int kCourseGround = 8;
// Helpers that ride on the rig and touch nothing but the ground.
constexpr int kRigCompanionLayer = 11;
constexpr float kBoxSize = 0.15f;
// The ledge's pad lands the player facing along +x, 1 m above its top (the teleport lowers the body).
const Vector3 kPadTop(3.5f, 0.52f, 3.2f);
// When the remote box is offered to the right hand (seconds into the course).
constexpr float kRemoteOfferAt = 13.5f;

// The default layer is the one the rig treats as ground, so the player can stand on any block and
// the arc can hit it.
GameObject& Block(World& world, const std::string& name, const Vector3& center, const Vector3& size,
                  int layer = kCourseGround) {
    return StaticBox(world, name, center, size, layer);
}

// `position` is the box's centre. To rest on a surface, a caller adds half of kBoxSize, 0.075, to
// the surface's height. The returned grabbable lets the caller set further grab options.
Grabbable& Box(World& world, const std::string& name, const Vector3& position, GrabPhysics physics) {
    GameObject& box = world.CreateGameObject(name);
    box.transform().SetPosition(position);
    box.AddComponent<engine::BoxCollider>().SetSize(Vector3(kBoxSize));
    box.AddComponent<engine::Rigidbody>().SetMass(1.0f);
    auto& grabbable = box.AddComponent<Grabbable>();
    grabbable.GrabPhysics = physics;
    return grabbable;
}

void BuildGround(World& world) {
    world.SetLayerName(kCourseGround, "Ground");
    world.SetLayerName(kRigCompanionLayer, "RigCompanion");
    auto& physics = world.Service<engine::PhysicsWorld>();
    // Leaves the ground as the only layer companions meet. The loop also passes their own layer,
    // so companions do not collide with each other.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kCourseGround) physics.IgnoreLayerCollision(kRigCompanionLayer, layer);
    // Centred at -0.5 and 1 m thick, so the walking surface is at height 0.
    Block(world, "Course Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(30.0f, 1.0f, 30.0f));
    // The near face is at z = 4.1 - 0.1 = 4.0, exactly where the ledge ends.
    Block(world, "Wall", Vector3(0.0f, 1.5f, 4.1f), Vector3(16.0f, 3.0f, 0.2f)).SetTag("World");
    // Covers x from 2 to 7 and z from 1 to 4, with its top at 0.5. The heights in
    // BuildLedgeObjects start from that 0.5.
    Block(world, "Ledge", Vector3(4.5f, 0.25f, 2.5f), Vector3(5.0f, 0.5f, 3.0f));
    // Sinking the centre by half the thickness puts the top at kPadTop: the pad fills 0.50 to
    // 0.52, directly on the ledge.
    GameObject& pad =
        Block(world, "Ledge Pad", kPadTop - Vector3(0.0f, 0.01f, 0.0f), Vector3(2.0f, 0.02f, 1.6f));
    GameObject& landing = world.CreateGameObject("Ledge Pad Landing", &pad.transform());
    // Gives a height of 0.52 + 1 = 1.52, so the feet end at 0.52, on the pad.
    landing.transform().SetPositionAndRotation(kPadTop + Vector3(0.0f, kTeleportLandingRaise, 0.0f),
                                               engine::Euler(0.0f, 90.0f, 0.0f));
    auto& destination = pad.AddComponent<Torvik::TeleportDestination>();
    destination.DestinationTransform = &landing.transform();
    destination.ForcePlayerRotation = true;
    // Off the route: a patch the arc may not land on, and a portal back to the start.
    Block(world, "Lava Patch", Vector3(-3.0f, 0.005f, 1.0f), Vector3(2.0f, 0.01f, 2.0f))
        .AddComponent<Torvik::InvalidTeleportArea>();
    GameObject& portal = world.CreateGameObject("Return Portal");
    portal.transform().SetPosition(Vector3(-6.0f, 1.0f, -4.0f));
    // Centred at height 1 and 2 m tall, the trigger reaches from the floor to 2 m.
    AddTrigger<engine::BoxCollider>(portal).SetSize(Vector3(1.0f, 2.0f, 1.0f));
    GameObject& start = world.CreateGameObject("Course Start");
    start.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    portal.AddComponent<Torvik::TeleportPlayerOnEnter>().TeleportDestination = &start.transform();
}

// The box the right hand lifts from the table at the start and carries along.
void BuildTable(World& world) {
    Block(world, "Table", Vector3(0.75f, 0.4f, 0.35f), Vector3(0.6f, 0.8f, 0.5f));
    // The table top is at 0.4 + 0.4 = 0.8, so the centre goes to 0.875. RigCourseOperator looks
    // this box up by its name.
    Grabbable& box =
        Box(world, "Velocity Box", Vector3(0.6f, 0.8f + kBoxSize * 0.5f, 0.35f), GrabPhysics::Velocity);
    GameObject& point = world.CreateGameObject("Velocity Box Grip", &box.transform());
    point.AddComponent<Torvik::GrabPoint>();
    box.gameObject().AddComponent<Torvik::HalvoGrabpointUpdater>();
    box.gameObject().AddComponent<Torvik::GrabbableVantaEvents>();
}

// On the ledge, in front of and beside the pad's landing spot.
void BuildLedgeObjects(World& world, const PlayerRig& rig) {
    const Vector3 standSize(0.2f, 0.45f, 0.2f);
    // 0.5 + 0.45 = 0.95, which puts the centres of the swap and remote boxes at 1.025.
    const float standTop = 0.5f + standSize.y;
    Block(world, "Swap Stand", Vector3(4.05f, 0.5f + standSize.y * 0.5f, 3.2f), standSize);
    Grabbable& swap =
        Box(world, "Swap Box", Vector3(4.05f, standTop + kBoxSize * 0.5f, 3.2f), GrabPhysics::Velocity);
    swap.SecondaryGrabBehavior = Torvik::OtherGrabBehavior::SwapHands;
    swap.gameObject().AddComponent<Torvik::GrabbableEvents>();
    GameObject& area = world.CreateGameObject("Swap Area");
    // The area spans x 3.5 to 4.3, y 0.7 to 1.5 and z 2.8 to 3.6, so it encloses the swap box on
    // its stand.
    area.transform().SetPosition(Vector3(3.9f, 1.1f, 3.2f));
    AddTrigger<engine::BoxCollider>(area).SetSize(Vector3(0.8f, 0.8f, 0.8f));
    area.AddComponent<Torvik::GrabberArea>();

    Block(world, "Remote Stand", Vector3(5.5f, 0.5f + standSize.y * 0.5f, 3.2f), standSize);
    Grabbable& remote =
        Box(world, "Remote Box", Vector3(5.5f, standTop + kBoxSize * 0.5f, 3.2f), GrabPhysics::Velocity);
    remote.RemoteGrabbable = true;
    // The box stands 2 m along x from the pad's landing spot (5.5 against 3.5), inside this limit
    // of 3 m.
    remote.RemoteGrabDistance = 3.0f;
    auto& cue = world.CreateGameObject("Remote Cue").AddComponent<RemoteGrabbableCue>();
    // With physical hands this is the physical hand's list, not that of the anchor, whose grabber
    // is switched off. The rig must therefore be complete before this function runs.
    cue.collector = rig.right.activeCandidates();
    cue.target = &remote;
    cue.offerAt = kRemoteOfferAt;

    // The box rests on the ledge with its far side at z = 3.825, leaving 0.175 m to the wall.
    Grabbable& joint =
        Box(world, "Joint Box", Vector3(3.7f, 0.5f + kBoxSize * 0.5f, 3.75f), GrabPhysics::PhysicsJoint);
    GameObject& handle = world.CreateGameObject("Joint Box Handle", &joint.transform());
    // 0.075 + 0.02 = 0.095: with a height of 0.04 the handle starts exactly at the box's top face.
    handle.transform().SetLocalPosition(Vector3(0.0f, kBoxSize * 0.5f + 0.02f, 0.0f));
    handle.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f, 0.04f, 0.04f));
    // The handle has no Grabbable of its own; this link names the box that a grab on the handle
    // belongs to.
    handle.AddComponent<Torvik::GrabbableChild>().ParentGrabbable = &joint;

    // Out of reach on a shelf: a box that takes itself into a hand that comes close.
    Block(world, "High Shelf", Vector3(-4.0f, 2.5f, 3.7f), Vector3(1.0f, 0.05f, 0.4f));
    // The shelf's top is at 2.525, so a centre at 2.6 sets the box directly on it.
    Grabbable& autoBox = Box(world, "Auto Box", Vector3(-4.2f, 2.6f, 3.7f), GrabPhysics::Velocity);
    autoBox.gameObject().AddComponent<Torvik::AutoGrabGrabbable>();
    // Beside it, a bell that rings (an action) when grabbed instead of being held.
    Grabbable& bell = Box(world, "Bell", Vector3(-3.8f, 2.6f, 3.7f), GrabPhysics::None);
    bell.gameObject().AddComponent<Torvik::GrabAction>();
}

// Companions that ride on the rig: a belt that stays under the head, a marker held on the tracking
// floor, and a small body kept under the headset.
void BuildRigCompanions(World& world, const PlayerRig& rig) {
    GameObject& belt = world.CreateGameObject("Belt");
    auto& follow = belt.AddComponent<Torvik::RotateWithHMD>();
    follow.Character = rig.controller;
    follow.MovementSmoothing = 0.05f;
    GameObject& floorMark = world.CreateGameObject("Floor Mark", &rig.trackingSpace->transform());
    floorMark.AddComponent<Torvik::CharacterYOffset>();
    GameObject& core = world.CreateGameObject("Body Core", &rig.root->transform());
    // IgnoreRigPairs ran before this body existed, so the layer is what keeps it from colliding
    // with the rig's own controller and hands.
    core.SetLayer(kRigCompanionLayer);
    auto& coreBody = core.AddComponent<engine::CharacterController>();
    coreBody.SetRadius(0.1f);
    coreBody.SetHeight(0.5f);
    // With a height of 0.5 the capsule floats between 0.75 and 1.25 above the root.
    coreBody.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    coreBody.minMoveDistance = 0.0f;
    core.AddComponent<Torvik::CharacterConstraint>();
}
}  // namespace

void BuildRigCourse(World& world) {
    world.Build([&] {
        world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>().DebugFont = "LiberationSans";
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        world.CreateGameObject("Sun").AddComponent<engine::Light>();
        BuildGround(world);
        PlayerRigSettings settings;
        settings.groundLayers = 1 << kCourseGround;
        // The left controller's first button switches between teleport and walking.
        settings.locomotionToggle = {Torvik::ControllerBinding::XButtonDown};
        // Settings not named above keep their defaults: physical hands are on, and the teleport's
        // collision mask falls back to the ground layer.
        const PlayerRig rig = BuildPlayerRig(world, settings);
        BuildTable(world);
        BuildLedgeObjects(world, rig);
        BuildRigCompanions(world, rig);
    });
}

std::filesystem::path RigCourseScriptPath() {
    return SceneScriptPath(kRigCourseScriptFile);
}

// Only stores the builder under the scene's name, so it must run before the scene is loaded by
// that name.
void RegisterRigCourseScene() {
    engine::SceneManager::Register(kRigCourseSceneName, BuildRigCourse);
}

}  // namespace game
