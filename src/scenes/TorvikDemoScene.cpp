#include "scenes/TorvikDemoScene.h"

#include <string>

#include "controls/Button.h"
#include "controls/JoystickControl.h"
#include "controls/Slider.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "grab/GrabAction.h"
#include "grab/Grabbable.h"
#include "grab/RingHelper.h"
#include "input/DemoCube.h"
#include "input/DemoScript.h"
#include "input/InputBridge.h"
#include "input/ToggleActiveOnInputAction.h"
#include "input/VRUtils.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneScripts.h"
#include "scenes/UISetup.h"
#include "ui/PointerEvents.h"
#include "ui/VRUISystem.h"
#include "weapons/ProjectileLauncher.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;
using Layout = TorvikDemoLayout;

constexpr int kGroundLayer = 8;
// What the pointer's physics caster sees: the two cubes.
constexpr int kCubeLayer = 9;

GameObject& Template(World& world, const std::string& name) {
    return world.CreateGameObject(name, &world.Service<engine::ResourceStore>().root().transform());
}

engine::Text& Label(World& world, const std::string& name, const Vector3& position) {
    GameObject& object = world.CreateGameObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<engine::Text>();
}

// A push button on the table: its cap moves in its base's space (a tenth of a metre to the unit).
Torvik::Button& PushButton(World& world, const std::string& name, const Vector3& base) {
    GameObject& stand = world.CreateGameObject(name + " Base");
    stand.transform().SetPosition(base);
    stand.transform().SetLocalScale(Vector3(0.1f));
    GameObject& cap = world.CreateGameObject(name, &stand.transform());
    cap.transform().SetLocalPosition(Vector3(0.0f, 0.55f, 0.0f));
    AddTrigger<engine::BoxCollider>(cap).SetSize(Vector3(1.0f));
    AddKinematicBody(cap);
    cap.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& button = cap.AddComponent<Torvik::Button>();
    button.AllowPhysicsForces = false;
    button.ButtonClick = engine::AudioClip::Create("ButtonDown", 0.2f);
    button.ButtonClickUp = engine::AudioClip::Create("ButtonUp", 0.2f);
    return button;
}

// The launcher above the table, aimed down the room at a wall; its shots fall and stay.
Torvik::ProjectileLauncher& BuildLauncher(World& world) {
    GameObject& shot = Template(world, "Demo Shot");
    shot.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
    shot.AddComponent<engine::Rigidbody>().SetMass(0.2f);
    GameObject& launcher = world.CreateGameObject("Demo Launcher");
    launcher.transform().SetPosition(Vector3(0.0f, 1.6f, 1.0f));
    GameObject& muzzle = Child(world, launcher, "Launcher Muzzle", Vector3(0.0f, 0.0f, 0.15f));
    auto& fire = launcher.AddComponent<Torvik::ProjectileLauncher>();
    fire.ProjectileObject = &shot;
    fire.ProjectileForce = 12.0f;
    fire.MuzzleTransform = &muzzle.transform();
    fire.LaunchSound = engine::AudioClip::Create("Launch", 0.3f);
    StaticBox(world, "Back Wall", Vector3(0.0f, 2.0f, 8.0f), Vector3(8.0f, 4.0f, 0.2f), kGroundLayer);
    return fire;
}

// A round with its grab ring, and the box that puts a copy into the hand that grips it.
void BuildAmmoBox(World& world, Torvik::DemoScript& script) {
    GameObject& round = Template(world, "Demo Ammo");
    round.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.03f, 0.03f, 0.08f));
    round.AddComponent<engine::Rigidbody>().SetMass(0.1f);
    round.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::Kinematic;
    GameObject& ring = Child(world, round, "Ammo Ring", Vector3(0.0f, 0.05f, 0.0f));
    ring.AddComponent<engine::Text>();
    ring.AddComponent<Torvik::RingHelper>();
    script.AmmoObject = &round;

    GameObject& box = world.CreateGameObject("Ammo Box");
    box.transform().SetPosition(Layout::ammoBox);
    box.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
    box.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::None;
    box.AddComponent<Torvik::GrabAction>().OnGrabEvent.AddListener(script, &Torvik::DemoScript::GrabAmmo);
}

void BuildItems(World& world, Torvik::DemoScript& script) {
    GameObject& holder = world.CreateGameObject("ItemsHolder");
    script.ItemsHolder = &holder.transform();
    float x = 0.0f;
    for (const char* name : kTorvikDemoItemNames) {
        GameObject& item = world.CreateGameObject(name, &holder.transform());
        item.transform().SetPosition(Layout::firstItem + Vector3(x, 0.0f, 0.0f));
        item.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.08f));
        item.AddComponent<engine::Rigidbody>().SetMass(0.3f);
        item.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::Kinematic;
        x += Layout::itemSpacing;
    }
}

// Four free cubes in the air that the script keeps turning.
void BuildGravityCubes(World& world) {
    for (int i = 1; i <= 4; ++i) {
        GameObject& cube = world.CreateGameObject("GravityCube " + std::to_string(i));
        cube.transform().SetPosition(Vector3(-1.5f + static_cast<float>(i - 1), 2.2f, 3.0f));
        cube.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.3f));
        cube.AddComponent<engine::MeshRenderer>();
        cube.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    }
}

// A stick standing up from its base (its forward axis turned up), labelled by the script.
void BuildJoystick(World& world, Torvik::DemoScript& script) {
    GameObject& base = world.CreateGameObject("JoystickBase");
    base.transform().SetPositionAndRotation(Layout::joystickBase, engine::Euler(-90.0f, 0.0f, 0.0f));
    GameObject& stick = world.CreateGameObject("Joystick", &base.transform());
    auto& collider = stick.AddComponent<engine::BoxCollider>();
    collider.SetSize(Vector3(0.03f, 0.03f, 0.15f));
    collider.SetCenter(Vector3(0.0f, 0.0f, 0.075f));
    stick.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    stick.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::None;
    auto& joystick = stick.AddComponent<Torvik::JoystickControl>();
    joystick.KinematicWhileInactive = true;
    joystick.onJoystickChange.AddListener(script, &Torvik::DemoScript::UpdateJoystickText);
    script.JoystickText =
        &Label(world, kTorvikDemoJoystickTextName, Layout::joystickBase + Vector3(0, 0.3f, 0));
}

// A handle sliding sideways along its rail (0 % at the left end), setting the launcher's power.
void BuildPowerSlider(World& world, Torvik::DemoScript& script) {
    GameObject& rail = world.CreateGameObject("PowerRail");
    rail.transform().SetPosition(Layout::sliderRail);
    GameObject& handle = world.CreateGameObject("PowerSlider", &rail.transform());
    handle.transform().SetLocalPosition(Vector3(-Layout::sliderTravel, 0.0f, 0.0f));
    handle.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f));
    auto& body = handle.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    AddSlideJoint(handle, Layout::sliderRail, Layout::sliderTravel);
    handle.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::Velocity;
    handle.AddComponent<Torvik::Slider>().onSliderChange.AddListener(script,
                                                                     &Torvik::DemoScript::UpdateSliderText);
    script.LabelToUpdate = &Label(world, kTorvikDemoPowerTextName, Layout::sliderRail + Vector3(0, 0.25f, 0));
}

void BuildPointerCube(World& world, const char* name, const Vector3& at) {
    GameObject& cube = world.CreateGameObject(name);
    cube.SetLayer(kCubeLayer);
    cube.transform().SetPosition(at);
    cube.transform().SetLocalScale(Vector3(0.2f));
    cube.AddComponent<engine::BoxCollider>();
    cube.AddComponent<engine::MeshRenderer>().SetMaterial(engine::Material::Create("Cube Default"));
    auto& demo = cube.AddComponent<Torvik::DemoCube>();
    demo.HighlightMaterial = engine::Material::Create("Cube Highlight");
    demo.ActiveMaterial = engine::Material::Create("Cube Active");
    auto& events = cube.AddComponent<Torvik::PointerEvents>();
    events.OnPointerEnterEvent.AddListener(demo, &Torvik::DemoCube::SetHovering);
    events.OnPointerExitEvent.AddListener(demo, &Torvik::DemoCube::ResetHovering);
    events.OnPointerDownEvent.AddListener(demo, &Torvik::DemoCube::SetActive);
    events.OnPointerUpEvent.AddListener(demo, &Torvik::DemoCube::SetInactive);
}

// The menu beside the table that holds the log panel, shown and hidden by the right menu button.
GameObject& BuildMenu(World& world) {
    GameObject& menu = world.CreateGameObject(kTorvikDemoMenuName);
    menu.transform().SetPosition(Vector3(-1.0f, 1.4f, 1.0f));
    GameObject& panel = Child(world, menu, "LogPanel");
    auto& toggle = world.CreateGameObject("MenuToggle").AddComponent<Torvik::ToggleActiveOnInputAction>();
    toggle.ToggleObject = &menu;
    toggle.controllerBinding = Torvik::ControllerBinding::StartButtonDown;
    return panel;
}
}  // namespace

void BuildTorvikDemo(World& world) {
    world.Build([&] {
        auto& utils = world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>();
        utils.DebugFont = "LiberationSans";
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        Torvik::VRUISystem& ui = AddEventSystem(world, Torvik::ControllerHand::Right);
        ui.AddPhysicsRaycaster = true;
        ui.PhysicsRaycasterEventMask = 1 << kCubeLayer;
        world.SetLayerName(kGroundLayer, "Ground");
        world.CreateGameObject("Sun").AddComponent<engine::Light>();
        StaticBox(world, "Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), kGroundLayer);
        StaticBox(world, "Table", Vector3(0.0f, 0.4f, 0.65f), Vector3(1.8f, 0.8f, 0.4f), kGroundLayer);
        // The scripted hands work with the anchors' own grabbers.
        BuildPlayerRig(world, PlayerRigSettings{.groundLayers = 1 << kGroundLayer, .physicalHands = false});

        utils.DebugTextHolder = &BuildMenu(world).transform();
        auto& script = world.CreateGameObject("DemoScript").AddComponent<Torvik::DemoScript>();
        script.DemoLauncher = &BuildLauncher(world);
        PushButton(world, "LaunchButton", Layout::launchButtonBase)
            .onButtonDown.AddListener(script, &Torvik::DemoScript::ShootLauncher);
        PushButton(world, "ResetButton", Layout::resetButtonBase)
            .onButtonDown.AddListener(script, &Torvik::DemoScript::ResetGrabbables);
        BuildAmmoBox(world, script);
        BuildItems(world, script);
        BuildGravityCubes(world);
        BuildJoystick(world, script);
        BuildPowerSlider(world, script);
        BuildPointerCube(world, kTorvikDemoCubeNames[0], Layout::activeCube);
        BuildPointerCube(world, kTorvikDemoCubeNames[1], Layout::otherCube);
    });
}

void RegisterTorvikDemoScene() {
    engine::SceneManager::Register(kTorvikDemoSceneName, [](World& world) { BuildTorvikDemo(world); });
}

std::filesystem::path TorvikDemoScriptPath() {
    return SceneScriptPath(kTorvikDemoScriptFile);
}

}  // namespace game
