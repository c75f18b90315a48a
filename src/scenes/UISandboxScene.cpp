/*
 * Builds a room for trying out the pointer interface: a tracked rig, a menu canvas, a virtual
 * keyboard, a clickable cube and a beam stretched between two posts. The right hand carries the UI
 * pointer, while the left has a laser and a fingertip trigger. Clicks on the button and the cube
 * are counted in one shared UISandboxTally. The tally, the keyboard and the rig are made before
 * the parts that take references to them. UISandboxOperator finds several of these objects by
 * name, so renaming one here breaks its script.
 */
#include "scenes/UISandboxScene.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/SceneParts.h"
#include "scenes/TrackedPoseFollower.h"
#include "scenes/UISandboxTally.h"
#include "scenes/UISetup.h"
#include "ui/FPSText.h"
#include "ui/LaserPointer.h"
#include "ui/LineToTransform.h"
#include "ui/PointerEvents.h"
#include "ui/ScaleBetweenPoints.h"
#include "ui/Tooltip.h"
#include "ui/UIButtonCollider.h"
#include "ui/UICanvasGroup.h"
#include "ui/UITrigger.h"
#include "ui/VRCanvas.h"
#include "ui/VRKeyboard.h"
#include "ui/VRKeyboardKey.h"
#include "ui/VRTextInput.h"
#include "ui/VRUISystem.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::World;

constexpr float kFingertipRadius = 0.01f;

// Plain pointers to objects created through the world; they serve to hand the rig's parts to the
// later build steps.
struct Rig {
    GameObject* trackingSpace = nullptr;
    GameObject* leftHand = nullptr;
    GameObject* rightHand = nullptr;
};

// The camera and both hands are children of "TrackingSpace", since their followers write local
// poses. The offsets given here are the starting poses, and they match the resting places
// UISandboxOperator uses. They also hold for as long as a device reports nothing.
Rig BuildRig(World& world) {
    Rig rig;
    GameObject& root = world.CreateGameObject("Player");
    root.SetTag("Player");
    rig.trackingSpace = &Child(world, root, "TrackingSpace", Vector3(0.0f));
    GameObject& head = Child(world, *rig.trackingSpace, "CenterEyeAnchor", Vector3(0.0f, 1.6f, 0.0f));
    head.SetTag("MainCamera");
    head.AddComponent<TrackedPoseFollower>().source = TrackedPoseSource::Headset;
    head.AddComponent<engine::Camera>();
    head.AddComponent<engine::AudioListener>();
    rig.leftHand = &Child(world, *rig.trackingSpace, "LeftControllerAnchor", Vector3(-0.25f, 1.1f, 0.2f));
    rig.leftHand->AddComponent<TrackedPoseFollower>().source = TrackedPoseSource::LeftController;
    rig.rightHand = &Child(world, *rig.trackingSpace, "RightControllerAnchor", Vector3(0.2f, 1.3f, 0.3f));
    rig.rightHand->AddComponent<TrackedPoseFollower>().source = TrackedPoseSource::RightController;
    return rig;
}

void BuildLeftHandTools(World& world, GameObject& hand) {
    GameObject& laserObject = Child(world, hand, "LeftLaser", Vector3(0.0f, -0.02f, 0.05f));
    auto& line = laserObject.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = 0.004f;
    auto& laser = laserObject.AddComponent<Torvik::LaserPointer>();
    // Every layer except the ignore-raycast one. The fingertip below is put on that layer, so this
    // mask leaves out the hand's own tip.
    laser.ValidLayers = ~(1 << kIgnoreRaycastLayer);
    laser.MaxRange = 10.0f;
    GameObject& end = Child(world, laserObject, "LaserEnd", Vector3(0.0f));
    end.AddComponent<engine::MeshRenderer>();
    laser.LaserEnd = &end.transform();

    GameObject& tip = Child(world, hand, "Fingertip", Vector3(0.0f, 0.0f, 0.08f));
    tip.SetLayer(kIgnoreRaycastLayer);
    // The body is kinematic because the tip is carried by the hand's tracked pose, not by forces.
    // The small trigger sphere marks what the finger touches without pushing it away.
    AddKinematicBody(tip);
    AddTrigger<engine::SphereCollider>(tip).SetRadius(kFingertipRadius);
    tip.AddComponent<Torvik::UITrigger>();
}

// The keyboard and tally must already exist, as the name field and the button listener are tied to
// them here.
void BuildMenu(World& world, Torvik::VRKeyboard& keyboard, UISandboxTally& tally) {
    GameObject& canvas =
        AddPointerCanvas(world, "MenuCanvas", Vector3(0.0f, 1.45f, 1.2f), Vector2(1.2f, 0.9f));
    AddUILabel(world, canvas, "Title", "UI SANDBOX", Vector2(1.0f, 0.12f), Vector2(0.0f, 0.38f));

    auto& button =
        AddUIButton(world, canvas, "ClickButton", "CLICK ME", Vector2(0.4f, 0.12f), Vector2(-0.3f, 0.22f));
    auto& pages = canvas.AddComponent<Torvik::UICanvasGroup>();
    GameObject& pageA =
        AddUILabel(world, canvas, "InfoPageA", "Page A", Vector2(1.0f, 0.08f), Vector2(0.0f, -0.36f))
            .gameObject();
    GameObject& pageB =
        AddUILabel(world, canvas, "InfoPageB", "Page B", Vector2(1.0f, 0.08f), Vector2(0.0f, -0.36f))
            .gameObject();
    // Both pages occupy the same place, so only the first starts visible.
    pageB.SetActive(false);
    // The order matters: the click listener picks a page by its index here, 0 for page A and 1 for
    // page B.
    pages.CanvasObjects = {&pageA, &pageB};
    // Each click counts and turns the info page.
    button.onClick.AddListener(tally, [p = engine::Ref<Torvik::UICanvasGroup>(&pages)](UISandboxTally& t) {
        // Counting comes first, so click 1 asks for index 1 (page B), click 2 for index 0 (page
        // A), and so on in turn.
        ++t.clicks;
        // The captured Ref is tested because the page group may be gone by the time of a click.
        if (p) p->ActivateCanvas(t.clicks % 2);
    });

    // Starts the toggle off without telling its listeners.
    AddUIToggle(world, canvas, "SoundToggle", "SOUND", Vector2(0.4f, 0.12f), Vector2(0.3f, 0.22f))
        .SetIsOnWithoutNotify(false);
    auto& slider = AddUISlider(world, canvas, "VolumeSlider", Vector2(0.8f, 0.08f), Vector2(0.0f, 0.06f));
    slider.SetValue(0.5f);

    GameObject& fieldObject =
        AddUIElement(world, canvas, "NameField", Vector2(0.8f, 0.12f), Vector2(0.0f, -0.12f));
    fieldObject.AddComponent<engine::Image>();
    auto& field = fieldObject.AddComponent<engine::InputField>();
    // Slightly smaller than the field, 0.78 by 0.1 inside 0.8 by 0.12, which leaves a margin of
    // 0.01 on every side.
    field.textComponent = &AddUILabel(world, fieldObject, "Text", "", Vector2(0.78f, 0.1f), Vector2(0.0f));
    fieldObject.AddComponent<Torvik::VRTextInput>().AttachedKeyboard = &keyboard;

    GameObject& fps = AddUIElement(world, canvas, "FPSText", Vector2(0.25f, 0.08f), Vector2(0.45f, -0.24f));
    // The readout is no raycast target, so it can't catch the pointer in front of something else.
    fps.AddComponent<engine::Text>().raycastTarget = false;
    fps.AddComponent<Torvik::FPSText>();
}

void BuildCube(World& world, UISandboxTally& tally) {
    GameObject& cube = world.CreateGameObject(kSandboxCubeName);
    // BuildUISandbox limits the physics raycaster to this layer. On another layer the cube would
    // get no pointer clicks from it.
    cube.SetLayer(kSandboxPointerLayer);
    cube.transform().SetPosition(Vector3(0.9f, 1.2f, 1.5f));
    cube.transform().SetLocalScale(Vector3(0.3f));
    // The physics raycaster needs a collider to hit; the mesh renderer alone would not be found.
    cube.AddComponent<engine::BoxCollider>();
    cube.AddComponent<engine::MeshRenderer>();
    auto& events = cube.AddComponent<Torvik::PointerEvents>();
    // The cube is about 1.4 from the right hand's starting place, well inside this limit.
    events.MaxDistance = 5.0f;
    events.OnPointerClickEvent.AddListener(
        tally, [](UISandboxTally& t, engine::PointerEventData&) { ++t.cubeClicks; });

    GameObject& tip = world.CreateGameObject("CubeTooltip");
    Child(world, tip, "Label", Vector3(0.0f)).AddComponent<engine::Text>().text = "Info cube";
    GameObject& lineObject = Child(world, tip, "Line", Vector3(0.0f));
    lineObject.AddComponent<engine::LineRenderer>().startWidth = 0.003f;
    lineObject.AddComponent<Torvik::LineToTransform>();
    auto& tooltip = tip.AddComponent<Torvik::Tooltip>();
    // The tooltip is a separate object, not a child of the cube, so this reference is what links
    // the two.
    tooltip.DrawLineTo = &cube.transform();
    tooltip.TipOffset = Vector3(0.0f, 1.2f, 0.0f);
}

void BuildBeam(World& world) {
    GameObject& a = world.CreateGameObject("BeamPostA");
    a.transform().SetPosition(Vector3(-1.2f, 0.5f, 1.5f));
    GameObject& b = world.CreateGameObject("BeamPostB");
    b.transform().SetPosition(Vector3(-1.0f, 1.9f, 1.8f));
    GameObject& beam = world.CreateGameObject("Beam");
    beam.AddComponent<engine::MeshRenderer>();
    // Thin across and 1 long on z to begin with. The posts that ScaleBetweenPoints is given stand
    // about 1.45 apart, from offsets of 0.2, 1.4 and 0.3.
    beam.transform().SetLocalScale(Vector3(0.05f, 0.05f, 1.0f));
    auto& stretch = beam.AddComponent<Torvik::ScaleBetweenPoints>();
    stretch.Begin = &a.transform();
    stretch.End = &b.transform();
    stretch.LookAtTarget = true;
}
}  // namespace

void BuildUISandbox(World& world) {
    world.Build([&] {
        world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>().DebugFont = "LiberationSans";
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        Torvik::VRUISystem& ui = AddEventSystem(world, Torvik::ControllerHand::Right);
        ui.AddPhysicsRaycaster = true;
        // The event mask is a bit set, so the layer number is shifted into its bit. Only the cube
        // is put on that layer here.
        ui.PhysicsRaycasterEventMask = 1 << kSandboxPointerLayer;
        const Rig rig = BuildRig(world);
        AddUIPointer(world, *rig.rightHand, Torvik::ControllerHand::Right);
        BuildLeftHandTools(world, *rig.leftHand);
        // One tally serves both the menu button and the cube, which keep separate counts in it.
        auto& tally = world.CreateGameObject("SandboxTally").AddComponent<UISandboxTally>();
        Torvik::VRKeyboard& keyboard =
            AddVirtualKeyboard(world, kSandboxKeyboardName, Vector3(0.0f, 1.0f, 0.5f));
        BuildMenu(world, keyboard, tally);
        BuildCube(world, tally);
        BuildBeam(world);
    });
}

// Makes the scene available to the SceneManager by name; the lambda passes on the world it is
// given to fill.
void RegisterUISandboxScene() {
    engine::SceneManager::Register(kUISandboxSceneName, [](World& world) { BuildUISandbox(world); });
}

}  // namespace game
