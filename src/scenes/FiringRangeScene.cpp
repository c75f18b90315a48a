/*
 * Builds the whole firing range in one World::Build call and registers it under its scene name.
 * The room and the player rig come first; then a RangeKit carries the world, the rig and the
 * ammunition templates through the builders that follow. Those builders don't search for one
 * another's objects: they connect parts by setting pointers and by adding listeners to grab
 * events. The ammunition templates must exist before the pouch and the dispenser, which both take
 * them from the kit.
 */
#include "scenes/FiringRangeScene.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "grab/GrabAction.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "grab/SnapZone.h"
#include "input/InputBridge.h"
#include "input/TimeController.h"
#include "input/VRUtils.h"
#include "scenes/FiringRangeKit.h"
#include "scenes/FiringRangeTally.h"
#include "scenes/PlayerRig.h"
#include "scenes/RingHelperTemplate.h"
#include "scenes/SceneParts.h"
#include "weapons/AmmoDispenser.h"
#include "weapons/Flashlight.h"
#include "weapons/HeldAmmoDisplay.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;
using Torvik::Grabbable;

constexpr int kIgnoreRaycastLayer = 2;
const Vector3 kPouchAt(-0.45f, 0.9f, 0.5f);
const Vector3 kDispenserAt(-0.75f, 0.9f, 0.5f);
// The table's top is at 0.8 and the flashlight's box is 0.04 high, so a centre at 0.82 lets it
// start out resting on the table.
const Vector3 kFlashlightAt(-0.15f, 0.82f, 0.42f);

void BuildRoom(World& world) {
    world.SetLayerName(kRangeGroundLayer, "Ground");
    world.SetLayerName(kRangeWeaponLayer, "Weapons");
    // Guns and ammunition never push the player's body (or anything else of the default layer).
    engine::Physics::IgnoreLayerCollision(kRangeWeaponLayer, 0);
    // Centred at -0.5 with a height of 1, the floor has its surface at y = 0. It runs from z = -10
    // to z = 20, so it passes under the backstop at z = 14.
    StaticBox(world, "Range Floor", Vector3(0.0f, -0.5f, 5.0f), Vector3(20.0f, 1.0f, 30.0f),
              kRangeGroundLayer);
    // The centre at 0.4 and the height of 0.8 put the table's top at y = 0.8; the heights of the
    // things laid out on it depend on this.
    StaticBox(world, "Range Table", Vector3(0.0f, 0.4f, 0.55f), Vector3(1.9f, 0.8f, 0.5f), kRangeGroundLayer);
    // The backstop takes every miss (and its holes): on the default layer, stretched, static.
    GameObject& backstop = world.CreateGameObject("Backstop");
    backstop.isStatic = true;
    // Half of the 3 m height is 1.5, so the wall stands on the floor; with 0.3 of depth its near
    // face is at z = 13.85.
    backstop.transform().SetPosition(Vector3(0.0f, 1.5f, 14.0f));
    backstop.transform().SetLocalScale(Vector3(12.0f, 3.0f, 0.3f));
    backstop.AddComponent<engine::BoxCollider>();
}

// A snap zone on the table that hands out a copy of the magazine it keeps.
void BuildPouch(RangeKit& kit) {
    GameObject& pouch = kit.world.CreateGameObject("Magazine Pouch");
    pouch.SetLayer(kIgnoreRaycastLayer);
    pouch.transform().SetPosition(kPouchAt);
    AddTrigger<engine::BoxCollider>(pouch).SetSize(Vector3(0.12f));
    pouch.AddComponent<Torvik::GrabbablesInTrigger>();
    auto& zone = pouch.AddComponent<Torvik::SnapZone>();
    // The zone filters by exact name, so the magazine placed below has to carry this one.
    zone.OnlyAllowNames = {"PistolClip"};
    zone.DuplicateItemOnGrab = true;
    GameObject& magazine = engine::Instantiate(*kit.pistolClip, kPouchAt, engine::Quaternion(1, 0, 0, 0));
    // Must match the name allowed above. The shooter's plan also asks for "PistolClip" here,
    // whereas it expects "PistolClip(Clone)" from the dispenser.
    magazine.SetName("PistolClip");
    zone.StartingItem = magazine.GetComponent<Grabbable>();
    // The pouch is a grabbable in its own right so that closing a hand on it raises OnGrabEvent,
    // which the listener below passes on to the zone.
    pouch.AddComponent<Grabbable>().GrabPhysics = Torvik::GrabPhysics::None;
    pouch.AddComponent<Torvik::GrabAction>().OnGrabEvent.AddListener(zone, &Torvik::SnapZone::GrabEquipped);
}

// The dispenser hands ammunition for the gun in the other hand to the hand that grabs it.
void BuildDispenser(RangeKit& kit) {
    GameObject& go = kit.world.CreateGameObject("Ammo Dispenser");
    go.transform().SetPosition(kDispenserAt);
    go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
    go.AddComponent<Grabbable>().GrabPhysics = Torvik::GrabPhysics::None;
    GameObject& shelf = Child(kit.world, go, "Ammo Dispenser Shelf", Vector3(0.0f, 0.1f, 0.0f));
    // The shelf starts inactive and is handed over through AmmoDispenserObject; nothing in this
    // builder switches it on.
    shelf.SetActive(false);
    auto& dispenser = go.AddComponent<Torvik::AmmoDispenser>();
    dispenser.LeftGrabber = kit.rig.left.grab;
    dispenser.RightGrabber = kit.rig.right.grab;
    dispenser.AmmoDispenserObject = &shelf;
    // These are the kit's shared templates, not objects lying in the scene, so they must be set
    // before this runs.
    dispenser.PistolClip = kit.pistolClip;
    dispenser.RifleClip = kit.rifleClip;
    dispenser.ShotgunShell = kit.shotgunShell;
    go.AddComponent<Torvik::GrabAction>().OnGrabEvent.AddListener(dispenser,
                                                                  &Torvik::AmmoDispenser::GrabAmmo);
}

void BuildFlashlight(RangeKit& kit) {
    Grabbable& torch = RangeItem(kit.world, "Flashlight", kFlashlightAt, Vector3(0.04f, 0.04f, 0.16f));
    GameObject& go = torch.gameObject();
    GameObject& beam = Child(kit.world, go, "Flashlight Beam", Vector3(0.0f, 0.0f, 0.09f));
    auto& light = beam.AddComponent<engine::Light>();
    // The light is off at the start; the shooter's plan lights it with the trigger.
    light.SetEnabled(false);
    GameObject& button = Child(kit.world, go, "Flashlight Switch", Vector3(0.01f, 0.02f, 0.0f));
    auto& flashlight = go.AddComponent<Torvik::Flashlight>();
    flashlight.SpotLight = &light;
    flashlight.LightSwitch = &button.transform();
}

// The rounds of the gun in either hand, on the left wrist.
void BuildWristDisplay(RangeKit& kit) {
    // As a child of the left anchor, the display moves with that controller without any code of
    // its own.
    GameObject& wrist =
        Child(kit.world, *kit.rig.left.anchor, "Wrist Ammo Display", Vector3(0.0f, 0.03f, -0.08f));
    auto& display = wrist.AddComponent<Torvik::HeldAmmoDisplay>();
    display.LeftGrabber = kit.rig.left.grab;
    display.RightGrabber = kit.rig.right.grab;
    display.AmmoDisplayText = &wrist.AddComponent<engine::Text>();
}
}  // namespace

// Creates an empty object under the resource store's root instead of at the top of the scene, for
// the caller to fill in as a template.
engine::GameObject& RangeTemplate(RangeKit& kit, const std::string& name) {
    return kit.world.CreateGameObject(name, &kit.world.Service<engine::ResourceStore>().root().transform());
}

std::shared_ptr<engine::AudioClip> RangeClip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, seconds);
}

// Shared base of the range's loose items: weapon layer, box, body and a kinematic snap grab. The
// caller can change any of this through the returned reference. A null parent puts the item at the
// top level.
Grabbable& RangeItem(engine::World& world, const std::string& name, const engine::Vector3& at,
                     const engine::Vector3& size, engine::GameObject* parent) {
    GameObject& item = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    item.SetLayer(kRangeWeaponLayer);
    item.transform().SetPosition(at);
    item.AddComponent<engine::BoxCollider>().SetSize(size);
    item.AddComponent<engine::Rigidbody>();
    auto& grabbable = item.AddComponent<Grabbable>();
    grabbable.GrabPhysics = Torvik::GrabPhysics::Kinematic;
    grabbable.GrabMechanic = Torvik::GrabMechanic::Snap;
    return grabbable;
}

void BuildFiringRange(World& world) {
    world.Build([&] {
        auto& utils = world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>();
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        world.CreateGameObject("Sun").AddComponent<engine::Light>();
        // Slow motion while the left hand's Y button is held.
        world.CreateGameObject("Time Controller").AddComponent<Torvik::TimeController>();
        BuildRoom(world);
        PlayerRigSettings settings;
        // A bit mask, not a layer number: layer n sets bit n, so layer 3 would give 8.
        settings.groundLayers = 1 << kRangeGroundLayer;
        // The shooter, the dispenser and the held ammo display work with the anchors' own grabbers.
        settings.physicalHands = false;
        const PlayerRig rig = BuildPlayerRig(world, settings);
        RangeKit kit{world, utils, rig};
        // Has to precede the pouch, which dereferences kit.pistolClip at once, and the dispenser,
        // which copies all three template pointers.
        BuildAmmoTemplates(kit);
        BuildPouch(kit);
        BuildDispenser(kit);
        BuildPistol(kit);
        BuildRevolver(kit);
        BuildShotgun(kit);
        BuildRifle(kit);
        BuildFlashlight(kit);
        BuildWristDisplay(kit);
        BuildTargets(kit);
        BuildArms(kit);
        world.CreateGameObject("Range Tally").AddComponent<FiringRangeTally>();
    });
}

// Registers the two templates and then the scene. BuildFiringRange is handed over as a function
// here, not called.
void RegisterFiringRangeScene() {
    RegisterRingHelperTemplate();
    RegisterArrowTemplate();
    engine::SceneManager::Register(kFiringRangeSceneName, BuildFiringRange);
}

}  // namespace game
