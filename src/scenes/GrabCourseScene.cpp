/*
 * Builds a grab practice scene in code: a room, a player rig, and items that each exercise some of
 * the grab components. BuildGrabCourse runs the builders inside one world.Build call and passes
 * them a CourseKit. BuildZones and BuildDoorTrigger fill the kit's pointers, and the holster
 * indicators, knife, magazine and door handle read them, so those builders must come later. The
 * rig comes before the zones because the holster hangs from its root. Zones and pistol report
 * through the shared VRUtils, which is therefore created first.
 */
#include "scenes/GrabCourseScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "grab/GrabAction.h"
#include "grab/GrabPoint.h"
#include "grab/GrabPointTrigger.h"
#include "grab/GrabRingHelper.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableAudio.h"
#include "grab/GrabbableBezierLine.h"
#include "grab/GrabbableHaptics.h"
#include "grab/GrabbableHighlight.h"
#include "grab/GrabbableHighlightMaterial.h"
#include "grab/GrabbableRingHelper.h"
#include "grab/GrabbableVantaEvents.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "grab/HandleGFXHelper.h"
#include "grab/HandleHelper.h"
#include "grab/PlaySoundOnGrab.h"
#include "grab/RemoteGrabber.h"
#include "grab/ReturnToSnapZone.h"
#include "grab/SnapZone.h"
#include "grab/SnapZoneOffset.h"
#include "grab/SnapZonePreview.h"
#include "grab/SnapZoneRingHelper.h"
#include "grab/SnapZoneScale.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "scenes/PlayerRig.h"
#include "scenes/RingHelperTemplate.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneScripts.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;
using Torvik::Grabbable;
using Torvik::GrabPhysics;
using Torvik::SnapZone;

// Used both as a layer index for the room's boxes and, shifted into a bit, as the mask of what the
// rig counts as ground. The two uses must stay in step.
constexpr int kCourseGround = 8;
// The zones sit on this layer and the remote grabber's mask leaves it out, so its ray passes
// through a zone's volume.
constexpr int kIgnoreRaycastLayer = 2;
// Edge of the cubic volumes of the zones and the door handle, so each reaches 0.1 from its centre.
constexpr float kZoneSize = 0.2f;
// Where things stand, in the player's space (the rig stands at the origin facing +z).
const Vector3 kHolsterAt(0.32f, 0.82f, -0.1f);
// The table top is at 0.4 + 0.8 / 2 = 0.8 and the pistol is 0.05 tall, so a centre at 0.825 rests
// it exactly on the surface. Change the table or the pistol's size and this height has to follow.
const Vector3 kPistolAt(0.3f, 0.825f, 0.45f);
// The zone's lower face is at 0.9 - 0.1 = 0.8, level with the table top.
const Vector3 kSheathAt(-0.3f, 0.9f, 0.45f);
const Vector3 kDoorHandleAt(0.55f, 1.25f, 0.45f);
const Vector3 kCrankAt(-0.5f, 1.25f, 0.5f);
const Vector3 kMagazineShelfAt(-0.6f, 1.0f, 0.1f);
// The two shelf volumes span 0.9 to 1.1 and 1.3 to 1.5 in height, so they don't overlap each
// other.
const Vector3 kSpareShelfAt(-0.6f, 1.4f, 0.1f);
// The stand's top is at 0.45 + 0.45 = 0.9 and the box is 0.2 tall, so its centre at 1.0 sets it on
// the stand.
const Vector3 kFarBoxAt(0.4f, 1.0f, 6.0f);

// What the course's objects share: the log and the materials; and the zones and the door handle's
// trigger, built before the objects they act on, so their frame steps come first.
struct CourseKit {
    // References, so the kit must not outlive the world or the utils object it was made with.
    World& world;
    Torvik::VRUtils& utils;
    std::shared_ptr<engine::Material> plain = engine::Material::Create("Course Plain");
    std::shared_ptr<engine::Material> glow = engine::Material::Create("Course Glow");
    // Null until BuildZones sets them. Later builders dereference them directly, so a new builder
    // that uses one has to run after it.
    SnapZone* holster = nullptr;
    SnapZone* sheath = nullptr;
    SnapZone* magazineShelf = nullptr;
    // Set by BuildDoorTrigger; its GrabObject stays unset until BuildDoorHandle creates the
    // handle.
    Torvik::GrabPointTrigger* doorTrigger = nullptr;
};

// The common base of the course's loose and mounted items: box collider, rigidbody, mesh and
// Grabbable. The position is in world space even when a parent is given, so callers with a parent
// must pass a world position, as BuildCrank does. Callers can rely on the Rigidbody being there
// and fetch it without a null check.
Grabbable& Item(CourseKit& kit, const std::string& name, const Vector3& at, const Vector3& size,
                GrabPhysics physics, engine::Transform* parent = nullptr) {
    GameObject& item = kit.world.CreateGameObject(name, parent);
    item.transform().SetPosition(at);
    item.AddComponent<engine::BoxCollider>().SetSize(size);
    item.AddComponent<engine::Rigidbody>();
    item.AddComponent<engine::MeshRenderer>().SetSharedMaterial(kit.plain);
    auto& grabbable = item.AddComponent<Grabbable>();
    grabbable.GrabPhysics = physics;
    return grabbable;
}

// Items that glow share the kit's one glow material, so a change to it shows on each of them.
void Glows(CourseKit& kit, Grabbable& item) {
    item.gameObject().AddComponent<Torvik::GrabbableHighlightMaterial>().HighlightMaterials = {kit.glow};
}

// Every zone reports what it takes and lets go of.
void ReportZone(CourseKit& kit, SnapZone& zone) {
    // The listeners capture a copy of the name, because they run long after this function has
    // returned. A snap then logs, for example, "[GRAB COURSE] Hip Holster took Pistol".
    const std::string name = zone.gameObject().name();
    zone.OnSnapEvent.AddListener(kit.utils, [name](Torvik::VRUtils& u, Grabbable* item) {
        // An event that carries no item is passed over, since the line needs the item's name.
        if (item) u.Log(std::string(kGrabCourseLogTag) + " " + name + " took " + item->gameObject().name());
    });
    zone.OnDetachEvent.AddListener(kit.utils, [name](Torvik::VRUtils& u, Grabbable* item) {
        if (item)
            u.Log(std::string(kGrabCourseLogTag) + " " + name + " let go of " + item->gameObject().name());
    });
}

// A snap zone: a trigger volume with its collector; with a handle, a grab of the zone hands out
// what it holds.
SnapZone& Zone(CourseKit& kit, const std::string& name, const Vector3& at, engine::Transform* parent,
               bool withHandle) {
    GameObject& go = kit.world.CreateGameObject(name, parent);
    go.SetLayer(kIgnoreRaycastLayer);
    // World space again: the holster's position under the rig root comes out right because the rig
    // stands at the origin while it is built.
    go.transform().SetPosition(at);
    AddTrigger<engine::BoxCollider>(go).SetSize(Vector3(kZoneSize));
    go.AddComponent<Torvik::GrabbablesInTrigger>();
    auto& zone = go.AddComponent<SnapZone>();
    if (withHandle) {
        // The zone gets a Grabbable of its own so that a hand can grab the zone itself; GrabAction
        // then turns that grab into a GrabEquipped call on the zone. A zone built without a handle
        // has neither component.
        go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
        go.AddComponent<Torvik::GrabAction>().OnGrabEvent.AddListener(zone, &SnapZone::GrabEquipped);
    }
    ReportZone(kit, zone);
    return zone;
}

void BuildRoom(World& world) {
    world.SetLayerName(kCourseGround, "Ground");
    // The floor is 1 thick with its centre at -0.5, which puts its upper face at height 0. It
    // reaches 10 from the origin on each side, well past the far stand at z = 6.
    StaticBox(world, "Course Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), kCourseGround);
    StaticBox(world, "Table", Vector3(0.0f, 0.4f, 0.5f), Vector3(1.2f, 0.8f, 0.3f), kCourseGround);
    StaticBox(world, "Door", Vector3(0.72f, 1.1f, 0.5f), Vector3(0.06f, 1.6f, 0.6f), kCourseGround);
    StaticBox(world, "Far Stand", Vector3(kFarBoxAt.x, 0.45f, kFarBoxAt.z), Vector3(0.4f, 0.9f, 0.4f),
              kCourseGround);
}

// The hands' models: the door handle poses the right one on its grips.
void GiveHandsModels(World& world, const PlayerRig& rig) {
    // The models are bare transforms hung from each hand's grabber object. HandsGraphics needs one
    // on both sides, though the door trigger is meant for the right hand.
    for (const PlayerHand* hand : {&rig.left, &rig.right}) {
        GameObject& model =
            Child(world, *hand->grabber, hand == &rig.left ? "Left Hand Model" : "Right Hand Model",
                  Vector3(0, 0, -0.03f));
        hand->grab->HandsGraphics = &model.transform();
    }
}

// The zones: a holster on the right hip that takes only pistols, the knife's sheath on the table, a
// shelf that hands out magazines and keeps a copy, and one that pulls them out of the hand.
void BuildZones(CourseKit& kit, const PlayerRig& rig) {
    // Hung under the rig's root so that it travels with the player; the other zones have no parent
    // and stay where they are placed.
    SnapZone& holster = Zone(kit, "Hip Holster", kHolsterAt, &rig.root->transform(), true);
    // Compared with object names, so this text has to match the name BuildPistol gives its item.
    holster.OnlyAllowNames = {"Pistol"};
    holster.SoundOnSnap = engine::AudioClip::Create("Holster Snap", 0.3f);
    holster.SoundOnUnsnap = engine::AudioClip::Create("Holster Draw", 0.3f);
    kit.holster = &holster;
    // No name filter here, unlike the holster and the shelves.
    kit.sheath = &Zone(kit, "Knife Sheath", kSheathAt, nullptr, true);
    SnapZone& shelf = Zone(kit, "Magazine Shelf", kMagazineShelfAt, nullptr, true);
    shelf.AutoSnapItem = true;
    shelf.DuplicateItemOnGrab = true;
    shelf.OnlyAllowNames = {"Magazine"};
    kit.magazineShelf = &shelf;
    // Not kept in the kit, because no later builder refers to it.
    SnapZone& spare = Zone(kit, "Spare Shelf", kSpareShelfAt, nullptr, false);
    spare.AutoSnapItem = true;
    spare.OnlyAllowNames = {"Magazine"};
    // Differs from the other zones here: what snaps in is not made a child of the shelf.
    spare.ParentObjectToSnapZone = false;
}

// The door handle's volume, which poses the right hand on one of two grips.
void BuildDoorTrigger(CourseKit& kit) {
    GameObject& volume = kit.world.CreateGameObject("Door Handle Trigger");
    volume.transform().SetPosition(kDoorHandleAt);
    AddTrigger<engine::BoxCollider>(volume).SetSize(Vector3(kZoneSize));
    auto& trigger = volume.AddComponent<Torvik::GrabPointTrigger>();
    // Two grips 0.1 apart: from the volume's centre at 1.25 they land at heights 1.30 and 1.20,
    // both 0.06 towards the door. The sign of y also picks the name.
    for (float y : {0.05f, -0.05f}) {
        GameObject& point =
            Child(kit.world, volume, y > 0 ? "Door Grip Upper" : "Door Grip Lower", Vector3(0.06f, y, 0));
        trigger.GrabPoints.emplace_back(&point.AddComponent<Torvik::GrabPoint>());
    }
    trigger.MoveInStyle = Torvik::HandMoveStyle::Instant;
    kit.doorTrigger = &trigger;
}

// The holster's ring, which lights up while a pistol could go in, and its preview.
void BuildHolsterIndicators(CourseKit& kit) {
    GameObject& holster = kit.holster->gameObject();
    // At 0.12 above the centre, the ring floats just over the volume's upper face at 0.1.
    GameObject& ring = Child(kit.world, holster, "Holster Ring", Vector3(0, 0.12f, 0));
    ring.AddComponent<engine::CanvasScaler>().dynamicPixelsPerUnit = 1000.0f;
    ring.AddComponent<engine::Text>().text = "o";
    ring.AddComponent<Torvik::SnapZoneRingHelper>().Snap = kit.holster;
    GameObject& preview = Child(kit.world, holster, "Holster Preview");
    // The preview starts hidden. The component that controls it sits on a separate marker object,
    // so switching the preview off does not switch off its controller.
    preview.SetActive(false);
    auto& shows = Child(kit.world, holster, "Holster Preview Marker").AddComponent<Torvik::SnapZonePreview>();
    // Has to be a prefix of the pistol's object name, or the preview won't match it.
    shows.ObjectPrefix = "Pistol";
    shows.PreviewObject = &preview;
}

// The pistol on the table: a ring, a pulse for the hand that can take it, its sounds and its reports.
void BuildPistol(CourseKit& kit) {
    // The name is more than a label: the holster's allowed names and the preview's prefix both
    // refer to it, so rename all three together.
    Grabbable& pistol = Item(kit, "Pistol", kPistolAt, Vector3(0.15f, 0.05f, 0.1f), GrabPhysics::Velocity);
    GameObject& go = pistol.gameObject();
    go.AddComponent<Torvik::GrabbableRingHelper>();
    go.AddComponent<Torvik::GrabbableHaptics>();
    auto& audio = go.AddComponent<Torvik::GrabbableAudio>();
    audio.OnGrabClip = engine::AudioClip::Create("Pistol Pick Up", 0.25f);
    audio.OnReleaseClip = engine::AudioClip::Create("Pistol Put Down", 0.25f);
    // Each release plays at a pitch between 0.9 and 1.1 of the clip's own, so repeated drops don't
    // sound identical.
    audio.OnReleaseRandomizePitchMinimun = 0.9f;
    audio.OnReleaseRandomizePitchMaximum = 1.1f;
    Glows(kit, pistol);
    // Turns the pistol a quarter turn about its z axis when it sits in a zone, relative to how it
    // would otherwise lie.
    go.AddComponent<Torvik::SnapZoneOffset>().LocalRotationOffset = Vector3(0.0f, 0.0f, 90.0f);
    auto& report = go.AddComponent<Torvik::GrabbableVantaEvents>();
    // The grabber may be null, in which case the line ends in "?" instead of a hand's name.
    report.onGrab.AddListener(kit.utils, [](Torvik::VRUtils& u, Torvik::Grabber* hand) {
        u.Log(std::string(kGrabCourseLogTag) + " Pistol grabbed by " +
              (hand ? hand->gameObject().name() : "?"));
    });
    report.onRelease.AddListener(
        kit.utils, [](Torvik::VRUtils& u) { u.Log(std::string(kGrabCourseLogTag) + " Pistol let go"); });
    // The event doesn't say which zone was entered; the line that ReportZone adds for the zone
    // itself gives its name.
    report.onSnapZoneEnter.AddListener(
        kit.utils, [](Torvik::VRUtils& u) { u.Log(std::string(kGrabCourseLogTag) + " Pistol holstered"); });
}

// The knife starts in its sheath and flies back to it after a throw.
void BuildKnife(CourseKit& kit) {
    // Created 0.2 above the sheath's centre: the knife is 0.2 long, so its lower end is at 1.1 -
    // 0.1 = 1.0, level with the top of the zone. StartingItem is what ties it to the sheath from
    // the start.
    Grabbable& knife = Item(kit, "Knife", kSheathAt + Vector3(0, 0.2f, 0), Vector3(0.03f, 0.2f, 0.03f),
                            GrabPhysics::Velocity);
    kit.sheath->StartingItem = &knife;
    GameObject& go = knife.gameObject();
    // The same zone as the one it starts in, so a throw ends where the scene began.
    go.AddComponent<Torvik::ReturnToSnapZone>().ReturnTo = kit.sheath;
    auto& sound = go.AddComponent<Torvik::PlaySoundOnGrab>();
    sound.SoundToPlay = engine::AudioClip::Create("Knife Draw", 0.2f);
    sound.RandomizePitchMinimun = 0.95f;
    sound.RandomizePitchMaximum = 1.05f;
    go.AddComponent<Torvik::GrabbableHighlight>();
}

// The magazine shelf's stock, created 0.3 above the shelf and handed to it as its starting item.
// Both shelves accept it by the name "Magazine", so renaming it means changing their lists too.
void BuildMagazine(CourseKit& kit) {
    Grabbable& magazine = Item(kit, "Magazine", kMagazineShelfAt + Vector3(0, 0.3f, 0),
                               Vector3(0.03f, 0.1f, 0.06f), GrabPhysics::Velocity);
    // In a zone the magazine shows at 0.8 of its size: 0.1 tall becomes 0.08.
    magazine.gameObject().AddComponent<Torvik::SnapZoneScale>().Scale = 0.8f;
    magazine.gameObject().AddComponent<Torvik::SnapZoneOffset>().LocalPositionOffset =
        Vector3(0.0f, 0.02f, 0.0f);
    kit.magazineShelf->StartingItem = &magazine;
}

// What the door handle's volume hands the right hand once it grabs.
void BuildDoorHandle(CourseKit& kit) {
    // Stands 0.1 from the trigger's centre towards the door, at x = 0.65. Its outer side is at
    // 0.67 and the door's near face at 0.69, which leaves a gap of 0.02.
    Grabbable& handle = Item(kit, "Door Handle", kDoorHandleAt + Vector3(0.1f, 0, 0),
                             Vector3(0.04f, 0.15f, 0.04f), GrabPhysics::None);
    // Nothing else holds the handle up, so a dynamic body would fall.
    handle.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    kit.doorTrigger->GrabObject = &handle;
}

// A wheel turned by its handle; the arm's graphic follows the handle.
void BuildCrank(CourseKit& kit) {
    GameObject& wheel = kit.world.CreateGameObject("Crank Wheel");
    wheel.transform().SetPosition(kCrankAt);
    wheel.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.25f, 0.25f, 0.04f));
    auto& wheelBody = wheel.AddComponent<engine::Rigidbody>();
    // The wheel hangs free: without gravity and with its position frozen it stays put, and with x
    // and y rotation frozen it can turn about z alone.
    wheelBody.SetUseGravity(false);
    wheelBody.SetMaxAngularVelocity(100.0f);
    wheelBody.SetConstraints(engine::RigidbodyConstraints::FreezePosition |
                             engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationY);
    // Marks where the handle belongs on the wheel. It sits at z = 0.5 - 0.06 = 0.44, so the
    // handle, 0.08 deep, spans 0.40 to 0.48 and ends at the wheel's front face.
    GameObject& mount = Child(kit.world, wheel, "Crank Handle Mount", Vector3(0.0f, 0.0f, -0.06f));
    Grabbable& handle = Item(kit, "Crank Handle", mount.transform().position(), Vector3(0.04f, 0.04f, 0.08f),
                             GrabPhysics::Kinematic, &mount.transform());
    // Kinematic, so gravity can't pull the handle off its mount.
    handle.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto& helper = handle.gameObject().AddComponent<Torvik::HandleHelper>();
    // The helper links the handle to the wheel: it gets the wheel's body to act on and the mount
    // as the handle's place.
    helper.ParentRigid = &wheelBody;
    helper.HandleTransform = &mount.transform();
    GameObject& arm = kit.world.CreateGameObject("Crank Arm");
    // The arm is a root object, not a child of the wheel, and follows the handle through its
    // helper. From here the handle lies at a yaw of about 231 degrees, so 240 has the arm nearly
    // facing it from the start.
    arm.transform().SetPositionAndRotation(kCrankAt + Vector3(0.2f, 0.0f, 0.1f),
                                           engine::Euler(0.0f, 240.0f, 0.0f));
    auto& gfx = arm.AddComponent<Torvik::HandleGFXHelper>();
    gfx.LookAt = &handle.transform();
    gfx.HandleGrabbable = &handle;
}

// The box 6 m away that the right hand pulls over, with a ring, a glow and a curve to the hand.
void BuildFarBox(CourseKit& kit, const PlayerRig& rig) {
    Grabbable& box = Item(kit, "Far Box", kFarBoxAt, Vector3(0.2f), GrabPhysics::Velocity);
    box.RemoteGrabbable = true;
    // Must exceed the distance from the hand: the box is about 6.1 from the rig's origin, which
    // leaves a margin of nearly 2.
    box.RemoteGrabDistance = 8.0f;
    GameObject& go = box.gameObject();
    go.AddComponent<engine::LineRenderer>().startWidth = 0.01f;
    go.AddComponent<Torvik::GrabbableBezierLine>();
    Glows(kit, box);
    GameObject& ring = Child(kit.world, go, "Far Box Ring", Vector3(0.0f, 0.2f, 0.0f));
    auto& ringMesh = ring.AddComponent<engine::MeshRenderer>();
    // A material of its own rather than the kit's, so recolouring the ring leaves the other items
    // as they are.
    ringMesh.SetSharedMaterial(engine::Material::Create("Far Box Ring"));
    ring.AddComponent<Torvik::GrabRingHelper>().meshRenderer = &ringMesh;

    GameObject& pointer =
        Child(kit.world, *rig.right.grabber, "Right Remote Grabber", Vector3(0.0f, 0.0f, 0.05f));
    auto& remote = pointer.AddComponent<Torvik::RemoteGrabber>();
    remote.PhysicsCheckType = Torvik::RemoteGrabPhysicsCheck::Raycast;
    // Sets the bits of all layers but layer 2, so zone volumes don't catch the ray, while the
    // room's boxes on layer 8 do count.
    remote.RemoteGrabLayers = ~(1 << kIgnoreRaycastLayer);
    // Ties the remote grabber to the right hand's own collector of candidates, so far and near
    // grabs feed the same hand.
    remote.ParentGrabber = rig.right.candidates;
}
}  // namespace

void BuildGrabCourse(World& world) {
    world.Build([&] {
        auto& utils = world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>();
        utils.DebugFont = "LiberationSans";
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        world.CreateGameObject("Sun").AddComponent<engine::Light>();
        BuildRoom(world);
        PlayerRigSettings settings;
        // A mask, not an index: 1 << 8 = 256, the bit of the course's ground layer.
        settings.groundLayers = 1 << kCourseGround;
        // The course's hand models and remote grabber ride on the anchors' own grabbers.
        settings.physicalHands = false;
        const PlayerRig rig = BuildPlayerRig(world, settings);
        GiveHandsModels(world, rig);
        // Lives only until this lambda ends, so nothing left in the scene may keep a pointer to
        // it. The listeners bind to the VRUtils object and copy the names they need.
        CourseKit kit{world, utils};
        BuildZones(kit, rig);
        BuildDoorTrigger(kit);
        BuildHolsterIndicators(kit);
        BuildPistol(kit);
        BuildKnife(kit);
        BuildMagazine(kit);
        BuildDoorHandle(kit);
        BuildCrank(kit);
        BuildFarBox(kit, rig);
    });
}

std::filesystem::path GrabCourseScriptPath() {
    return SceneScriptPath(kGrabCourseScriptFile);
}

// The ring template is registered before the scene, so it is there by the time the scene manager
// can run the builder.
void RegisterGrabCourseScene() {
    RegisterRingHelperTemplate();
    engine::SceneManager::Register(kGrabCourseSceneName, BuildGrabCourse);
}

}  // namespace game
