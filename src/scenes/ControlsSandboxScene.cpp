/*
 * Builds a practice area of hand-operated controls around a player rig and joins them through
 * event listeners: a control raises an event, and a lambda passes it to a door, a label, the
 * vehicle or the shared ControlsSandboxTally. BuildControlsSandbox calls one builder per station,
 * creating the tally and the vehicle before the builders that bind to them. Where the scripted
 * operator has to reach a control, its place comes from ControlsSandboxLayout, which the
 * operator's script reads too, so the two stay in step when a value there changes.
 */
#include "scenes/ControlsSandboxScene.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "controls/Button.h"
#include "controls/ConstrainLocalPosition.h"
#include "controls/CustomCenterOfMass.h"
#include "controls/DoorHelper.h"
#include "controls/DrawerSound.h"
#include "controls/FixNonUniformScale.h"
#include "controls/HingeHelper.h"
#include "controls/JointBreaker.h"
#include "controls/JointHelper.h"
#include "controls/JoystickControl.h"
#include "controls/JoystickVehicleControl.h"
#include "controls/Lever.h"
#include "controls/Slider.h"
#include "controls/SliderLinear.h"
#include "controls/SlidingDoorMover.h"
#include "controls/SteeringWheel.h"
#include "controls/VehicleController.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "scenes/ControlsSandboxTally.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::World;
using Layout = ControlsSandboxLayout;

// The left hand's solid palm touches only what stands on the doors' layer.
constexpr int kPalmLayer = 9;
// The hinged door is put on this layer. The value has to stay within 0..31, the range AddPalm
// loops over, or the palm would be left with no layer to touch.
constexpr int kDoorLayer = 10;
// Small enough to start clear of the closed door: the operator's hand waits 0.12 in front of the
// hinge plane, the panel takes 0.02 of that and the sphere 0.03, which leaves 0.07.
constexpr float kPalmRadius = 0.03f;

// The door and drawer clips take their names from constants of ControlsSandboxTally, so keep using
// those rather than retyping the strings here.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds = 0.5f) {
    return engine::AudioClip::Create(name, seconds);
}

// Callers hand the returned text's address to a control or bind a listener to it, so the label has
// to live as long as the control that writes to it.
engine::Text& Label(World& world, const std::string& name, const Vector3& position, const std::string& text) {
    GameObject& object = world.CreateGameObject(name);
    object.transform().SetPosition(position);
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    return label;
}

// The size is in the object's own space, so a later scale multiplies it: the uniform box asks for
// 1 and ends up 0.8 by 0.4 by 0.4. Callers that set no position afterwards leave the box at its
// parent's origin.
GameObject& Box(World& world, const std::string& name, const Vector3& size, GameObject* parent = nullptr) {
    GameObject& object = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
}

// Gravity is off by default so that controls mounted on joints do not sag; the breakaway handle
// and the vehicle ask for it.
engine::Rigidbody& Body(GameObject& object, float mass = 1.0f, bool gravity = false) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetUseGravity(gravity);
    return body;
}

// A grabbable that does not move itself: the control on it turns its pose into values.
Torvik::Grabbable& StillGrabbable(GameObject& object) {
    auto& grabbable = object.AddComponent<Torvik::Grabbable>();
    grabbable.GrabPhysics = Torvik::GrabPhysics::None;
    return grabbable;
}

void BuildFloor(World& world) {
    GameObject& floor = Box(world, "Floor", Vector3(200.0f, 1.0f, 200.0f));
    // The slab is 1 thick, so centring it at -0.5 puts its top face at y = 0, the height the rest
    // of the scene is measured from.
    floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
}

// The left hand's palm: a small solid sphere that pushes doors.
void AddPalm(World& world, PlayerRig& rig) {
    GameObject& palm = Child(world, *rig.left.anchor, "LeftPalm", Vector3(0.0f));
    palm.SetLayer(kPalmLayer);
    // The tracked hand moves the palm, so its body is kinematic: it pushes the door without being
    // pushed back.
    AddKinematicBody(palm);
    palm.AddComponent<engine::SphereCollider>().SetRadius(kPalmRadius);
    // The layer rules belong to the physics world and not to the palm, so they apply to whatever
    // else is put on the palm's layer as well.
    auto& physics = engine::PhysicsWorld::Current();
    // The last argument is true for every layer but kDoorLayer, which switches those contacts off.
    // Without this the solid palm would also knock against the lever, the drawer and the other
    // controls it passes.
    for (int layer = 0; layer < 32; ++layer)
        physics.IgnoreLayerCollision(kPalmLayer, layer, layer != kDoorLayer);
}

// The lever's handle stands up from its pivot; pulled towards the player it switches up (100 %),
// pushed away it switches down. Up opens the sliding door, down closes it.
void BuildLeverAndSlidingDoor(World& world, ControlsSandboxTally& tally) {
    GameObject& frame = world.CreateGameObject("SlidingDoorFrame");
    // The door is 2 high and centred on this frame at y = 1, so it spans from the floor to 2.
    frame.transform().SetPosition(Vector3(1.5f, 1.0f, 2.5f));
    GameObject& door = Box(world, kSandboxSlidingDoorName, Vector3(1.0f, 2.0f, 0.05f), &frame);
    auto& mover = door.AddComponent<Torvik::SlidingDoorMover>();

    GameObject& base = world.CreateGameObject("LeverBase");
    // This turn stands the base's local z upright and points its local x at world -x. A positive
    // hinge angle about that x therefore tips the handle towards the player, the direction that
    // counts as up.
    base.transform().SetPositionAndRotation(Layout::leverPivot, engine::Euler(-90.0f, 180.0f, 0.0f));
    GameObject& handle = Box(world, kSandboxLeverName, Vector3(0.04f, 0.04f, 0.3f), &base);
    // Half the handle's length of 0.3, so the box runs from the pivot to the tip and the handle
    // swings about its end instead of its middle.
    handle.GetComponent<engine::BoxCollider>()->SetCenter(Vector3(0.0f, 0.0f, 0.15f));
    Body(handle, 0.5f);
    // The hinge first: it counts its angle from the pose at its wake, before the lever turns.
    auto& hinge = handle.AddComponent<engine::HingeJoint>();
    hinge.SetAxis(Vector3(1.0f, 0.0f, 0.0f));
    hinge.useLimits = true;
    hinge.limits.min = -45.0f;
    hinge.limits.max = 45.0f;
    StillGrabbable(handle);
    auto& lever = handle.AddComponent<Torvik::Lever>();
    lever.AllowPhysicsForces = false;
    lever.ReturnToCenter = false;
    lever.SwitchOnSound = Clip("LeverOn");
    lever.SwitchOffSound = Clip("LeverOff");
    // The mover gets a target only at the two switch events. While the lever stands between them
    // no listener here sends a new one, so the last target stands.
    lever.onLeverUp.AddListener(mover, [](Torvik::SlidingDoorMover& m) { m.SetTargetPosition(1.0f); });
    lever.onLeverDown.AddListener(mover, [](Torvik::SlidingDoorMover& m) { m.SetTargetPosition(0.0f); });
    lever.onLeverUp.AddListener(tally, [](ControlsSandboxTally& t) { ++t.leverUps; });
    lever.onLeverDown.AddListener(tally, [](ControlsSandboxTally& t) { ++t.leverDowns; });
}

// A push button whose click unlocks the hinged door beside it.
void BuildButtonAndDoor(World& world, ControlsSandboxTally& tally) {
    GameObject& doorFrame = world.CreateGameObject("DoorFrame");
    doorFrame.transform().SetPosition(Layout::doorHinge);
    GameObject& door = world.CreateGameObject(kSandboxHingedDoorName, &doorFrame.transform());
    door.SetLayer(kDoorLayer);
    // Closed, the door stands at a local y of 180 degrees; the panel reaches from the hinge to +x.
    door.transform().SetLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    auto& panel = door.AddComponent<engine::BoxCollider>();
    panel.SetSize(Vector3(Layout::doorWidth, 1.2f, 0.04f));
    // The half turn above flips local x, so a negative centre puts the panel on the world's +x
    // side; with a positive one it would stand on the far side of the hinge, away from where the
    // operator pushes.
    panel.SetCenter(Vector3(-0.5f * Layout::doorWidth, 0.0f, 0.0f));
    Body(door, 5.0f);
    auto& hinge = door.AddComponent<engine::HingeJoint>();
    hinge.SetAxis(Vector3(0.0f, 1.0f, 0.0f));
    hinge.useLimits = true;
    // The range is symmetric, so the door can swing to either side of its closed pose.
    hinge.limits.min = -110.0f;
    hinge.limits.max = 110.0f;
    hinge.useSpring = true;  // a door closer
    // A soft spring lets the palm win while it pushes and brings the door back afterwards; the
    // damper takes speed out of that return.
    hinge.spring.spring = 2.0f;
    hinge.spring.damper = 1.0f;
    // The follower and the bolt are children of the door, so they ride along as it swings and keep
    // their places on the panel.
    GameObject& follower = Child(world, door, "HandleFollower", Vector3(-0.5f, 0.0f, -0.03f));
    follower.transform().SetLocalEulerAngles(Vector3(0.0f, 270.0f, 0.0f));
    GameObject& bolt = Child(world, door, "Bolt", Vector3(-0.58f, 0.0f, 0.0f));
    auto& helper = door.AddComponent<Torvik::DoorHelper>();
    helper.DoorOpenSound = Clip(ControlsSandboxTally::kDoorOpenClip);
    helper.DoorCloseSound = Clip(ControlsSandboxTally::kDoorCloseClip);
    helper.HandleFollower = &follower.transform();
    helper.DoorLockTransform = &bolt.transform();
    // The door starts locked, and the button's down event below is what clears the flag. No
    // listener here sets it again, so the operator's script has to press the button before it
    // pushes the panel.
    helper.DoorIsLocked = true;

    // The cap moves in its base's space (a tenth of a metre to the unit).
    GameObject& base = world.CreateGameObject("ButtonBase");
    base.transform().SetPosition(Layout::buttonBase);
    base.transform().SetLocalScale(Vector3(0.1f));
    GameObject& cap = world.CreateGameObject(kSandboxButtonName, &base.transform());
    // In a base scaled by 0.1 this is 0.055 above buttonBase, the same offset the operator's
    // script adds to find the cap. Change the height or the scale and the script's offset has to
    // follow.
    cap.transform().SetLocalPosition(Vector3(0.0f, 0.55f, 0.0f));
    // One unit here is 0.1 in the world, so the trigger covers 0.005 to 0.105 above the base. As a
    // trigger it senses a hand without blocking it.
    AddTrigger<engine::BoxCollider>(cap).SetSize(Vector3(1.0f, 1.0f, 1.0f));
    AddKinematicBody(cap);
    auto& audio = cap.AddComponent<engine::AudioSource>();
    audio.playOnAwake = false;
    auto& button = cap.AddComponent<Torvik::Button>();
    button.AllowPhysicsForces = false;
    button.ButtonClick = Clip("ButtonDown");
    button.ButtonClickUp = Clip("ButtonUp");
    button.onButtonDown.AddListener(helper, [](Torvik::DoorHelper& d) { d.DoorIsLocked = false; });
    button.onButtonDown.AddListener(tally, [](ControlsSandboxTally& t) { ++t.buttonDowns; });
    button.onButtonUp.AddListener(tally, [](ControlsSandboxTally& t) { ++t.buttonUps; });
}

// A drawer on a configurable joint that slides along its cabinet's x (towards the player), with
// its slide reported by a Slider and its sounds by a DrawerSound.
void BuildDrawer(World& world) {
    GameObject& cabinet = world.CreateGameObject("Cabinet");
    // The quarter turn about y points the cabinet's local x at world -z, towards the player, so a
    // growing local x means a drawer further out.
    cabinet.transform().SetPositionAndRotation(Layout::cabinet, engine::Euler(0.0f, 90.0f, 0.0f));
    GameObject& drawer = Box(world, kSandboxDrawerName, Vector3(0.3f, 0.12f, 0.4f), &cabinet);
    // The drawer starts closed, one drawerTravel behind the cabinet's origin. Fully out it stands
    // as far in front, so a whole pull is 2 * drawerTravel, the distance the operator's hand
    // covers.
    drawer.transform().SetLocalPosition(Vector3(-Layout::drawerTravel, 0.0f, 0.0f));
    Body(drawer, 2.0f);
    AddSlideJoint(drawer, Layout::cabinet, Layout::drawerTravel);
    // Unlike the controls made with StillGrabbable, the drawer has to follow the hand itself;
    // moved as a physics body, it stays under the hold of its slide joint.
    drawer.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::Velocity;
    auto& slider = drawer.AddComponent<Torvik::Slider>();
    auto& sound = drawer.AddComponent<Torvik::DrawerSound>();
    sound.DrawerOpenSound = Clip(ControlsSandboxTally::kDrawerOpenClip);
    sound.DrawerCloseSound = Clip(ControlsSandboxTally::kDrawerCloseClip);
    // The sound component gets the drawer's position through this listener, so the slider has to
    // stay on the drawer even though nothing else here reads it.
    slider.onSliderChange.AddListener(sound, &Torvik::DrawerSound::OnDrawerUpdate);
}

// A knob that slides along a short rail, held inside a box by ConstrainLocalPosition.
void BuildRailKnob(World& world) {
    GameObject& rail = world.CreateGameObject("Rail");
    rail.transform().SetPosition(Vector3(0.0f, 1.45f, 0.55f));
    GameObject& knob = Box(world, kSandboxRailKnobName, Vector3(0.05f), &rail);
    StillGrabbable(knob);
    auto& slide = knob.AddComponent<Torvik::SliderLinear>();
    // The rail is not rotated, so these limits run along world z: the knob travels between 0.45
    // and 0.65.
    slide.MinLocalZ = -0.1f;
    slide.MaxLocalZ = 0.1f;
    slide.AnimateSlideReturn = 0.2f;
    auto& box = knob.AddComponent<Torvik::ConstrainLocalPosition>();
    // Equal minimum and maximum pin x and y to the rail's line. Local z is left out because
    // SliderLinear has its own limits for it.
    box.ConstrainLocalX = box.ConstrainLocalY = true;
    box.LocalXMin = box.LocalXMax = 0.0f;
    box.LocalYMin = box.LocalYMax = 0.0f;
}

// A dial that turns on a hinge about y and clicks every 15 degrees, with its step on a label.
void BuildDial(World& world, ControlsSandboxTally& tally) {
    GameObject& mount = world.CreateGameObject("DialMount");
    mount.transform().SetPosition(Vector3(0.8f, 1.2f, 0.7f));
    GameObject& dial = Box(world, kSandboxDialName, Vector3(0.08f, 0.03f, 0.08f), &mount);
    // The high angular drag makes the dial settle soon after it is let go instead of spinning on.
    Body(dial, 0.2f).SetAngularDrag(5.0f);
    // No limits are set, so the dial can turn round and round; at 15 degrees a step a full turn
    // has 24 steps.
    auto& hinge = dial.AddComponent<engine::HingeJoint>();
    hinge.SetAxis(Vector3(0.0f, 1.0f, 0.0f));
    dial.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::Velocity;
    auto& helper = dial.AddComponent<Torvik::HingeHelper>();
    helper.SnapToDegrees = true;
    helper.SnapDegrees = 15.0f;
    helper.SnapSound = Clip("DialTick", 0.1f);
    // The indicator hangs on the mount, not on the dial, so it does not inherit the dial's free
    // rotation and can show the snapped angle instead.
    GameObject& indicator = Child(world, mount, "DialIndicator", Vector3(0.0f, 0.04f, 0.0f));
    helper.SnapGraphics = &indicator.transform();
    helper.LabelToUpdate = &Label(world, "DialLabel", Vector3(0.8f, 1.3f, 0.7f), "0");
    // The tally keeps the latest step and not a count, so turning the dial back overwrites the
    // earlier value.
    helper.onHingeSnapChange.AddListener(tally,
                                         [](ControlsSandboxTally& t, float step) { t.dialStep = step; });
}

// A handle held by a fixed joint that breaks once it is pulled 0.25 m away.
void BuildBreakawayHandle(World& world, ControlsSandboxTally& tally) {
    GameObject& handle = Box(world, kSandboxBreakerName, Vector3(0.05f, 0.15f, 0.05f));
    handle.transform().SetPosition(Vector3(-0.8f, 1.3f, 0.6f));
    // Gravity is on so that the handle drops once its joint is gone and no hand holds it; until
    // then the joint carries it.
    Body(handle, 0.5f, true);
    // No connected body is set, so the joint ties the handle to the world where it stands, which
    // is why the position is set first.
    handle.AddComponent<engine::FixedJoint>();
    handle.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::Velocity;
    handle.AddComponent<Torvik::JointHelper>();
    auto& breaker = handle.AddComponent<Torvik::JointBreaker>();
    breaker.OnBreakEvent.AddListener(
        tally, [](ControlsSandboxTally& t, Torvik::Grabber*) { t.handleBroken = true; });
}

// A joystick whose vector shows on a label.
void BuildJoystick(World& world) {
    GameObject& base = world.CreateGameObject("JoystickBase");
    base.transform().SetPosition(Vector3(0.75f, 0.95f, 0.3f));
    GameObject& stick = Box(world, kSandboxJoystickName, Vector3(0.03f, 0.03f, 0.15f), &base);
    // Half the stick's length of 0.15, so the box starts at the pivot and the stick tilts about
    // its end.
    stick.GetComponent<engine::BoxCollider>()->SetCenter(Vector3(0.0f, 0.0f, 0.075f));
    Body(stick, 0.3f);
    StillGrabbable(stick);
    auto& joystick = stick.AddComponent<Torvik::JoystickControl>();
    joystick.KinematicWhileInactive = true;
    // The label starts empty and stays so until the joystick reports its first vector.
    engine::Text& label = Label(world, "JoystickLabel", Vector3(0.75f, 1.15f, 0.3f), "");
    joystick.onJoystickVectorChange.AddListener(label, [](engine::Text& text, Vector2 v) {
        text.text = fmt::format("{}, {}", engine::FormatFixed(v.x, 2), engine::FormatFixed(v.y, 2));
    });
}

// A box scaled (2, 1, 1) that the scene makes uniform: its mesh moves to a child "Renderer".
void BuildUniformBox(World& world) {
    GameObject& box = Box(world, kSandboxUniformBoxName, Vector3(1.0f));
    // Scaled to 0.4 high and centred at 0.25, the box has its underside 0.05 above the floor. It
    // has no rigidbody, so it stays there.
    box.transform().SetPosition(Vector3(1.2f, 0.25f, 1.2f));
    box.transform().SetLocalScale(Vector3(0.8f, 0.4f, 0.4f));
    box.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Create("Cube");
    box.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Material::Create("Crate"));
    // Called last because it moves the mesh to the child: the filter, the renderer and the scale
    // all have to be in place by then.
    box.AddComponent<Torvik::FixNonUniformScale>().MakeUniform();
}

// Carries what BuildVehicle made over to BuildSteering. The pointers do not own anything; the
// world does. BuildSteering dereferences the controller without a null check, so pass it only a
// value that BuildVehicle returned.
struct Vehicle {
    Torvik::VehicleController* controller = nullptr;
    GameObject* body = nullptr;
};

Vehicle BuildVehicle(World& world) {
    Vehicle made;
    GameObject& body = Box(world, kSandboxVehicleName, Vector3(1.4f, 0.5f, 2.4f));
    body.transform().SetPosition(Layout::vehicleStart);
    Body(body, 800.0f, true);
    // The body is 0.5 high, so its underside lies 0.25 below its centre; at 0.3 the centre of mass
    // sits just beneath that, which helps the vehicle stay upright in turns.
    body.AddComponent<Torvik::CustomCenterOfMass>().CenterOfMass = Vector3(0.0f, -0.3f, 0.0f);
    auto& audio = body.AddComponent<engine::AudioSource>();
    audio.playOnAwake = false;
    auto& vehicle = body.AddComponent<Torvik::VehicleController>();
    vehicle.EngineAudio = &audio;
    vehicle.CrankSound = Clip("EngineCrank");
    vehicle.IdleSound = Clip("EngineIdle", 2.0f);
    vehicle.CollisionSound = Clip("VehicleBump");
    vehicle.SpeedLabel = &Label(world, "SpeedLabel", Vector3(0.0f, 1.35f, 0.45f), "0");
    // The order matters: front pair, then rear pair, left before right. The names below and the
    // index tests in the loop both rely on it.
    const Vector3 mounts[4] = {Vector3(-0.65f, -0.2f, 0.9f), Vector3(0.65f, -0.2f, 0.9f),
                               Vector3(-0.65f, -0.2f, -0.9f), Vector3(0.65f, -0.2f, -0.9f)};
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (int i = 0; i < 4; ++i) {
        GameObject& mount = Child(world, body, std::string("Wheel") + names[i], mounts[i]);
        auto& wheel = mount.AddComponent<engine::WheelCollider>();
        // With the mount 0.2 below the body's centre, a wheel at the top of its suspension reaches
        // 0.55 below that centre, 0.3 lower than the body's underside, so the body clears the
        // floor.
        wheel.radius = 0.35f;
        wheel.suspensionDistance = 0.2f;
        wheel.wheelDampingRate = 1.5f;  // a released vehicle rolls to a stop within seconds
        // The visual has no parent, so it does not ride with the body; it depends on the
        // controller, which gets its transform, to keep it at the wheel.
        GameObject& visual = world.CreateGameObject(std::string("WheelVisual") + names[i]);
        // The first flag is set for the rear wheels (i = 2 and 3), the second for the front ones
        // (i = 0 and 1), so no wheel has both.
        vehicle.Wheels.push_back(Torvik::WheelObject{&wheel, &visual.transform(), i >= 2, i < 2});
    }
    made.controller = &vehicle;
    made.body = &body;
    return made;
}

// The steering wheel on its stand faces the player (its axle, local z, points at them): a clockwise
// turn as the driver sees it raises its angle, and its value steers the vehicle right.
void BuildSteering(World& world, Vehicle& vehicle) {
    GameObject& wheelObject = Box(world, kSandboxSteeringWheelName, Vector3(0.42f, 0.42f, 0.04f));
    wheelObject.transform().SetPositionAndRotation(Layout::wheelCentre, engine::Euler(0.0f, 180.0f, 0.0f));
    auto& grabbable = StillGrabbable(wheelObject);
    // Lets the second hand join while the first still holds on; the operator's script grips the
    // rim with both hands at once.
    grabbable.SecondaryGrabBehavior = Torvik::OtherGrabBehavior::DualGrab;
    GameObject& rim = Child(world, wheelObject, "SteeringRim");
    auto& wheel = wheelObject.AddComponent<Torvik::SteeringWheel>();
    // The part to turn is the child rim, kept apart from the parent that carries the collider and
    // the grabbable.
    wheel.RotatorObject = &rim.transform();
    wheel.DebugText = &Label(world, "SteeringLabel", Vector3(0.0f, 1.3f, 0.45f), "");
    wheel.onValueChange.AddListener(
        *vehicle.controller, [](Torvik::VehicleController& v, float value) { v.SetSteeringAngle(value); });
    // Tells the controller which grabbable is its steering wheel; the operator holds this one
    // while the right trigger drives.
    vehicle.controller->SteeringGrabbable = &grabbable;

    // The vehicle joystick steers and drives too, while a hand holds it.
    GameObject& base = world.CreateGameObject(kSandboxVehicleJoystickName);
    base.transform().SetPosition(Vector3(-0.75f, 0.95f, 0.3f));
    GameObject& hingeX = Child(world, base, "VehicleJoystickHingeX");
    // Nesting the y hinge inside the x hinge lets the two tilts combine, and the handle below
    // inherits both.
    GameObject& hingeY = Child(world, hingeX, "VehicleJoystickHingeY");
    GameObject& handle = Box(world, "VehicleJoystickHandle", Vector3(0.04f), &hingeY);
    // Set 0.12 out from the hinges, so that tilting them swings the handle instead of turning it
    // on the spot.
    handle.transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.12f));
    auto& handleGrab = StillGrabbable(handle);
    auto& joystick = base.AddComponent<Torvik::JoystickVehicleControl>();
    joystick.JoystickGrabbable = &handleGrab;
    joystick.HingeXTransform = &hingeX.transform();
    joystick.HingeYTransform = &hingeY.transform();
    joystick.onJoystickVectorChange.AddListener(
        *vehicle.controller,
        [held = engine::Ref<Torvik::Grabbable>(&handleGrab)](Torvik::VehicleController& v, Vector2 input) {
            // Vectors that arrive while no hand holds the handle are dropped, so an idle joystick
            // cannot overwrite the angle set by the steering wheel. The captured Ref is tested
            // before it is used.
            if (!held || !held->BeingHeld) return;
            // The whole vector goes to both calls, through an overload that takes a Vector2; the
            // steering wheel's listener passes a single float instead.
            v.SetSteeringAngle(input);
            v.SetMotorTorqueInput(input);
        });
}

}  // namespace

void BuildControlsSandbox(World& world) {
    world.Build([&] {
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>().DebugFont = "LiberationSans";
        BuildFloor(world);
        PlayerRigSettings settings;
        // A bit mask: 1 has only bit 0 set, so the palm's layer 9 and the door's layer 10 do not
        // count as ground.
        settings.groundLayers = 1;  // the floor, on the default layer
        // Its operator works the controls with the anchors' own grabbers and palm.
        settings.physicalHands = false;
        PlayerRig rig = BuildPlayerRig(world, settings);
        AddPalm(world, rig);
        // Made before the controls because their listeners bind to this component by reference.
        auto& tally = world.CreateGameObject("ControlsTally").AddComponent<ControlsSandboxTally>();
        BuildLeverAndSlidingDoor(world, tally);
        BuildButtonAndDoor(world, tally);
        BuildDrawer(world);
        BuildRailKnob(world);
        BuildDial(world, tally);
        BuildBreakawayHandle(world, tally);
        BuildJoystick(world);
        BuildUniformBox(world);
        // The vehicle comes before the steering, whose listeners need its controller.
        Vehicle vehicle = BuildVehicle(world);
        BuildSteering(world, vehicle);
    });
}

void RegisterControlsSandboxScene() {
    // Only stores the builder under the scene's name; the objects are made when the scene is
    // loaded.
    engine::SceneManager::Register(kControlsSandboxSceneName,
                                   [](World& world) { BuildControlsSandbox(world); });
}

}  // namespace game
