// The guns of "SceneFiringRange" and the templates of their effects and ammunition.
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "grab/GrabAction.h"
#include "grab/GrabPoint.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/GrabberArea.h"
#include "grab/SnapZone.h"
#include "scenes/FiringRangeKit.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "weapons/AmmoDisplay.h"
#include "weapons/Bullet.h"
#include "weapons/BulletHole.h"
#include "weapons/BulletInsert.h"
#include "weapons/Magazine.h"
#include "weapons/MagazineEjector.h"
#include "weapons/MagazineSlide.h"
#include "weapons/Projectile.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/Revolver.h"
#include "weapons/WeaponScope.h"
#include "weapons/WeaponSlide.h"
#include "weapons/WeaponSpinner.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using Torvik::Grabbable;
using Torvik::RaycastWeapon;

constexpr int kIgnoreRaycastLayer = 2;
const Vector3 kPistolAt(0.4f, 0.83f, 0.5f);
const Vector3 kRevolverAt(0.7f, 0.83f, 0.5f);
const Vector3 kShotgunAt(0.1f, 0.83f, 0.55f);
const Vector3 kRifleRackAt(0.95f, 1.1f, 0.2f);
const Vector3 kLooseRoundAt(0.7f, 0.815f, 0.36f);

// A grab point at the gun's own origin that poses the hand on the grip.
void AddGripPoint(engine::World& world, Grabbable& gun) {
    GameObject& grip = Child(world, gun.gameObject(), "Grip");
    grip.AddComponent<Torvik::GrabPoint>().HandPose = Torvik::HandPoseId::PistolGrip;
    gun.GrabPoints = {&grip.transform()};
}

// A gun: a grabbable box whose muzzle lies on its forward axis, and the weapon with its effects.
RaycastWeapon& Gun(RangeKit& kit, const std::string& name, const Vector3& at, const Vector3& size) {
    Grabbable& grabbable = RangeItem(kit.world, name, at, size);
    AddGripPoint(kit.world, grabbable);
    GameObject& go = grabbable.gameObject();
    auto& gun = go.AddComponent<RaycastWeapon>();
    gun.ValidLayers = kRangeShotLayers;
    gun.MuzzlePointTransform =
        &Child(kit.world, go, "Muzzle", Vector3(0, 0, 0.5f * size.z + 0.02f)).transform();
    gun.EjectPointTransform = &Child(kit.world, go, "Eject Port", Vector3(0.06f, 0.02f, 0.0f)).transform();
    GameObject& flash = Child(kit.world, go, "Muzzle Flash", Vector3(0, 0, 0.5f * size.z + 0.05f));
    gun.MuzzleFlashObject = &flash;
    GameObject& trigger = Child(kit.world, go, "Trigger", Vector3(0, -0.03f, 0.0f));
    gun.TriggerTransform = &trigger.transform();
    gun.HitFXPrefab = kit.bulletHole;
    gun.BulletCasingPrefab = kit.casing;
    gun.ProjectilePrefab = kit.round;
    gun.GunShotSound = RangeClip(name + " Shot", 0.4f);
    gun.EmptySound = RangeClip("Dry Click", 0.1f);
    return gun;
}

// A magazine well under the gun: its volume, the hand area that pulls magazines out, and the pad
// that a second magazine pushes to drop the first.
Torvik::MagazineSlide& Well(RangeKit& kit, GameObject& gun, const std::string& name,
                            const std::string& accepts, float below) {
    GameObject& well = Child(kit.world, gun, name, Vector3(0, -below, 0));
    well.SetLayer(kIgnoreRaycastLayer);
    AddTrigger<engine::BoxCollider>(well).SetSize(Vector3(0.05f));
    GameObject& area = Child(kit.world, well, name + " Area");
    area.SetLayer(kIgnoreRaycastLayer);
    AddTrigger<engine::SphereCollider>(area).SetRadius(0.03f);
    area.AddComponent<Torvik::GrabberArea>();
    auto& slot = well.AddComponent<Torvik::MagazineSlide>();
    slot.AcceptableMagazineName = accepts;
    slot.AttachedWeapon = gun.GetComponent<Grabbable>();
    slot.ClipAttachSound = RangeClip("Magazine In", 0.2f);
    slot.ClipDetachSound = RangeClip("Magazine Out", 0.2f);
    GameObject& pad = Child(kit.world, well, name + " Ejector", Vector3(0, -0.08f, 0));
    pad.SetLayer(kIgnoreRaycastLayer);
    AddTrigger<engine::BoxCollider>(pad).SetSize(Vector3(0.03f));
    pad.AddComponent<Torvik::MagazineEjector>().magazineSlide = &slot;
    return slot;
}

// A magazine: named for its well, ten round graphics, a kinematic grab.
GameObject& MagazineBody(engine::World& world, const std::string& name, int rounds,
                         engine::GameObject* parent) {
    Grabbable& mag = RangeItem(world, name, Vector3(0.0f), Vector3(0.03f, 0.09f, 0.04f), parent);
    GameObject& go = mag.gameObject();
    GameObject& graphics = Child(world, go, "Rounds");
    for (int i = 0; i < rounds; ++i)
        Child(world, graphics, "Round", Vector3(0, 0.04f - 0.008f * static_cast<float>(i), 0));
    auto& magazine = go.AddComponent<Torvik::Magazine>();
    magazine.MaxBulletCount = rounds;
    magazine.CurrentBulletCount = rounds;
    magazine.BulletGraphicsParent = &graphics.transform();
    return go;
}

// A loose round for a revolver chamber: a live part that carries the Bullet and the casing around it.
GameObject& LooseRound(engine::World& world, const std::string& name, const Vector3& at,
                       engine::GameObject* parent) {
    Grabbable& round = RangeItem(world, name, at, Vector3(0.012f, 0.012f, 0.035f), parent);
    Child(world, round.gameObject(), "Live Round").AddComponent<Torvik::Bullet>();
    return round.gameObject();
}
}  // namespace

void BuildAmmoTemplates(RangeKit& kit) {
    engine::World& world = kit.world;
    kit.bulletHole = &RangeTemplate(kit, "Bullet Hole");
    GameObject& decal = Child(world, *kit.bulletHole, "Decal");
    kit.bulletHole->AddComponent<Torvik::BulletHole>().BulletHoleDecal = &decal.transform();
    auto& impact = kit.bulletHole->AddComponent<engine::AudioSource>();
    impact.clip = RangeClip("Impact", 0.2f);

    kit.casing = &RangeTemplate(kit, "Casing");
    kit.casing->SetLayer(kRangeWeaponLayer);
    kit.casing->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.01f, 0.01f, 0.02f));
    kit.casing->AddComponent<engine::Rigidbody>().SetMass(0.01f);

    kit.round = &RangeTemplate(kit, "Pistol Round");
    kit.round->AddComponent<engine::SphereCollider>().SetRadius(0.01f);
    auto& roundBody = kit.round->AddComponent<engine::Rigidbody>();
    roundBody.SetUseGravity(false);
    roundBody.SetMass(0.05f);
    roundBody.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto& projectile = kit.round->AddComponent<Torvik::Projectile>();
    projectile.HitFXPrefab = kit.bulletHole;
    projectile.ValidLayers = kRangeShotLayers;
    projectile.AddRigidForce = 0.5f;

    kit.pistolClip = &MagazineBody(world, "PistolClip", 7, &world.Service<engine::ResourceStore>().root());
    kit.rifleClip = &MagazineBody(world, "RifleClip", 20, &world.Service<engine::ResourceStore>().root());
    kit.shotgunShell = &RangeTemplate(kit, "ShotgunShell");
    kit.shotgunShell->SetLayer(kRangeWeaponLayer);
    kit.shotgunShell->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.02f, 0.02f, 0.05f));
    kit.shotgunShell->AddComponent<engine::Rigidbody>();
    kit.shotgunShell->AddComponent<Grabbable>().GrabPhysics = Torvik::GrabPhysics::Kinematic;
}

// The pistol: a magazine gun that must be racked, with a body-less slide, a well, its own counter.
void BuildPistol(RangeKit& kit) {
    RaycastWeapon& gun = Gun(kit, "Pistol", kPistolAt, Vector3(0.04f, 0.06f, 0.2f));
    GameObject& go = gun.gameObject();
    gun.ReloadMethod = Torvik::ReloadType::Magazine;
    gun.MustChamberRounds = true;
    gun.BulletImpactForce = 500.0f;
    // The slide's grabbable has no body of its own and takes the pistol's, so a grab of the slide
    // sets that body's kinematic flag back to what it was at the start: the pistol rests kinematic,
    // and stays so in the hand while the slide is racked.
    go.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    gun.ChamberedBullet = &Child(kit.world, go, "Chambered Round", Vector3(0, 0.01f, 0.05f)).transform();

    GameObject& slideObject = Child(kit.world, go, "Pistol Slide", Vector3(0, 0.045f, 0));
    slideObject.SetLayer(kRangeWeaponLayer);
    slideObject.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.035f, 0.02f, 0.18f));
    auto& handle = slideObject.AddComponent<Grabbable>();
    handle.GrabPhysics = Torvik::GrabPhysics::None;
    handle.GrabMechanic = Torvik::GrabMechanic::Precise;
    auto& rack = slideObject.AddComponent<engine::AudioSource>();
    rack.playOnAwake = false;
    rack.clip = RangeClip("Pistol Rack", 0.35f);
    auto& slide = slideObject.AddComponent<Torvik::WeaponSlide>();
    slide.LockedBackSound = RangeClip("Slide Locks");
    slide.SlideReleaseSound = RangeClip("Slide Released");

    Well(kit, go, "Pistol Well", "PistolClip", 0.1f);
    GameObject& counter = Child(kit.world, go, "Pistol Ammo Counter", Vector3(-0.03f, 0.03f, -0.08f));
    auto& display = counter.AddComponent<Torvik::AmmoDisplay>();
    display.Weapon = &gun;
    display.AmmoLabel = &counter.AddComponent<engine::Text>();
}

// The revolver: six chambers loaded in the scene, a hammer, a cylinder on a swinging arm, a spinner;
// the wrist turned past -3 about z closes it; opening throws out the spent shells.
void BuildRevolver(RangeKit& kit) {
    RaycastWeapon& gun = Gun(kit, "Revolver", kRevolverAt, Vector3(0.04f, 0.08f, 0.22f));
    GameObject& go = gun.gameObject();
    gun.ReloadMethod = Torvik::ReloadType::ManualClip;
    gun.Damage = 25.0f;
    // Its buttons swing and empty the cylinder; the weapon's own eject and release do nothing here.
    gun.EjectInput.clear();
    gun.ReleaseSlideInput.clear();
    GameObject& graphics = Child(kit.world, go, "Revolver Graphics");
    GameObject& arm = Child(kit.world, graphics, "Cylinder Arm", Vector3(0.0f, -0.01f, 0.02f));
    GameObject& cylinder = Child(kit.world, arm, "Cylinder", Vector3(0.03f, 0.0f, 0.0f));
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
        GameObject& chamber = Child(kit.world, cylinder, "Chamber " + std::to_string(i + 1),
                                    Vector3(0.012f * std::cos(a), 0.012f * std::sin(a), 0.0f));
        chamber.SetLayer(kIgnoreRaycastLayer);
        AddTrigger<engine::SphereCollider>(chamber).SetRadius(0.006f);
        auto& well = chamber.AddComponent<Torvik::MagazineSlide>();
        well.AcceptableMagazineName = "Bullet";
        well.CanGrabMagazine = false;
        well.EjectForce = 0.5f;
        well.EjectDirection = Torvik::MagazineEjectDirection::Back;
        well.HeldMagazine = LooseRound(kit.world, "Bullet", chamber.transform().position(), &chamber)
                                .GetComponent<Grabbable>();
    }
    GameObject& hammer = Child(kit.world, graphics, "Hammer", Vector3(0.0f, 0.03f, -0.08f));
    GameObject& support = Child(kit.world, go, "Support Grip", Vector3(0.0f, -0.05f, 0.0f));
    support.SetLayer(kIgnoreRaycastLayer);
    auto& supportVolume = AddTrigger<engine::BoxCollider>(support);
    supportVolume.SetSize(Vector3(0.05f));

    auto& revolver = go.AddComponent<Torvik::Revolver>();
    revolver.CylinderArm = &arm.transform();
    revolver.CylinderTransform = &cylinder.transform();
    revolver.HammerTransform = &hammer.transform();
    revolver.SecondHandTrigger = &supportVolume;
    revolver.AutoEjectEmptyShells = true;
    revolver.FlickCloseMagnitude = -3.0f;
    revolver.CylinderOpenSound = RangeClip("Cylinder Open");
    revolver.CylinderCloseSound = RangeClip("Cylinder Close");
    auto& spinner = go.AddComponent<Torvik::WeaponSpinner>();
    spinner.GraphicsTransform = &graphics.transform();
    spinner.SpinOnButton1 = false;  // the revolver decides when button 1 spins

    LooseRound(kit.world, "Bullet Spare", kLooseRoundAt, nullptr);
}

// The shotgun: shells go in one by one through its loading port.
void BuildShotgun(RangeKit& kit) {
    RaycastWeapon& gun = Gun(kit, "Shotgun", kShotgunAt, Vector3(0.05f, 0.07f, 0.45f));
    GameObject& go = gun.gameObject();
    gun.ReloadMethod = Torvik::ReloadType::InternalAmmo;
    gun.InternalAmmo = 0.0f;
    gun.MaxInternalAmmo = 4.0f;
    gun.Damage = 50.0f;
    gun.FiringRate = 0.6f;
    gun.ReloadInput.clear();  // shells, not a button, fill it
    gun.EjectInput.clear();
    GameObject& port = Child(kit.world, go, "Shotgun Port", Vector3(0.0f, -0.06f, 0.05f));
    port.SetLayer(kIgnoreRaycastLayer);
    AddTrigger<engine::BoxCollider>(port).SetSize(Vector3(0.04f));
    auto& insert = port.AddComponent<Torvik::BulletInsert>();
    insert.Weapon = &gun;
    insert.AcceptBulletName = "Shell";
    insert.InsertSound = RangeClip("Shell In", 0.2f);
}

// The rifle: an automatic held in two hands, its slide on a body and a joint, a magazine loaded in
// the scene, a scope with its own camera; it starts in a rack beside the table.
void BuildRifle(RangeKit& kit) {
    RaycastWeapon& gun = Gun(kit, "Rifle", kRifleRackAt, Vector3(0.05f, 0.08f, 0.6f));
    GameObject& go = gun.gameObject();
    auto& grabbable = *go.GetComponent<Grabbable>();
    grabbable.SecondaryGrabBehavior = Torvik::OtherGrabBehavior::DualGrab;
    grabbable.TwoHandedPosition = Torvik::TwoHandedPositionType::None;
    grabbable.TwoHandedRotation = Torvik::TwoHandedRotationType::None;
    gun.FiringMethod = Torvik::FiringType::Automatic;
    gun.ReloadMethod = Torvik::ReloadType::Magazine;
    gun.FiringRate = 0.1f;
    gun.Damage = 20.0f;
    gun.RecoilForce = Vector3(0.0f, 0.05f, -0.1f);
    gun.RecoilForceTwoHanded = Vector3(0.0f, 0.02f, -0.04f);

    GameObject& slideObject = Child(kit.world, go, "Rifle Slide", Vector3(0.0f, 0.055f, 0.0f));
    slideObject.SetLayer(kRangeWeaponLayer);
    slideObject.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.03f, 0.02f, 0.12f));
    auto& slideBody = slideObject.AddComponent<engine::Rigidbody>();
    slideBody.SetUseGravity(false);
    slideBody.SetMass(0.2f);
    auto& rail = slideObject.AddComponent<engine::ConfigurableJoint>();
    rail.SetConnectedBody(go.GetComponent<engine::Rigidbody>());
    rail.xMotion = rail.yMotion = engine::ConfigurableJointMotion::Locked;
    rail.zMotion = engine::ConfigurableJointMotion::Limited;
    rail.linearLimit.limit = 0.03f;
    rail.angularXMotion = rail.angularYMotion = rail.angularZMotion = engine::ConfigurableJointMotion::Locked;
    auto& handle = slideObject.AddComponent<Grabbable>();
    handle.GrabPhysics = Torvik::GrabPhysics::None;
    handle.GrabMechanic = Torvik::GrabMechanic::Precise;
    auto& slide = slideObject.AddComponent<Torvik::WeaponSlide>();
    slide.MinLocalZ = -0.04f;

    Torvik::MagazineSlide& well = Well(kit, go, "Rifle Well", "RifleClip", 0.1f);
    well.HeldMagazine = engine::Instantiate(*kit.rifleClip, &well.transform()).GetComponent<Grabbable>();
    well.HeldMagazine->gameObject().SetName("RifleClip");

    GameObject& lens = Child(kit.world, go, "Rifle Scope", Vector3(0.0f, 0.08f, -0.05f));
    auto& scope = go.AddComponent<Torvik::WeaponScope>();
    scope.scopeCamera = &lens.AddComponent<engine::Camera>();

    // The rack it starts in: a snap zone that hands it over when gripped and takes it back.
    GameObject& rack = kit.world.CreateGameObject("Rifle Rack");
    rack.SetLayer(kIgnoreRaycastLayer);
    rack.transform().SetPosition(kRifleRackAt);
    AddTrigger<engine::BoxCollider>(rack).SetSize(Vector3(0.2f, 0.2f, 0.7f));
    rack.AddComponent<Torvik::GrabbablesInTrigger>();
    auto& zone = rack.AddComponent<Torvik::SnapZone>();
    zone.OnlyAllowNames = {"Rifle"};
    zone.StartingItem = &grabbable;
    rack.AddComponent<Grabbable>().GrabPhysics = Torvik::GrabPhysics::None;
    rack.AddComponent<Torvik::GrabAction>().OnGrabEvent.AddListener(zone, &Torvik::SnapZone::GrabEquipped);
}

}  // namespace game
