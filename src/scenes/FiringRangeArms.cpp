// The bow, its targets, the explosive barrels and the blades of "SceneFiringRange".
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "grab/Grabbable.h"
#include "scenes/FiringRangeKit.h"
#include "scenes/RailCart.h"
#include "scenes/SceneParts.h"
#include "weapons/Arrow.h"
#include "weapons/ArrowGrabArea.h"
#include "weapons/Bow.h"
#include "weapons/BowArm.h"
#include "weapons/CollisionSound.h"
#include "weapons/Damageable.h"
#include "weapons/Explosive.h"
#include "weapons/LaserSword.h"
#include "weapons/Marker.h"
#include "weapons/PunctureCollider.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using Torvik::Damageable;

const Vector3 kSideTableAt(-1.7f, 0.4f, 0.8f);
const Vector3 kSideTableSize(1.0f, 0.8f, 1.4f);
// The table's box is centred at y 0.4 and is 0.8 high, so its top is at 0.4 + 0.8 / 2 = 0.8. This
// constant repeats that sum by hand: move or resize the table and it must follow, or the items set
// out from it will float or sink.
constexpr float kSideTableTop = 0.8f;
const Vector3 kBowAt(-1.45f, 1.31f, 0.35f);
const Vector3 kKnifeAt(-1.45f, kSideTableTop + 0.02f, 0.85f);
const Vector3 kMarkerAt(-1.45f, kSideTableTop + 0.03f, 1.25f);
const Vector3 kBoardAt(-1.9f, kSideTableTop + 0.01f, 1.2f);
const Vector3 kSwordAt(-2.0f, kSideTableTop + 0.03f, 0.5f);
const Vector3 kSwordWallAt(-3.0f, 1.3f, 3.3f);
const Vector3 kStabDummyAt(-2.9f, 0.8f, 2.1f);

// High above the guns' lines of fire.
const Vector3 kWoodenTargetAt(1.2f, 2.2f, 3.0f);
// The boards are 1 m wide with centres 1.2 m apart, which leaves 0.2 m between neighbours at rest.
// Their lower edges are at 2.2 - 0.5 = 1.7, above the shooting hand's 1.35 in kRangeAimFrom.
const Vector3 kSwingingTargetAt(2.4f, 2.2f, 3.0f);
const Vector3 kRailTargetAt(3.6f, 2.2f, 3.0f);

// Clear of the dummy by the table in the pistol's line of fire.
const Vector3 kBarrel1At(3.0f, 0.5f, 11.0f);
// The 3 m between the barrels must stay below kBarrelRadius if each is to stand within the other's
// blast.
const Vector3 kBarrel2At(6.0f, 0.5f, 11.0f);
constexpr float kBarrelRadius = 3.2f;

// The arrow template: 0.7 m from its nock (the object's origin) forward, a thin light body on the
// default layer; the bow places it, so its grab does not follow the hand.
GameObject& BuildArrowTemplate(engine::World& world) {
    GameObject& go = world.CreateGameObject("Arrow");
    auto& shaft = go.AddComponent<engine::BoxCollider>();
    shaft.SetSize(Vector3(0.02f, 0.02f, 0.7f));
    shaft.SetCenter(Vector3(0.0f, 0.0f, 0.35f));
    go.AddComponent<engine::Rigidbody>().SetMass(0.1f);
    go.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::None;
    auto& audio = go.AddComponent<engine::AudioSource>();
    audio.clip = RangeClip("Arrow Sounds", 3.0f);
    audio.playOnAwake = false;
    go.AddComponent<Torvik::Arrow>();
    return go;
}

// The parameter bow is the object the limb hangs from, here "Bow Model" and not the root that
// carries the Bow component; that component is shooter.
void Limb(engine::World& world, GameObject& bow, Torvik::Bow& shooter, const std::string& name, float y) {
    GameObject& limb = Child(world, bow, name, Vector3(0.0f, y, 0.0f));
    auto& arm = limb.AddComponent<Torvik::BowArm>();
    arm.BowItem = &shooter;
}

// The bow lies across a stand beside the side table, facing downrange.
void BuildBow(RangeKit& kit) {
    StaticBox(kit.world, "Bow Stand", kBowAt - Vector3(0.0f, 0.5f, 0.0f), Vector3(0.1f, 0.9f, 0.1f),
              kRangeGroundLayer);
    Torvik::Grabbable& grab = RangeItem(kit.world, "Bow", kBowAt, Vector3(0.04f, 0.6f, 0.04f));
    GameObject& go = grab.gameObject();
    // The stand reaches up to y 1.26 and the bow's box spans 1.01 to 1.61 at the same x and z, so
    // the two overlap. A kinematic body is moved neither by that contact nor by gravity; a dynamic
    // one would be pushed off the stand.
    go.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto& audio = go.AddComponent<engine::AudioSource>();
    audio.clip = RangeClip("Bow Sounds", 2.5f);
    audio.playOnAwake = false;
    GameObject& knock = Child(kit.world, go, "Knock", Vector3(0.0f, 0.0f, -0.1f));
    GameObject& rest = Child(kit.world, go, "Rest", Vector3(0.0f, 0.0f, 0.03f));
    GameObject& model = Child(kit.world, go, "Bow Model");
    // The area is centred on the same local spot as the knock, so the hand finds the string where
    // the arrow's nock belongs. Move the two together.
    GameObject& area = Child(kit.world, go, "String Area", Vector3(0.0f, 0.0f, -0.1f));
    // Layer 2 is not in kRangeShotLayers, which holds layers 0 and 8, so a shot's ray passes
    // through this volume.
    area.SetLayer(2);
    AddTrigger<engine::SphereCollider>(area).SetRadius(0.06f);
    area.AddComponent<Torvik::ArrowGrabArea>();
    auto& bow = go.AddComponent<Torvik::Bow>();
    bow.ArrowKnock = &knock.transform();
    bow.ArrowRest = &rest.transform();
    bow.BowModel = &model.transform();
    Limb(kit.world, model, bow, "Upper Limb", 0.25f);
    Limb(kit.world, model, bow, "Lower Limb", -0.25f);
}

// Gives the board a collider and health but no body, because the three targets differ in just
// that: the caller marks it static, hangs it on a dynamic body or puts it on a kinematic one.
GameObject& TargetBoard(RangeKit& kit, const std::string& name, const Vector3& at) {
    GameObject& target = kit.world.CreateGameObject(name);
    target.transform().SetPosition(at);
    target.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f, 1.0f, 0.2f));
    auto& health = target.AddComponent<Damageable>();
    health.Health = 1000.0f;
    return target;
}

// A static wooden target, one hanging from a beam on a dynamic body, and one on a rail, kinematic.
void BuildArrowTargets(RangeKit& kit) {
    TargetBoard(kit, "Wooden Target", kWoodenTargetAt).isStatic = true;

    StaticBox(kit.world, "Swinging Target Beam", kSwingingTargetAt + Vector3(0.0f, 0.8f, 0.0f),
              Vector3(1.0f, 0.1f, 0.1f), kRangeGroundLayer);
    GameObject& swinging = TargetBoard(kit, "Swinging Target", kSwingingTargetAt);
    swinging.AddComponent<engine::Rigidbody>().SetMass(5.0f);
    auto& hinge = swinging.AddComponent<engine::HingeJoint>();
    // The beam's centre is 0.8 above the board's and the beam is 0.1 thick, so 0.75 is its
    // underside. The pivot is thus 0.25 above the board's top edge, and the x axis lets the board
    // swing towards the shooter and away.
    hinge.SetAnchor(Vector3(0.0f, 0.75f, 0.0f));
    hinge.SetAxis(Vector3(1.0f, 0.0f, 0.0f));

    StaticBox(kit.world, "Target Rail", kRailTargetAt - Vector3(0.0f, 0.5f, 0.0f), Vector3(3.0f, 0.05f, 0.1f),
              kRangeGroundLayer);
    GameObject& rail = TargetBoard(kit, "Rail Target", kRailTargetAt);
    // Kinematic, so that neither gravity nor an arrow's impact shifts the board off the path its
    // cart gives it.
    AddKinematicBody(rail);
    rail.AddComponent<RailCart>().Travel = Vector3(0.6f, 0.0f, 0.0f);
}

// With 100 health against a blast's ExplosionDamage of 40, a crate hit once by each barrel at that
// figure still has 20 left. At 5 kg it is far lighter than a 30 kg barrel.
GameObject& BarrelCrate(RangeKit& kit, const std::string& name, const Vector3& at) {
    GameObject& crate = kit.world.CreateGameObject(name);
    crate.transform().SetPosition(at);
    crate.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f));
    crate.AddComponent<engine::Rigidbody>().SetMass(5.0f);
    crate.AddComponent<Damageable>().Health = 100.0f;
    crate.AddComponent<engine::AudioSource>().playOnAwake = false;
    crate.AddComponent<Torvik::CollisionSound>().CollisionAudio = RangeClip("Crate Knock", 0.2f);
    return crate;
}

// A blast's 40 damage is twice a barrel's 20 health, so at that figure one barrel going off also
// destroys the other.
GameObject& Barrel(RangeKit& kit, const std::string& name, const Vector3& at) {
    GameObject& barrel = kit.world.CreateGameObject(name);
    barrel.transform().SetPosition(at);
    barrel.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f, 1.0f, 0.5f));
    barrel.AddComponent<engine::Rigidbody>().SetMass(30.0f);
    auto& health = barrel.AddComponent<Damageable>();
    health.Health = 20.0f;
    auto& blast = barrel.AddComponent<Torvik::Explosive>();
    blast.ExplosionRadius = kBarrelRadius;
    blast.ExplosionDamage = 40.0f;
    blast.ExplosionForce = 2000.0f;
    // The blast hangs on the health's own event and not on a particular weapon, so it goes off
    // whatever destroyed the barrel.
    health.onDestroyed.AddListener(blast, &Torvik::Explosive::DoExplosion);
    return barrel;
}

// Two barrels 3 m apart among crates; the last crate lies just beyond either blast.
void BuildBarrels(RangeKit& kit) {
    Barrel(kit, "Barrel 1", kBarrel1At);
    Barrel(kit, "Barrel 2", kBarrel2At);
    BarrelCrate(kit, "Barrel Crate 1", Vector3(3.9f, 0.25f, 11.3f));
    BarrelCrate(kit, "Barrel Crate 2", Vector3(2.2f, 0.25f, 11.6f));
    BarrelCrate(kit, "Barrel Crate 3", Vector3(6.5f, 0.25f, 11.5f));
    // The crate's centre is 3.65 m from Barrel 1 along z and its nearest face 3.65 - 0.25 = 3.4 m,
    // so even that face is 0.2 m beyond the radius. The y offset of 0.25 sets the crate's
    // underside at y 0, level with the barrel's.
    BarrelCrate(kit, "Barrel Crate Outside", kBarrel1At - Vector3(0.0f, 0.25f, kBarrelRadius + 0.45f));
}

// A knife that stabs (its blade along its up axis) and a heavy dummy standing on the floor.
void BuildKnife(RangeKit& kit) {
    Torvik::Grabbable& grab = RangeItem(kit.world, "Knife", kKnifeAt, Vector3(0.03f, 0.3f, 0.01f));
    GameObject& knife = grab.gameObject();
    // A quarter turn about x carries the up axis onto +z, so the knife lies flat on the table with
    // its blade pointing downrange.
    knife.transform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    // The shift makes the 0.3 m box run from -0.05 to 0.25 along the up axis, so the origin, where
    // the hand holds, is near one end and most of the length is blade.
    knife.GetComponent<engine::BoxCollider>()->SetCenter(Vector3(0.0f, 0.1f, 0.0f));
    knife.AddComponent<Torvik::PunctureCollider>();

    GameObject& dummy = kit.world.CreateGameObject("Stab Dummy");
    dummy.SetLayer(kRangeGroundLayer);  // the blade's layer meets it
    dummy.transform().SetPosition(kStabDummyAt);
    dummy.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.4f, 1.6f, 0.3f));
    dummy.AddComponent<engine::Rigidbody>().SetMass(40.0f);
    dummy.AddComponent<engine::FixedJoint>();
}

// A board lying on the side table and a marker whose tip points down.
void BuildMarker(RangeKit& kit) {
    // The board is on layer 0, unlike the table under it on the ground layer, because the marker's
    // mask below accepts layer 0 alone.
    StaticBox(kit.world, "Marker Board", kBoardAt, Vector3(0.5f, 0.02f, 0.4f), 0);
    Torvik::Grabbable& grab = RangeItem(kit.world, "Marker", kMarkerAt, Vector3(0.02f, 0.02f, 0.02f));
    GameObject& go = grab.gameObject();
    GameObject& tip = Child(kit.world, go, "Marker Tip", Vector3(0.0f, -0.01f, 0.0f));
    tip.transform().SetLocalEulerAngles(Vector3(180.0f, 0.0f, 0.0f));  // up points down
    auto& marker = go.AddComponent<Torvik::Marker>();
    marker.RaycastStart = &tip.transform();
    marker.DrawingLayers = 1 << 0;
    // At rest the tip is at y 0.82 and its ray ends at 0.79, past the table's top at 0.8. The
    // table's layer is not in the mask, so the marker leaves no line there.
    marker.RaycastLength = 0.03f;
}

// A laser sword whose blade (its up axis) meets a wall at arm's length.
void BuildSword(RangeKit& kit) {
    // Layer 0 again, to match LaserCollision below; on the ground layer the blade would not meet
    // the wall.
    StaticBox(kit.world, "Sword Wall", kSwordWallAt, Vector3(1.2f, 1.2f, 0.1f), 0);
    Torvik::Grabbable& grab = RangeItem(kit.world, "Laser Sword", kSwordAt, Vector3(0.04f, 0.04f, 0.04f));
    GameObject& go = grab.gameObject();
    auto& hum = go.AddComponent<engine::AudioSource>();
    hum.clip = RangeClip("Sword Hum", 1.0f);
    hum.playOnAwake = false;
    GameObject& blade = Child(kit.world, go, "Sword Blade");
    // Zero scale along y gives the blade no length to begin with, while its width and depth are
    // kept.
    blade.transform().SetLocalScale(Vector3(1.0f, 0.0f, 1.0f));
    GameObject& ray = Child(kit.world, go, "Sword Ray");
    // The sparks hang from a holder of their own and not from the sword, so moving the hilt does
    // not drag them along.
    GameObject& holder = kit.world.CreateGameObject("Sword Sparks Holder");
    auto& sparks = Child(kit.world, holder, "Sword Sparks").AddComponent<engine::ParticleSystem>();
    auto& sword = go.AddComponent<Torvik::LaserSword>();
    sword.BladeTransform = &blade.transform();
    sword.RaycastTransform = &ray.transform();
    sword.CollisionAudio = &hum;
    sword.CollisionParticle = &sparks;
    sword.LaserCollision = 1 << 0;
}
}  // namespace

// Hands over the builder function under the key "Arrow2", which differs from the object's own name
// "Arrow". Lookups go by the key, so this must run before a bow draws its first arrow. The builder
// takes a world alone, as no RangeKit is at hand when it is called.
void RegisterArrowTemplate() {
    engine::Resources::Register("Arrow2", BuildArrowTemplate);
}

// The builders read only kit.world and place their parts from the constants above, so they do not
// need the kit's template pointers to be filled first.
void BuildArms(RangeKit& kit) {
    StaticBox(kit.world, "Side Table", kSideTableAt, kSideTableSize, kRangeGroundLayer);
    BuildBow(kit);
    BuildArrowTargets(kit);
    BuildBarrels(kit);
    BuildKnife(kit);
    BuildMarker(kit);
    BuildSword(kit);
}

}  // namespace game
