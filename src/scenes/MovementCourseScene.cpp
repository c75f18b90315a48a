/*
 * Builds the movement course as a world of plain boxes, a player rig and the tools the player
 * meets on the way. BuildMovementCourse runs the builders inside one Build call. Ground and
 * platforms need only the world, while the box, the grapple and the jet also need the finished
 * rig, because their colliders are paired off against its controller. Positions come from the
 * movement_course constants, so moving a part means changing the header and the device script
 * together. One layer, kCourseGround, ties the pieces together: floor, ledges, stands and decks
 * carry it, and the rig's ground checks and the grapple's mask select it.
 */
#include "scenes/MovementCourseScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "input/MoveToWaypoint.h"
#include "input/VRUtils.h"
#include "input/Waypoint.h"
#include "player/ArmSwingLocomotion.h"
#include "player/CalibratePlayerHeight.h"
#include "player/Climbable.h"
#include "player/GrappleShot.h"
#include "player/HandJet.h"
#include "player/MovingPlatform.h"
#include "player/PlayerClimbing.h"
#include "player/PlayerMovingPlatformSupport.h"
#include "player/PlayerScaler.h"
#include "player/TorvikPlayerController.h"
#include "player/Zipline.h"
#include "scenes/MovementCourseLog.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneScripts.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;
using namespace movement_course;

// A layer index, not a mask: SetLayer takes 8 itself, while the layer masks below take 1 << 8 =
// 256.
constexpr int kCourseGround = 8;
// With climbing on the rig the body hangs below the root: standing, the root is this high.
constexpr float kRootAboveFeet = 1.1f;
constexpr float kPlatformSpeed = 1.0f;  // m/s
constexpr float kFerryWaits = 1.5f;     // seconds at each end (the first wait from the start)
// Side of the square post in x and z. It is wider than the 0.15 m box, which therefore rests
// wholly on its stand.
constexpr float kStandSize = 0.2f;
constexpr float kBoxSize = 0.15f;

// A post on the ground under an object of the given height, its top at the object's underside.
void Stand(World& world, const std::string& name, const Vector3& object, float objectHeight, float ground) {
    // The object's position is its centre, so half its height comes off to find the underside. The
    // carry box at y 4.875, 0.15 m high, gives a top of 4.8; from ledge A at 4.0 the post is 0.8 m
    // tall and centred at 4.4. The object must sit above the ground height given, or the post's
    // height would be zero or negative.
    const float top = object.y - objectHeight * 0.5f;
    StaticBox(world, name, Vector3(object.x, (ground + top) * 0.5f, object.z),
              Vector3(kStandSize, top - ground, kStandSize), kCourseGround);
}

void BuildGround(World& world) {
    world.SetLayerName(kCourseGround, "Ground");
    // Centred half a metre down and 1 m thick, so the walking surface is y = 0, the ground height
    // the jet's stand is built from. In z it runs from -14 to 26, which takes in the ferry's start
    // and the zipline at 22.6.
    StaticBox(world, "Course Floor", Vector3(0.0f, -0.5f, 6.0f), Vector3(30.0f, 1.0f, 40.0f), kCourseGround);
    // Boxes are placed by their centres, so half the depth is added to the face: 4.0 + 1.5 puts
    // the centre at z 5.5 and the block from 4 to 7. Its top at y 4 is ledge A.
    GameObject& wall =
        StaticBox(world, "Wall", Vector3(0.0f, kLedgeTop * 0.5f, kWallFace + kLedgeADepth * 0.5f),
                  Vector3(4.0f, kLedgeTop, kLedgeADepth), kCourseGround);
    wall.SetTag("World");
    StaticBox(world, "Ledge B", Vector3(0.0f, kLedgeTop * 0.5f, kLedgeBStart + kLedgeBDepth * 0.5f),
              Vector3(4.0f, kLedgeTop, kLedgeBDepth), kCourseGround);
    // Spans y 7.0 to 7.5 and z 17 to 19, leaving the floor below open for the jet's stand at z
    // 17.55.
    StaticBox(world, "Ledge C", kLedgeC, kLedgeCSize, kCourseGround);
}

// A kinematic deck carried between two waypoints, pausing at each, and the platform it is.
GameObject& Shuttle(World& world, const std::string& name, const Vector3& from, const Vector3& to,
                    const Vector3& size, float waits, Torvik::MovingPlatformMethod method) {
    GameObject& deck = world.CreateGameObject(name);
    deck.SetLayer(kCourseGround);
    deck.transform().SetPosition(from);
    deck.AddComponent<engine::BoxCollider>().SetSize(size);
    AddKinematicBody(deck);
    auto& start = world.CreateGameObject(name + " Start").AddComponent<Torvik::Waypoint>();
    start.transform().SetPosition(from);
    auto& end = world.CreateGameObject(name + " End").AddComponent<Torvik::Waypoint>();
    end.transform().SetPosition(to);
    // The waypoints name each other, so the route is a closed loop with a next stop at either end.
    start.Destination = &end;
    end.Destination = &start;
    auto& mover = deck.AddComponent<Torvik::MoveToWaypoint>();
    // The deck is already at the start, so its first target is the far end.
    mover.Destination = &end;
    mover.MovementSpeed = kPlatformSpeed;
    mover.StartDelay = waits;
    mover.MoveInUpdate = false;  // one step per physics step: the speed is the speed
    deck.AddComponent<Torvik::MovingPlatform>().MovementMethod = method;
    return deck;
}

void BuildPlatforms(World& world) {
    // The deck is 0.1 m thick around y 0.1, which makes its top kFerryTop, 0.15; change the
    // thickness and that constant must follow. At the dock its front edge is at 3.1 + 0.8 = 3.9, a
    // 0.1 m gap before the wall. The 5.1 m trip takes about 5.1 s at 1 m/s.
    Shuttle(world, "Ferry", kFerryStart, kFerryDock, Vector3(1.6f, 0.1f, 1.6f), kFerryWaits,
            Torvik::MovingPlatformMethod::PositionDifference);
    // The top is 3.9 + 0.1 = 4.0, level with both ledges. The edges meet them as well: 7.8 - 0.8 =
    // 7.0 is the end of ledge A and 11.2 + 0.8 = 12.0 the start of ledge B, so the player can walk
    // across without a step or a gap.
    Shuttle(world, "Lift", kLiftDockA, kLiftDockB, Vector3(1.6f, 0.2f, 1.6f), kLiftWaits,
            Torvik::MovingPlatformMethod::ParentToPlatform);
}

// Sets no layer, so a hold is not put among the ground that the rig stands on and the grapple
// hits. The Climbable is returned so that a caller can add more to the same object, as the zipline
// does.
Torvik::Climbable& Hold(World& world, const std::string& name, const Vector3& at, const Vector3& size) {
    GameObject& hold = world.CreateGameObject(name);
    hold.transform().SetPosition(at);
    hold.AddComponent<engine::BoxCollider>().SetSize(size);
    return hold.AddComponent<Torvik::Climbable>();
}

// Rungs are numbered from 1 in array order, bottom to top, 0.7 m apart and alternating sides. Each
// is 0.08 m deep around z 3.94, so its back is 0.02 m clear of the wall's face at 4.0.
void BuildWallHolds(World& world) {
    int number = 1;
    for (const Vector3& rung : kRungs)
        Hold(world, "Rung " + std::to_string(number++), rung, Vector3(0.3f, 0.04f, 0.08f));
    Hold(world, "Ledge Handle", kLedgeHandle, Vector3(0.8f, 0.04f, 0.04f));
}

// What the hands carry never pushes the body that carries it.
void KeepOffTheBody(GameObject& carried, const PlayerRig& rig) {
    // Both pointers are dereferenced directly, so the object's collider must be added before this
    // call and the rig must already have its controller.
    engine::Physics::IgnoreCollision(*carried.GetComponent<engine::Collider>(), *rig.controller);
}

// A box that rests on its stand and follows the hand that takes it.
void BuildCarryBox(World& world, const PlayerRig& rig) {
    Stand(world, "Box Stand", kCarryBox, kBoxSize, kLedgeTop);
    GameObject& box = world.CreateGameObject("Carry Box");
    box.transform().SetPosition(kCarryBox);
    box.AddComponent<engine::BoxCollider>().SetSize(Vector3(kBoxSize));
    box.AddComponent<engine::Rigidbody>().SetMass(1.0f);
    // Velocity grabbing leaves the box a moving physics body while held, unlike the tools, which
    // are held kinematically and parented to the hand.
    box.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::Velocity;
    KeepOffTheBody(box, rig);
}

// A held tool resting on a stand: it rides in the hand that takes it, as it lay.
GameObject& Tool(World& world, const PlayerRig& rig, const std::string& name, const Vector3& at,
                 const Vector3& size, float ground) {
    // The stand is made from the tool's own height, so a resized tool still starts resting exactly
    // on its post.
    Stand(world, name + " Stand", at, size.y, ground);
    GameObject& tool = world.CreateGameObject(name);
    tool.transform().SetPosition(at);
    tool.AddComponent<engine::BoxCollider>().SetSize(size);
    tool.AddComponent<engine::Rigidbody>().SetMass(0.5f);
    auto& grabbable = tool.AddComponent<Torvik::Grabbable>();
    grabbable.GrabPhysics = Torvik::GrabPhysics::Kinematic;
    grabbable.ParentToHands = true;
    KeepOffTheBody(tool, rig);
    return tool;
}

engine::LineRenderer& Line(World& world, const std::string& name) {
    auto& line = world.CreateGameObject(name).AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = 0.01f;
    // Lines start hidden; the cable is switched on by its builder, and the grapple's two lines
    // stay off until something enables them.
    line.SetEnabled(false);
    return line;
}

void BuildGrapple(World& world, const PlayerRig& rig) {
    GameObject& gun = Tool(world, rig, "Grapple Gun", kGrapple, Vector3(0.08f, 0.08f, 0.25f), kLedgeTop);
    // The gun is 0.25 m long, so its front is at 0.125 and the muzzle sits 0.025 m beyond it,
    // outside the gun's own collider.
    GameObject& muzzle = Child(world, gun, "Muzzle", Vector3(0.0f, 0.0f, 0.15f));
    auto& sound = gun.AddComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    GameObject& marker = world.CreateGameObject("Hook Marker");
    // The marker starts inactive, and the climb helper made as its child is inactive with it, so
    // neither shows up in the course at the start.
    marker.SetActive(false);
    auto& helper = Child(world, marker, "Climb Helper").AddComponent<Torvik::Climbable>();
    auto& grapple = gun.AddComponent<Torvik::GrappleShot>();
    grapple.GrappleReelForce = 1.5f;
    // Only kCourseGround is selected: ledges, floor, stands and decks count, while rungs, the
    // carry box and the tools do not.
    grapple.GrappleLayers = 1 << kCourseGround;
    grapple.MuzzleTransform = &muzzle.transform();
    grapple.HitTargetPrefab = &marker.transform();
    grapple.GrappleLine = &Line(world, "Grapple Line");
    grapple.HelperLine = &Line(world, "Grapple Aim Line");
    grapple.GrappleShotSound = engine::AudioClip::Create("GrappleShot", 0.4f);
    grapple.ClimbHelper = &helper;
}

void BuildJet(World& world, const PlayerRig& rig) {
    GameObject& jet = Tool(world, rig, "Hand Jet", kJet, Vector3(0.1f, 0.1f, 0.2f), 0.0f);
    auto& sound = jet.AddComponent<engine::AudioSource>();
    sound.clip = engine::AudioClip::Create("JetLoop", 1.0f);
    sound.loop = true;
    sound.playOnAwake = false;
    auto& flame =
        Child(world, jet, "Jet Flame", Vector3(0.0f, 0.0f, -0.12f)).AddComponent<engine::ParticleSystem>();
    flame.main.playOnAwake = false;
    jet.AddComponent<Torvik::HandJet>().JetFX = &flame;
}

// A trolley on a cable: a hold the hand hangs from (so the player rides along) that its trigger
// runs to the far end.
void BuildZipline(World& world) {
    auto& cable = Line(world, "Zipline Cable");
    cable.SetPositions({kZiplineStart, kZiplineEnd});
    // Undoes the hidden state that Line leaves, since the cable is scenery and should be visible
    // from the start.
    cable.SetEnabled(true);
    GameObject& start = world.CreateGameObject("Zipline Start");
    start.transform().SetPosition(kZiplineStart);
    GameObject& end = world.CreateGameObject("Zipline End");
    end.transform().SetPosition(kZiplineEnd);
    // The trolley's centre hangs 0.1 m under the cable, at y 1.9. The two end transforms stay on
    // the cable itself at y 2.0.
    Torvik::Climbable& trolley =
        Hold(world, "Zipline Trolley", kZiplineStart - Vector3(0.0f, 0.1f, 0.0f), Vector3(0.1f, 0.1f, 0.3f));
    auto& sound = trolley.gameObject().AddComponent<engine::AudioSource>();
    sound.clip = engine::AudioClip::Create("ZiplineRun", 1.0f);
    sound.loop = true;
    sound.playOnAwake = false;
    auto& zipline = trolley.gameObject().AddComponent<Torvik::Zipline>();
    zipline.ZiplineStart = &start.transform();
    zipline.ZiplineEnd = &end.transform();
    // In metres per second; the 8 m cable takes about 2.7 s end to end.
    zipline.ZiplineSpeed = 3.0f;
}

// The scaler acts on the transforms listed in ScaleObjects, so a new statue must be appended there
// too. Each is a 0.5 m cube centred at y 0.25, resting on the floor.
void BuildStatues(World& world) {
    auto& scaler = world.CreateGameObject("Statue Scaler").AddComponent<Torvik::PlayerScaler>();
    int number = 1;
    for (const Vector3& at : kStatues) {
        GameObject& statue = world.CreateGameObject("Statue " + std::to_string(number++));
        statue.transform().SetPosition(at);
        statue.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f));
        scaler.ScaleObjects.emplace_back(&statue.transform());
    }
}

// Climbing, platform support, height calibration (also on the right stick's click) and arm swing,
// on the rig's root.
void AddMovementToRig(World& world, const PlayerRig& rig) {
    GameObject& root = *rig.root;
    auto& climbing = root.AddComponent<Torvik::PlayerClimbing>();
    // Climbing follows the hand anchors, so the rig must have built both before this runs.
    climbing.LeftControllerTransform = &rig.left.anchor->transform();
    climbing.RightControllerTransform = &rig.right.anchor->transform();
    // The same mask as the rig's groundLayers setting; keep the two equal so that both agree on
    // what counts as ground.
    root.AddComponent<Torvik::PlayerMovingPlatformSupport>().GroundedLayers = 1 << kCourseGround;
    auto& calibration = root.AddComponent<Torvik::CalibratePlayerHeight>();
    calibration.PlayerController = rig.player;
    calibration.CalibrateHeightAction =
        world.Service<engine::InputSystem>().CreateAction("Calibrate Height", engine::InputActionType::Button,
                                                          "<XRController>{RightHand}/{primary2DAxisClick}");
    root.AddComponent<Torvik::ArmSwingLocomotion>();
}
}  // namespace

void BuildMovementCourse(World& world) {
    world.Build([&] {
        world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>().DebugFont = "LiberationSans";
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        world.CreateGameObject("Sun").AddComponent<engine::Light>();
        BuildGround(world);
        BuildPlatforms(world);
        PlayerRigSettings settings;
        // The ferry's own height cancels out: 0.1 + (0.15 - 0.1 + 1.1) = 1.25, which is the deck's
        // top plus the root's height. In z the player starts at -2.0 + 0.5 = -1.5, inside the
        // deck's front edge at -1.2.
        settings.position =
            kFerryStart + Vector3(0.0f, kFerryTop - kFerryStart.y + kRootAboveFeet, kPlayerOnFerry);
        settings.groundLayers = 1 << kCourseGround;
        const PlayerRig rig = BuildPlayerRig(world, settings);
        AddMovementToRig(world, rig);
        BuildWallHolds(world);
        BuildCarryBox(world, rig);
        BuildGrapple(world, rig);
        BuildJet(world, rig);
        BuildZipline(world);
        BuildStatues(world);
        world.CreateGameObject("Course Log").AddComponent<MovementCourseLog>();
    });
}

std::filesystem::path MovementCourseScriptPath() {
    return SceneScriptPath(kMovementCourseScriptFile);
}

void RegisterMovementCourseScene() {
    // Hands over the builder itself; registering creates no objects.
    engine::SceneManager::Register(kMovementCourseSceneName, BuildMovementCourse);
}

}  // namespace game
