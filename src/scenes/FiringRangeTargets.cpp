// The targets of "SceneFiringRange".
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "grab/GrabAction.h"
#include "grab/Grabbable.h"
#include "scenes/FiringRangeKit.h"
#include "scenes/SceneParts.h"
#include "weapons/DamageCollider.h"
#include "weapons/Damageable.h"
#include "weapons/DetachableLimb.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileLauncher.h"
#include "weapons/RagdollHelper.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using Torvik::Damageable;

constexpr float kCrateSize = 0.5f;
// Crates A, B and C stand on boxes whose tops are at 0.35 + 0.7 / 2 = 0.70 m; half a crate more,
// 0.25 m, gives the height 0.95. Change a stand or kCrateSize and these must follow.
const Vector3 kCrateAAt(-0.6f, 0.95f, 6.0f);
const Vector3 kCrateBAt(0.7f, 0.95f, 6.5f);
const Vector3 kCrateCAt(0.0f, 0.95f, 5.0f);
const Vector3 kBallAt(-1.4f, 0.85f, 4.0f);
const Vector3 kHangingTargetAt(-2.0f, 1.6f, 7.0f);
const Vector3 kDummyAt(0.75f, 1.1f, 1.15f);
const Vector3 kLauncherAt(-1.2f, 1.2f, 2.0f);
const Vector3 kLauncherPlateAt(-2.4f, 1.2f, 9.0f);
const Vector3 kLauncherButtonAt(-0.45f, 1.1f, 0.5f);

GameObject& Crate(RangeKit& kit, const std::string& name, const Vector3& at, float health) {
    GameObject& crate = kit.world.CreateGameObject(name);
    crate.transform().SetPosition(at);
    crate.AddComponent<engine::BoxCollider>().SetSize(Vector3(kCrateSize));
    crate.AddComponent<engine::Rigidbody>().SetMass(20.0f);
    auto& damage = crate.AddComponent<Damageable>();
    damage.Health = health;
    // Read from the kit right here, so the broken crate has to exist before any crate is built.
    damage.SpawnOnDeath = kit.brokenCrate;
    return crate;
}

// A steel plate on a post: it falls flat when shot and stands up again four seconds later.
void Plate(RangeKit& kit, const std::string& name, const Vector3& at) {
    // The post's top is 0.6 - 0.45 = 0.15 m below the plate's centre, exactly at the plate's lower
    // edge, so the two touch without overlapping.
    StaticBox(kit.world, name + " Post", at - Vector3(0.0f, 0.6f, 0.0f), Vector3(0.05f, 0.9f, 0.05f),
              kRangeGroundLayer);
    GameObject& plate = kit.world.CreateGameObject(name);
    plate.transform().SetPosition(at);
    auto& face = plate.AddComponent<engine::BoxCollider>();
    face.SetSize(Vector3(0.3f, 0.3f, 0.03f));
    // The two children stand for the two poses and have no colliders; hits land on `face`, which
    // belongs to the plate itself.
    GameObject& standing = Child(kit.world, plate, name + " Standing");
    GameObject& fallen = Child(kit.world, plate, name + " Fallen", Vector3(0.0f, -0.15f, 0.0f));
    fallen.SetActive(false);
    auto& damage = plate.AddComponent<Damageable>();
    damage.Health = 25.0f;
    // The plate has to outlive its death, since the same object is to come back after RespawnTime.
    damage.DestroyOnDeath = false;
    damage.Respawn = true;
    damage.RespawnTime = 4.0f;
    damage.ActivateObjectsOnDeath = {&fallen};
    damage.DeactivateObjectsOnDeath = {&standing};
    // With the collider off as well, a fallen plate no longer stops shots at the height where it
    // stood.
    damage.DeactivateCollidersOnDeath = {&face};
}

// A target that hangs from a beam and swings when hit.
void HangingTarget(RangeKit& kit) {
    StaticBox(kit.world, "Target Beam", kHangingTargetAt + Vector3(0.0f, 0.6f, 0.0f),
              Vector3(1.0f, 0.1f, 0.1f), kRangeGroundLayer);
    GameObject& target = kit.world.CreateGameObject("Hanging Target");
    target.transform().SetPosition(kHangingTargetAt);
    target.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.4f, 0.6f, 0.05f));
    target.AddComponent<engine::Rigidbody>().SetMass(3.0f);
    auto& hinge = target.AddComponent<engine::HingeJoint>();
    // The beam's underside is 0.6 - 0.05 = 0.55 m above the target's centre, so the hinge sits
    // right on it.
    hinge.SetAnchor(Vector3(0.0f, 0.55f, 0.0f));
    // The axis runs across the range, so the target swings along z, away from the shooter and
    // back.
    hinge.SetAxis(Vector3(1.0f, 0.0f, 0.0f));
    target.AddComponent<Damageable>().Health = 75.0f;
}

// A dummy: its bones keep clear of the player; its arm comes off into the hand that grabs it.
void Dummy(RangeKit& kit) {
    GameObject& dummy = kit.world.CreateGameObject("Dummy");
    dummy.transform().SetPosition(kDummyAt);
    dummy.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.35f, 0.6f, 0.2f));
    AddKinematicBody(dummy);
    dummy.AddComponent<Damageable>().Health = 100.0f;
    dummy.AddComponent<Torvik::RagdollHelper>();
    Child(kit.world, dummy, "Dummy Head", Vector3(0.0f, 0.45f, 0.0f))
        .AddComponent<engine::SphereCollider>()
        .SetRadius(0.12f);
    GameObject& arm = Child(kit.world, dummy, "Dummy Arm", Vector3(-0.28f, 0.05f, 0.0f));
    arm.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f, 0.45f, 0.1f));
    // Grabbing this arm is just the signal; what the hand ends up with is the copy made below.
    arm.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::None;
    GameObject& stump = Child(kit.world, dummy, "Dummy Stump", Vector3(-0.2f, 0.25f, 0.0f));
    stump.SetActive(false);
    // Placed where the arm is now, which is why the dummy is positioned and the arm attached
    // first: 0.75 - 0.28 = 0.47 in x and 1.1 + 0.05 = 1.15 in y.
    Torvik::Grabbable& copy = RangeItem(kit.world, "Dummy Arm Copy", arm.transform().position(),
                                        Vector3(0.1f, 0.45f, 0.1f), &dummy);
    // Kept off like the stump until the limb comes away, otherwise two arms would occupy the same
    // place.
    copy.gameObject().SetActive(false);
    auto& limb = dummy.AddComponent<Torvik::DetachableLimb>();
    limb.ShrinkBone = &arm.transform();
    limb.ReplaceGrabbableWith = &copy.gameObject();
    limb.EnableOnDetach = &stump;
    // The event is raised on the arm, but the limb component that answers sits on the dummy and
    // holds all three parts: the bone to shrink, the copy to hand over and the stump to show.
    arm.AddComponent<Torvik::GrabAction>().OnGrabEvent.AddListener(limb,
                                                                   &Torvik::DetachableLimb::DoDismemberment);
}

// A ball on a stand that a shot sends into the crate behind it.
void BallAndCrate(RangeKit& kit) {
    // The stand's top is 0.45 - 0.35 = 0.10 m below the ball's centre, which is the ball's radius,
    // so it rests there without dropping.
    StaticBox(kit.world, "Ball Stand", kBallAt - Vector3(0.0f, 0.45f, 0.0f), Vector3(0.2f, 0.7f, 0.2f),
              kRangeGroundLayer);
    GameObject& ball = kit.world.CreateGameObject("Ball");
    ball.transform().SetPosition(kBallAt);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    ball.AddComponent<engine::Rigidbody>();
    auto& strike = ball.AddComponent<Torvik::DamageCollider>();
    // Equal to the health of Crate D below, so one full strike is enough for it; the other crates
    // have twice as much.
    strike.Damage = 50.0f;
    // In the line of fire, 1.2 m beyond the ball.
    const Vector3 behind = kBallAt + engine::Normalized(kBallAt - kRangeAimFrom) * 1.2f;
    // The top of this stand is 0.55 - 0.3 = 0.25 m below the crate's centre, half the crate's
    // size.
    StaticBox(kit.world, "Crate D Stand", behind - Vector3(0.0f, 0.55f, 0.0f), Vector3(0.6f, 0.6f, 0.6f),
              kRangeGroundLayer);
    Crate(kit, "Crate D", behind + Vector3(0.0f, 0.0f, 0.0f), 50.0f);
}

// A launcher aimed at a plate of its own, fired by grabbing its button on the table.
void Launcher(RangeKit& kit) {
    GameObject& shot = RangeTemplate(kit, "Launcher Round");
    shot.AddComponent<engine::SphereCollider>().SetRadius(0.03f);
    auto& body = shot.AddComponent<engine::Rigidbody>();
    // Without gravity the round keeps to the straight line on which the launcher is aimed, about
    // 7.1 m to its plate, so no allowance for a drop is needed.
    body.SetUseGravity(false);
    // The round is 6 cm across and its plate 5 cm thick, so a move of more than 11 cm in one
    // physics step could skip the plate. At 0.02 s a step, that is anything above 5.5 m/s.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    shot.AddComponent<Torvik::Projectile>().HitFXPrefab = kit.bulletHole;

    GameObject& launcher = kit.world.CreateGameObject("Projectile Launcher");
    launcher.transform().SetPosition(kLauncherAt);
    // Launcher and plate are both at a height of 1.2 m, so the aim is level. Move either one and
    // the direction follows, as it is derived from the two positions.
    launcher.transform().SetRotation(engine::LookRotation(kLauncherPlateAt - kLauncherAt));
    // A child of the launcher, so its offset of 0.2 m along z points towards the plate once the
    // launcher is turned.
    GameObject& muzzle = Child(kit.world, launcher, "Launcher Muzzle", Vector3(0.0f, 0.0f, 0.2f));
    GameObject& smoke = Child(kit.world, launcher, "Launcher Smoke", Vector3(0.0f, 0.0f, 0.2f));
    auto& fire = launcher.AddComponent<Torvik::ProjectileLauncher>();
    fire.ProjectileObject = &shot;
    fire.MuzzleTransform = &muzzle.transform();
    fire.LaunchSound = RangeClip("Launch");
    fire.LaunchParticles = &smoke.AddComponent<engine::ParticleSystem>();

    GameObject& plate = kit.world.CreateGameObject("Launcher Plate");
    plate.transform().SetPosition(kLauncherPlateAt);
    plate.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.05f));
    // Unlike the three small plates, this one gets no respawn settings.
    plate.AddComponent<Damageable>().Health = 25.0f;

    GameObject& button = kit.world.CreateGameObject("Launcher Button");
    button.transform().SetPosition(kLauncherButtonAt);
    button.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.06f));
    // The button takes part in no grab physics; grabbing it serves to raise the event, and each
    // grab fires one round.
    button.AddComponent<Torvik::Grabbable>().GrabPhysics = Torvik::GrabPhysics::None;
    button.AddComponent<Torvik::GrabAction>().OnGrabEvent.AddListener(
        fire, [](Torvik::ProjectileLauncher& l, Torvik::Grabber*) { l.ShootProjectile(); });
}
}  // namespace

void BuildTargets(RangeKit& kit) {
    // Comes first because Crate copies this pointer into each crate it makes, Crate D in
    // BallAndCrate among them.
    kit.brokenCrate = &RangeTemplate(kit, "Broken Crate");
    for (int i = 0; i < 3; ++i) {
        // Planks at heights -0.20, -0.08 and 0.04: 12 cm apart and 5 cm thick, they start with 7
        // cm between them, so the bodies don't overlap and push each other apart when spawned.
        GameObject& plank =
            Child(kit.world, *kit.brokenCrate, "Plank", Vector3(0.0f, -0.2f + 0.12f * i, 0.0f));
        plank.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f, 0.05f, 0.1f));
        plank.AddComponent<engine::Rigidbody>();
    }
    StaticBox(kit.world, "Crate Stand", Vector3(0.0f, 0.35f, 6.0f), Vector3(3.0f, 0.7f, 1.6f),
              kRangeGroundLayer);
    Crate(kit, "Crate A", kCrateAAt, 100.0f);
    Crate(kit, "Crate B", kCrateBAt, 100.0f);
    StaticBox(kit.world, "Crate C Stand", Vector3(0.0f, 0.35f, 5.0f), Vector3(0.6f, 0.7f, 0.6f),
              kRangeGroundLayer);
    Crate(kit, "Crate C", kCrateCAt, 100.0f);
    // Plates 1 to 3 stand at x -1, 0 and 1. The names count from 1, and steps that look a target
    // up by name depend on them.
    for (int i = 0; i < 3; ++i)
        Plate(kit, "Plate " + std::to_string(i + 1), Vector3(-1.0f + static_cast<float>(i), 1.3f, 8.0f));
    HangingTarget(kit);
    Dummy(kit);
    BallAndCrate(kit);
    Launcher(kit);
}

}  // namespace game
