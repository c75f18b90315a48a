/*
 * Fires rounds at crates and walls and checks damage, lifetime and the effect left behind, then
 * tests the launcher and the bullet hole effect by themselves. MakeRound builds a projectile at
 * rest; a test steps once, sets its velocity and lets the scene run. MakeHoleTemplate supplies the
 * effect, which projectiles receive as HitFXPrefab and the bullet hole tests instantiate directly.
 * Objects that may vanish during a run are watched through engine::Ref, which turns empty when its
 * target is destroyed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "support/CaseNames.h"
#include "weapons/BulletHole.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileLauncher.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// A small gravity-free round facing +z at `position`.
Projectile& MakeRound(engine::World& world, const Vector3& position,
                      const std::function<void(engine::GameObject&, Projectile&)>& configure = {}) {
    Projectile* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject("Round");
        go.transform().SetPosition(position);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.02f);
        // Keeps a shot level, so that its height at the target equals its height at the start.
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        made = &go.AddComponent<Projectile>();
        made->ValidLayers = 1 << 0;
        // Runs last, so a test can replace any value set above before the round's first frame.
        if (configure) configure(go, *made);
    });
    return *made;
}

engine::GameObject& MakeHoleTemplate(engine::World& world) {
    return MakeTemplate(world, "Hole", [&](engine::GameObject& go) {
        // The decal is a child with its own transform, so it can be moved to the object that was
        // hit while the rest of the effect stays behind.
        engine::GameObject& decal = world.CreateGameObject("Decal", &go.transform());
        go.AddComponent<BulletHole>().BulletHoleDecal = &decal.transform();
        // Stops the source from starting by itself when a copy of the template wakes.
        go.AddComponent<engine::AudioSource>().playOnAwake = false;
    });
}

// ---------------------------------------------------------------- contacts

struct FlightCase {
    std::string name;
    Vector3 velocity;  // the round faces +z
    bool switchedOff;
    bool hits;
    friend void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }
};

class ProjectileContact : public ::testing::TestWithParam<FlightCase> {};

// The crate stands in the way of a head-on shot and beside a sideways one; a contact counts from
// 1 m/s forwards.
TEST_P(ProjectileContact, CountsAContactByTheForwardSpeedItStruckWith) {
    const FlightCase& c = GetParam();
    GrabScene scene;
    // Held in place: a round that strikes it head on stops dead.
    Damageable& crate =
        MakeCrate(scene.world, "Crate", Vector3(0, 1, 1), [](engine::GameObject& go, Damageable&) {
            go.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        });
    engine::GameObject& hole = MakeHoleTemplate(scene.world);
    Projectile& round = MakeRound(scene.world, c.velocity.z > 0 ? Vector3(0, 1, 0) : Vector3(-1, 1, 1),
                                  [&](engine::GameObject&, Projectile& p) {
                                      p.HitFXPrefab = &hole;
                                      p.MinForceHit = 1.0f;
                                  });
    // The round destroys itself on a hit, so afterwards it may be looked at through this reference
    // alone.
    engine::Ref<Projectile> alive(round);
    int dealt = 0;
    round.onDealtDamageEvent.AddListener([&] { ++dealt; });
    scene.Step();
    // Switched off after its first frame. The body still flies, so this row shows that a contact
    // does nothing while the projectile component is disabled.
    round.SetEnabled(!c.switchedOff);
    round.GetComponent<engine::Rigidbody>()->SetVelocity(c.velocity);
    scene.StepSeconds(1.0f);
    // One hit takes 25 from a crate that starts at 100. A contact counted twice would leave 50.
    EXPECT_EQ(crate.Health, c.hits ? 75.0f : 100.0f);
    EXPECT_EQ(dealt, c.hits ? 1 : 0);
    EXPECT_EQ(!alive, c.hits);
    EXPECT_EQ(CountObjectsNamed(scene.world, "Hole(Clone)"), c.hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Flights, ProjectileContact,
                         ::testing::Values(FlightCase{"head on", Vector3(0, 0, 5), false, true},
                                           FlightCase{"sideways graze", Vector3(3, 0, 0.5f), false, false},
                                           FlightCase{"switched off", Vector3(0, 0, 5), true, false}),
                         testsupport::CaseName());

TEST(ProjectileContactTriggers, ATriggerVolumeInTheWayIsPassedUnharmed) {
    GrabScene scene;
    // A cube of side 1 centred at z = 1 fills z 0.5 to 1.5 across the flight path, so the round
    // cannot reach the crate at z = 3 without passing through it.
    MakeWall(scene.world, "Sensor", Vector3(0, 1, 1), Vector3(1))
        .GetComponent<engine::BoxCollider>()
        ->SetIsTrigger(true);
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(0, 1, 3));
    Projectile& round = MakeRound(scene.world, Vector3(0, 1, 0));
    scene.Step();
    round.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 6));
    scene.StepSeconds(1.0f);
    // Damage to the crate behind proves that the round neither stopped nor spent itself on the
    // trigger.
    EXPECT_EQ(crate.Health, 75.0f);
}

TEST(ProjectileContactStick, AStickingRoundStaysAfterItsHit) {
    GrabScene scene;
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(0, 1, 1));
    Projectile& round = MakeRound(scene.world, Vector3(0, 1, 0),
                                  [](engine::GameObject&, Projectile& p) { p.StickToObject = true; });
    engine::Ref<Projectile> alive(round);
    scene.Step();
    round.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 5));
    scene.StepSeconds(0.5f);
    EXPECT_EQ(crate.Health, 75.0f);
    // The same hit destroys an ordinary round; StickToObject keeps this one in the world after it
    // has dealt its damage.
    EXPECT_TRUE(alive);
}

// ---------------------------------------------------------------- slowed shots and guidance

TEST(ProjectileRaycastBullet, FliesWhileSlowedThenCompletesAsARayThatDealsNoDamage) {
    GrabScene scene;
    engine::GameObject& hole = MakeHoleTemplate(scene.world);
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(0, 1, 20));
    // Slowed before the round is made, so it is already in slow motion when it is marked as a
    // raycast bullet.
    scene.world.SetTimeScale(0.5f);
    Projectile& round = MakeRound(scene.world, Vector3(0, 1, 0),
                                  [&](engine::GameObject&, Projectile& p) { p.HitFXPrefab = &hole; });
    engine::Ref<Projectile> alive(round);
    scene.Step();
    round.MarkAsRaycastBullet();
    round.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 2));
    scene.StepSeconds(0.5f);
    // While time is slowed the round must still exist as a flying body. The switch to a ray comes
    // with the return to normal speed.
    ASSERT_TRUE(alive);
    EXPECT_GT(round.transform().position().z, 0.3f) << "it flies physically";
    scene.world.SetTimeScale(1.0f);
    scene.Step();
    EXPECT_FALSE(alive) << "gone at the end of the first frame at normal speed";
    // The effect below shows that the ray reached the crate, yet its health stays at 100: this
    // path leaves a hole and deals no damage.
    EXPECT_EQ(crate.Health, 100.0f);
    engine::GameObject* effect = scene.world.Find("Hole(Clone)");
    ASSERT_NE(effect, nullptr);
    // The crate is centred at z = 20 and the hole sits on its near face, 0.25 in front. At 2 m/s
    // the round had flown a metre or so at most, so the rest of the way was covered by the ray.
    EXPECT_NEAR(effect->transform().position().z, 19.75f, 1e-3f);
}

TEST(ProjectileLaserGuided, StartsFromRestTurnsToTheMuzzleAndKeepsItsHeadingWhenTheMuzzleGoes) {
    GrabScene scene;
    engine::GameObject* muzzle = nullptr;
    scene.world.Build([&] {
        muzzle = &scene.world.CreateGameObject("Muzzle");
        muzzle->transform().SetRotation(engine::Euler(0, 90, 0));  // points along +x
    });
    Projectile& round = MakeRound(scene.world, Vector3(0, 5, 0), [](engine::GameObject&, Projectile& p) {
        p.MissileForce = 4.0f;
        p.TurningSpeed = 2.0f;
    });
    engine::Rigidbody& body = *round.GetComponent<engine::Rigidbody>();
    scene.Step();
    // Given a speed of 10 along z so that the check below has something to detect: marking the
    // round as guided must cancel it.
    body.SetVelocity(Vector3(0, 0, 10));
    round.MarkAsLaserGuided(&muzzle->transform());
    scene.Step();
    EXPECT_LT(engine::Magnitude(body.velocity()), 0.1f) << "from rest";
    scene.StepSeconds(1.5f);
    // A dot product above 0.9 puts the round's heading within about 26 degrees of the muzzle's +x,
    // after starting at 90 degrees to it.
    EXPECT_GT(engine::Dot(round.transform().forward(), Vector3(1, 0, 0)), 0.9f);
    EXPECT_GT(body.velocity().x, 1.0f) << "drives forward under its own force";

    // The guiding transform disappears while the round still follows it. The heading is recorded a
    // step later, once the muzzle is gone, so the comparison covers unguided flight alone.
    engine::Destroy(muzzle);
    scene.Step();
    Quaternion heading = round.transform().rotation();
    scene.StepSeconds(0.5f);
    EXPECT_LT(engine::Angle(round.transform().rotation(), heading), 0.5f);
}

// ---------------------------------------------------------------- the launcher

TEST(ProjectileLauncherTest, LaunchesACopyFromTheMuzzleAtTheGivenSpeed) {
    GrabScene scene;
    SoundLog& sounds = ListenToSounds(scene.world);
    // Has a collider and a body but no Projectile component: the launcher needs nothing more to
    // set a copy moving.
    engine::GameObject& shot = MakeTemplate(scene.world, "Shot", [](engine::GameObject& go) {
        go.AddComponent<engine::SphereCollider>().SetRadius(0.02f);
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    });
    ProjectileLauncher* launcher = nullptr;
    scene.world.Build([&] {
        engine::GameObject& go = scene.world.CreateGameObject("Launcher");
        engine::GameObject& muzzle = scene.world.CreateGameObject("Muzzle", &go.transform());
        muzzle.transform().SetPosition(Vector3(0, 2, 0));
        launcher = &go.AddComponent<ProjectileLauncher>();
        launcher->MuzzleTransform = &muzzle.transform();
        launcher->ProjectileObject = &shot;
        launcher->ProjectileForce = 8.0f;
        launcher->LaunchSound = Clip("Launch");
    });
    scene.Step();
    launcher->SetForce(3.0f);
    // SetForce changes the force in use, while the initial value stays at the 8 the launcher
    // started with, so callers can go back to it.
    EXPECT_EQ(launcher->GetInitialProjectileForce(), 8.0f);
    // The speed comes from the argument. With 0 the copy rests at the muzzle, although the
    // launcher holds a force of 3 and began with 8.
    engine::GameObject* still = launcher->ShootProjectile(0.0f);
    ASSERT_NE(still, nullptr);
    scene.Step();
    ExpectNear(still->transform().position(), Vector3(0, 2, 0));
    ExpectNear(still->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0.0f));
    // Removed, with a step for it to go, before the next shot. Both copies start at the same
    // point, and their overlapping colliders would disturb the speed checked below.
    engine::Destroy(still);
    scene.Step();
    engine::GameObject* fast = launcher->ShootProjectile(3.0f);
    ASSERT_NE(fast, nullptr);
    scene.Step();
    ExpectNear(fast->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 0, 3));
    EXPECT_EQ(sounds.Count("Launch"), 2);
    // Without a muzzle there is no place to launch from, and the call returns null instead of a
    // copy.
    launcher->MuzzleTransform = nullptr;
    EXPECT_EQ(launcher->ShootProjectile(1.0f), nullptr);
}

// ---------------------------------------------------------------- bullet holes

struct DecalCase {
    std::string name;
    Vector3 scale;
    bool moving;  // a body and not static
    bool follows;
    float decalSeconds;
    friend void PrintTo(const DecalCase& c, std::ostream* os) { *os << c.name; }
};

class BulletHoleDecal : public ::testing::TestWithParam<DecalCase> {};

TEST_P(BulletHoleDecal, StaysWithWhatItCanFollowAndLeavesWhatItCannot) {
    const DecalCase& c = GetParam();
    GrabScene scene;
    engine::GameObject& target = MakeWall(scene.world, "Target", Vector3(0, 1, 2), Vector3(0.5f));
    target.transform().SetLocalScale(c.scale);
    if (c.moving) {
        // Cleared together with adding a body, so that the target counts as something that can
        // move away from under the decal.
        target.isStatic = false;
        scene.world.Build([&] { target.AddComponent<engine::Rigidbody>().SetUseGravity(false); });
    }
    engine::GameObject& hole = MakeHoleTemplate(scene.world);
    scene.Step();
    engine::GameObject& effect = engine::Instantiate(hole, Vector3(0, 1, 1.75f), Quaternion(1, 0, 0, 0));
    BulletHole& bulletHole = *effect.GetComponent<BulletHole>();
    // Set before the copy's first step, so that it replaces the default time from the start.
    bulletHole.DestroyTime = 2.0f;
    engine::Ref<engine::Transform> decal = bulletHole.BulletHoleDecal;
    bulletHole.TryAttachTo(target.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(decal->parent() == &target.transform(), c.follows);
    if (c.moving) target.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(1, 0, 0));
    // Checks 0.05 s on either side of the expected end. For 2.0 the decal must exist at 1.95 s and
    // be gone at 2.05 s; for 0.1 the checks fall at 0.05 s and 0.15 s.
    scene.StepSeconds(c.decalSeconds - 0.05f);
    ASSERT_TRUE(decal);
    if (c.follows) {
        EXPECT_NEAR(decal->position().x, target.transform().position().x, 1e-3f);
    }
    scene.StepSeconds(0.1f);
    EXPECT_FALSE(decal);
}

// A child of an unevenly scaled parent would be distorted, so the stretched targets do not take
// the decal. On the static wall it can stay where it is for the full 2 s, as the wall will not
// leave it; on the moving object it would be left hanging in the air and goes after 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    Targets, BulletHoleDecal,
    ::testing::Values(DecalCase{"uniform moving crate", Vector3(2.0f), true, true, 2.0f},
                      DecalCase{"stretched moving object", Vector3(1, 3, 1), true, false, 0.1f},
                      DecalCase{"stretched static wall", Vector3(4, 3, 1), false, false, 2.0f}),
    testsupport::CaseName());

TEST(BulletHoleStart, TakesARandomSizeAndRollTheTimeScaleAsPitchAndGoesAfterItsTime) {
    GrabScene scene;
    engine::GameObject& hole = MakeHoleTemplate(scene.world);
    scene.world.SetTimeScale(0.5f);
    engine::GameObject& effect = engine::Instantiate(hole, Vector3(0), Quaternion(1, 0, 0, 0));
    engine::Ref<engine::GameObject> alive(effect);
    engine::Transform& decal = *effect.GetComponent<BulletHole>()->BulletHoleDecal;
    // Set before the first step, when the random roll is applied. The roll may replace z alone, so
    // 10 and 20 have to survive on x and y.
    decal.SetLocalEulerAngles(Vector3(10, 20, 0));
    scene.Step();
    float size = effect.transform().localScale().x;
    EXPECT_GE(size, 0.75f);
    EXPECT_LE(size, 1.5f);
    // One random factor is used for all three axes, so the effect grows or shrinks without
    // changing shape.
    ExpectNear(effect.transform().localScale(), Vector3(size));
    EXPECT_NEAR(decal.localEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(decal.localEulerAngles().y, 20.0f, 1e-3f);
    EXPECT_GE(decal.localEulerAngles().z, 0.0f);
    EXPECT_LE(decal.localEulerAngles().z, 90.0f);
    EXPECT_FLOAT_EQ(effect.GetComponent<engine::AudioSource>()->pitch, 0.5f);
    scene.world.SetTimeScale(1.0f);
    // DestroyTime is left at its default here, and a little over ten seconds is enough for the
    // effect to be gone.
    scene.StepSeconds(10.1f);
    EXPECT_FALSE(alive);
}

TEST(BulletHoleBadInput, AHoleWithoutADecalSaysSoOnce) {
    GrabScene scene;
    engine::GameObject& wall = MakeWall(scene.world, "Wall", Vector3(0, 0, 2), Vector3(1));
    BulletHole* hole = nullptr;
    scene.world.Build([&] { hole = &scene.world.CreateGameObject("Hole").AddComponent<BulletHole>(); });
    hole->TryAttachTo(wall.GetComponent<engine::BoxCollider>());
    // The second call repeats the fault on the same hole; the log must still hold a single
    // message.
    hole->TryAttachTo(wall.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(scene.world.log().Count("BulletHole on \"Hole\" has no BulletHoleDecal"), 1);
}

}  // namespace
}  // namespace Torvik
