/*
 * Assembles the sandbox from small builders that share one World and one PlayerRig.
 * BuildDeviceSandbox first creates the services, the light and the ground, then the rig, and
 * passes the rig by const reference to the builders that attach markers, pinch grabbers, a
 * follower and a flask to its anchors. Each solid part gets a collider and a separate visual child
 * sized from the same numbers, so what is seen matches what is touched. Registration passes the
 * builder function itself without calling it.
 */
#include "scenes/DeviceSandboxScene.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/FollowRigidbody.h"
#include "input/InputBridge.h"
#include "input/LiquidWobble.h"
#include "input/TrackedDevice.h"
#include "input/VRUtils.h"
#include "input/XRHandsController.h"
#include "input/XRTrackedPoseDriver.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneScripts.h"
#include "scenes/Visuals.h"

namespace game {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using engine::World;

// A layer index, not a mask: SetLayer takes it as it is, while the rig's groundLayers needs the
// bit 1 << 8 = 256.
constexpr int kGround = 8;
// Helpers on the hands that touch nothing.
constexpr int kHandHelperLayer = 2;
constexpr float kCubeSize = 0.15f;
// The centre of the stand's upper face. The stand's height and the pinch cube's start are both
// derived from it, so moving it keeps the two together.
const Vector3 kStandTop(0.35f, 0.925f, 0.45f);
constexpr Color kFloorColor{0.35f, 0.38f, 0.42f, 1.0f};
constexpr Color kStandColor{0.5f, 0.4f, 0.3f, 1.0f};
constexpr Color kCubeColor{0.9f, 0.8f, 0.2f, 1.0f};
constexpr Color kBridgeMarkerColor{0.2f, 0.9f, 0.3f, 1.0f};
constexpr Color kDriverMarkerColor{0.9f, 0.3f, 0.8f, 1.0f};
constexpr Color kFollowerColor{0.3f, 0.6f, 0.9f, 0.7f};
constexpr Color kGlassColor{0.85f, 0.9f, 1.0f, 0.3f};
constexpr Color kLiquidColor{0.2f, 0.7f, 0.4f, 1.0f};

// The floor box is 1 thick and centred at y = -0.5, so its top lies at y = 0, and its width of 12
// reaches 6 each way from the origin.
void BuildGround(World& world) {
    world.SetLayerName(kGround, "Ground");
    GameObject& floor = world.CreateGameObject("Sandbox Floor");
    floor.SetLayer(kGround);
    floor.isStatic = true;
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.SetCenter(Vector3(0.0f, -0.5f, 0.0f));
    box.SetSize(Vector3(12.0f, 1.0f, 12.0f));
    AddShapeChild(floor, "Floor Surface", Shape::Cube, kFloorColor, box.center(), box.size());
    GameObject& stand = world.CreateGameObject("Stand");
    stand.SetLayer(kGround);
    stand.isStatic = true;
    // Boxes are placed by their centre: half of 0.925 is 0.4625, which puts the base on the floor
    // at y = 0 and the top at kStandTop.y.
    stand.transform().SetPosition(Vector3(kStandTop.x, 0.5f * kStandTop.y, kStandTop.z));
    const Vector3 size(0.3f, kStandTop.y, 0.3f);
    stand.AddComponent<engine::BoxCollider>().SetSize(size);
    AddShapeChild(stand, "Stand Surface", Shape::Cube, kStandColor, Vector3(0.0f), size);
}

// One marker per device and follower kind, under the tracking space, so both kinds meet the anchors.
void BuildMarkers(World& world, const PlayerRig& rig) {
    const char* names[3] = {"Headset", "Left", "Right"};
    // The index picks the name and is also cast to both device enums, so the order of the names
    // has to match the values 0, 1 and 2 in each of them.
    for (int device = 0; device < 3; ++device) {
        GameObject& bridged = Child(world, *rig.trackingSpace, std::string(names[device]) + " Device Marker");
        bridged.AddComponent<Torvik::TrackedDevice>().Device = static_cast<Torvik::TrackableDevice>(device);
        // The cube sits 0.04 above its device's pose and the sphere below sits 0.04 under it, so
        // the two stay 0.08 apart and can be told apart even when both components report the same
        // pose.
        AddShapeChild(bridged, "Marker", Shape::Cube, kBridgeMarkerColor, Vector3(0.0f, 0.04f, 0.0f),
                      Vector3(0.02f));
        GameObject& driven =
            Child(world, *rig.trackingSpace, std::string(names[device]) + " Pose Driver Marker");
        driven.AddComponent<Torvik::XRTrackedPoseDriver>().Device =
            static_cast<Torvik::TrackableXRDevice>(device);
        AddShapeChild(driven, "Marker", Shape::Sphere, kDriverMarkerColor, Vector3(0.0f, -0.04f, 0.0f),
                      Vector3(0.02f));
    }
}

// No tracked hands are simulated: the pinches are read from the controllers' triggers.
void BuildPinches(World& world, const PlayerRig& rig) {
    // The controller component drives the grabbers of the rig's own anchors, which is why this
    // runs after the rig is built and why the rig is built without physical hands.
    auto& hands = world.CreateGameObject("Hand Tracking").AddComponent<Torvik::XRHandsController>();
    hands.LeftPinchGrabber = rig.left.grab;
    hands.RightPinchGrabber = rig.right.grab;
    hands.OnLeftPinchAction = std::make_shared<engine::InputAction>(
        "LeftPinch", engine::InputActionType::Value, "<XRController>{LeftHand}/{trigger}");
    hands.OnRightPinchAction = std::make_shared<engine::InputAction>(
        "RightPinch", engine::InputActionType::Value, "<XRController>{RightHand}/{trigger}");

    GameObject& cube = world.CreateGameObject("Pinch Cube");
    // Half the cube's size is 0.075, so its centre starts at y = 1.0 and its lower face rests
    // exactly on the stand's top at 0.925.
    cube.transform().SetPosition(kStandTop + Vector3(0.0f, 0.5f * kCubeSize, 0.0f));
    cube.AddComponent<engine::BoxCollider>().SetSize(Vector3(kCubeSize));
    cube.AddComponent<engine::Rigidbody>().SetMass(0.5f);
    cube.AddComponent<Torvik::Grabbable>();
    AddShapeChild(cube, "Cube Surface", Shape::Cube, kCubeColor, Vector3(0.0f), Vector3(kCubeSize));
}

void BuildFollower(World& world, const PlayerRig& rig) {
    GameObject& body = world.CreateGameObject("Hand Follower");
    body.SetLayer(kHandHelperLayer);
    // The radius of 0.04 matches the visual sphere's diameter of 0.08 below.
    AddTrigger<engine::SphereCollider>(body).SetRadius(0.04f);
    AddKinematicBody(body);
    // The body is created at the world's root instead of under the hand, so it moves only through
    // this component, which refers to the left anchor's transform.
    body.AddComponent<Torvik::FollowRigidbody>().FollowTransform = &rig.left.anchor->transform();
    AddShapeChild(body, "Follower Surface", Shape::Sphere, kFollowerColor, Vector3(0.0f), Vector3(0.08f));
}

void BuildFlask(World& world, const PlayerRig& rig) {
    GameObject& flask = Child(world, *rig.left.anchor, "Flask", Vector3(0.0f, 0.08f, 0.05f));
    AddShapeChild(flask, "Glass", Shape::Cylinder, kGlassColor, Vector3(0.0f), Vector3(0.08f, 0.06f, 0.08f));
    GameObject& liquid = Child(world, flask, "Liquid", Vector3(0.0f, -0.02f, 0.0f));
    // The liquid is scaled itself and carries its shape directly, unlike the glass, so the shape
    // and the wobble component share one object. Its width of 0.07 keeps it inside the glass's
    // 0.08.
    liquid.transform().SetLocalScale(Vector3(0.07f, 0.04f, 0.07f));
    AddShape(liquid, Shape::Cylinder, kLiquidColor);
    liquid.AddComponent<Torvik::LiquidWobble>();
}
}  // namespace

void BuildDeviceSandbox(World& world) {
    world.Build([&] {
        world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>().DebugFont = "LiberationSans";
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        GameObject& sun = world.CreateGameObject("Sun");
        sun.transform().SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
        sun.AddComponent<engine::Light>();
        BuildGround(world);
        PlayerRigSettings settings;
        settings.groundLayers = 1 << kGround;
        // The pinches grab with the anchors' own grabbers.
        settings.physicalHands = false;
        // The struct ends with this lambda. What the builders keep are the anchors and grabbers it
        // names, not the struct, so a new builder must not store a reference to it.
        const PlayerRig rig = BuildPlayerRig(world, settings);
        BuildMarkers(world, rig);
        BuildPinches(world, rig);
        BuildFollower(world, rig);
        BuildFlask(world, rig);
    });
}

std::filesystem::path DeviceSandboxScriptPath() {
    return SceneScriptPath(kDeviceSandboxScriptFile);
}

void RegisterDeviceSandboxScene() {
    engine::SceneManager::Register(kDeviceSandboxSceneName, BuildDeviceSandbox);
}

}  // namespace game
