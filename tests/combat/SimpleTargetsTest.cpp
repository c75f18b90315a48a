/*
 * Runs the launched orb, the simple enemy it can hit and the hovering drone in an engine world, a
 * frame at a time, and reads back velocities, positions, sounds and spawned copies. TargetScene
 * supplies the builders for orbs, enemies and cameras, and three fixtures join it to the test base
 * so that each test owns a fresh scene. A launching test builds an orb, steps the world once,
 * launches it and then flies it until it hits something, times out or has been measured. Objects
 * that may be destroyed are watched through a Ref taken beforehand, because a plain reference
 * would dangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SpellFixtures.h"
#include "combat/SimpleEnemy.h"
#include "combat/SpecialAttackProjectile.h"
#include "combat/VRFlyingVisuals.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"

namespace game {
namespace {
using namespace spelltest;

// The three templates are member initialisers, so they exist before a test body builds anything
// that points at them. Copies() finds what was spawned from a template and leaves the template
// itself out.
struct TargetScene : SpellScene {
    GameObject& explosion = MakeTemplate("Explosion");
    GameObject& flash = MakeTemplate("MuzzleFlash");
    GameObject& remains = MakeTemplate("Remains");

    // Builds an orb with a 0.1 m sphere, no gravity and a differently named clip for each sound,
    // so a test can tell from the clip name which event played. It is not launched here.
    SpecialAttackProjectile& MakeProjectile(
        const Vector3& at, bool trigger = true,
        const std::function<void(SpecialAttackProjectile&)>& configure = {}) {
        // The lambda fills this pointer in, so Build has to run it before the return line
        // dereferences it.
        SpecialAttackProjectile* projectile = nullptr;
        world.Build([&] {
            GameObject& go = world.CreateGameObject("Orb");
            go.transform().SetPosition(at);
            auto& audio = go.AddComponent<engine::AudioSource>();
            // With this off, a hum heard in a test was started by the projectile component and not
            // by the audio source itself.
            audio.playOnAwake = false;
            auto& sphere = go.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(0.1f);
            sphere.SetIsTrigger(trigger);
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            projectile = &go.AddComponent<SpecialAttackProjectile>();
            projectile->impactExplosionPrefab = &explosion;
            projectile->muzzleFlashPrefab = &flash;
            projectile->startChargeClip = Clip("Charge Hum", 2.0f);
            projectile->failedChargeClip = Clip("Fail");
            projectile->readyClip = Clip("Ready");
            projectile->launchClip = Clip("Launch");
            projectile->impactEnemyClip = Clip("Enemy Impact");
            projectile->impactEnvClip = Clip("Wall Impact");
            projectile->expirationClip = Clip("Fade");
            // Runs last so that a test's values win over the ones above. The check is needed
            // because the default argument is an empty function, and calling that would throw.
            if (configure) configure(*projectile);
        });
        return *projectile;
    }

    // A 1 m box on its own, tagged "Enemy", with a slider for a health bar.
    SimpleEnemy& MakeTarget(const Vector3& at, bool trigger = false) {
        // The box is centred on the given point, so its faces lie 0.5 m away: a target at z = 3 is
        // met at z = 2.5.
        SimpleEnemy* enemy = nullptr;
        world.Build([&] {
            GameObject& go = world.CreateGameObject("Target");
            go.SetTag("Enemy");
            go.transform().SetPosition(at);
            go.AddComponent<engine::BoxCollider>().SetIsTrigger(trigger);
            enemy = &go.AddComponent<SimpleEnemy>();
            // The bar is a child of the target, so it moves with it, while its own rotation can
            // still be read separately.
            enemy->healthSlider =
                &world.CreateGameObject("Bar", &go.transform()).AddComponent<engine::Slider>();
            enemy->deathEffect = &remains;
        });
        return *enemy;
    }

    // The MainCamera tag is what marks this object as the player's view. Tests that need the case
    // without a camera simply create it late or not at all.
    GameObject& MakeCamera(const Vector3& at, const Quaternion& rotation) {
        GameObject& eye = world.CreateGameObject("Head");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        eye.transform().SetPositionAndRotation(at, rotation);
        return eye;
    }
};

struct SpecialAttackProjectileTest : ::testing::Test, TargetScene {
    // Launches an orb from the origin along +z without homing and flies it for half a second;
    // true when it is gone by then.
    bool FlyStraightAtTenMetresPerSecond(bool trigger) {
        // Homing is off so that the path stays on the z axis and the point of impact can be worked
        // out by hand.
        SpecialAttackProjectile& orb = MakeProjectile(Vector3(0.0f), trigger, [](SpecialAttackProjectile& p) {
            p.useHoming = false;
            p.speed = 10.0f;
        });
        Step();
        // Taken before the launch: once the orb is destroyed this tests false, whereas using orb
        // itself would no longer be valid.
        Ref<GameObject> object = &orb.gameObject();
        orb.Launch(Vector3(0.0f, 0.0f, 1.0f));
        // Half a second at 10 m/s covers 5 m, enough to reach the enemy at 3 m and the wall at 2 m
        // used by the callers.
        StepSeconds(0.5f);
        return !object;
    }
};

TEST_F(SpecialAttackProjectileTest, ItHumsWhileWaitingAndItsChargeRaisesThePitch) {
    SpecialAttackProjectile& orb = MakeProjectile(Vector3(0.0f));
    auto* audio = orb.GetComponent<engine::AudioSource>();
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_TRUE(audio->loop);
    EXPECT_EQ(audio->clip->name(), "Charge Hum");
    // Pitch is linear in the progress: 0.8 at the start, 1.15 halfway and 1.5 when full.
    for (float progress : {0.0f, 0.5f, 1.0f}) {
        orb.UpdateChargeProgress(progress);
        EXPECT_FLOAT_EQ(audio->pitch, 0.8f + 0.7f * progress);
    }
    // The ready sound is a one-shot on the orb's own source, so it plays over the hum without
    // replacing its clip. The hum is therefore still counted as started once.
    orb.PlayReadySound();
    ASSERT_EQ(audio->playedOneShots().size(), 1u);
    EXPECT_EQ(audio->playedOneShots()[0].clip->name(), "Ready");
    EXPECT_EQ(SoundsOf("Charge Hum"), 1);
    // The orb is moved away from the origin first, so the position recorded with the fail sound
    // shows that it is played where the orb is now.
    orb.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    orb.PlayFailedSound();
    ASSERT_EQ(SoundsOf("Fail"), 1);
    ExpectNear(sounds.back().at, Vector3(1.0f, 2.0f, 3.0f));
    Step(5);
    EXPECT_FALSE(orb.isLaunched());  // nothing launches it but a scene binding
}

// The distances are 30 m, 12 m and about 9.4 m (the root of 64 + 25). The last one wins although
// it lies well off the launch direction, so the choice goes by distance and not by aim.
TEST_F(SpecialAttackProjectileTest, LaunchFliesAtItsSpeedAndPicksTheNearestEnemyInRange) {
    MakeTarget(Vector3(30.0f, 0.0f, 0.0f));  // beyond the 25 m range
    MakeTarget(Vector3(0.0f, 0.0f, 12.0f));
    SimpleEnemy& nearest = MakeTarget(Vector3(-8.0f, 0.0f, 5.0f));
    SpecialAttackProjectile& orb = MakeProjectile(Vector3(0.0f));
    Step();
    orb.Launch(Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(orb.isLaunched());
    EXPECT_EQ(orb.homingTarget(), &nearest.transform());
    // Read before another step runs, so homing has not bent the path yet: the given direction
    // times the default speed of 25.
    ExpectNear(orb.GetComponent<engine::Rigidbody>()->velocity(), Vector3(0.0f, 0.0f, 25.0f));
    auto* audio = orb.GetComponent<engine::AudioSource>();
    EXPECT_EQ(audio->clip->name(), "Charge Hum");
    ASSERT_EQ(audio->playedOneShots().size(), 1u);
    EXPECT_EQ(audio->playedOneShots()[0].clip->name(), "Launch");
    // The muzzle flash is spawned by the launch itself, without waiting for a step, and faces
    // along the flight.
    const auto flashes = Copies("MuzzleFlash");
    ASSERT_EQ(flashes.size(), 1u);
    ExpectNear(flashes[0]->transform().forward(), Vector3(0.0f, 0.0f, 1.0f));
}

TEST_F(SpecialAttackProjectileTest, WithoutHomingOrAnEnemyInRangeItFliesStraight) {
    for (bool homing : {true, false}) {
        SCOPED_TRACE(homing ? "none in range" : "no homing");
        // This enemy stands off the +x flight path, so the orb cannot run into it during the ten
        // steps.
        if (!homing) MakeTarget(Vector3(0.0f, 5.0f, 3.0f));
        SpecialAttackProjectile& orb = MakeProjectile(Vector3(0.0f), true, [&](SpecialAttackProjectile& p) {
            p.useHoming = homing;
            p.detectionRange = 2.0f;
        });
        Step();
        orb.Launch(Vector3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(orb.homingTarget(), nullptr);
        Step(10);
        ExpectNear(orb.GetComponent<engine::Rigidbody>()->velocity(), Vector3(25.0f, 0.0f, 0.0f));
        // The orb is removed and a step is run so that the next pass starts without it.
        engine::Destroy(orb.gameObject());
        Step();
    }
}

// The target is a quarter turn from the launch direction. Ten steps of 5/72 radian add up to about
// 40 degrees, so the orb is still turning at the end and each step shows the full turn.
TEST_F(SpecialAttackProjectileTest, HomingTurnsTheVelocityByItsStrengthEachStepAtConstantSpeed) {
    MakeTarget(Vector3(20.0f, 0.0f, 0.0f));
    SpecialAttackProjectile& orb = MakeProjectile(Vector3(0.0f));
    Step();
    orb.Launch(Vector3(0.0f, 0.0f, 1.0f));
    auto* body = orb.GetComponent<engine::Rigidbody>();
    Vector3 last = body->velocity();
    const float turn = 5.0f * kFrame;  // radians per physics step
    for (int i = 0; i < 10; ++i) {
        Step();
        const Vector3 now = body->velocity();
        EXPECT_NEAR(engine::Magnitude(now), 25.0f, 1e-3f) << "step " << i;
        // Angle gives degrees, hence the conversion. Because last is renewed on each pass, this
        // measures the turn of one step and not the sum so far.
        EXPECT_NEAR(engine::Angle(last, now) * engine::Deg2Rad, turn, 2e-3f) << "step " << i;
        ExpectNear(orb.transform().forward(), engine::Normalized(now));
        last = now;
    }
    EXPECT_GT(last.x, 0.0f);  // turning towards the target on the right
}

// The checks sit on both sides of the 0.5 s life: alive and silent at 0.45 s, gone with its sound
// at 0.55 s.
TEST_F(SpecialAttackProjectileTest, ItExpiresAfterItsLifeTimeWithItsSound) {
    SpecialAttackProjectile& orb =
        MakeProjectile(Vector3(0.0f), true, [](SpecialAttackProjectile& p) { p.lifeTime = 0.5f; });
    Step();
    Ref<GameObject> object = &orb.gameObject();
    orb.Launch(Vector3(0.0f, 1.0f, 0.0f));
    StepSeconds(0.45f);
    EXPECT_TRUE(object);
    EXPECT_EQ(SoundsOf("Fade"), 0);
    StepSeconds(0.1f);
    EXPECT_FALSE(object);
    ASSERT_EQ(SoundsOf("Fade"), 1);
    // The fade sounds where the orb ended, 25 m/s times 0.5 s = 12.5 m up. The tolerance covers a
    // frame of travel, about 0.35 m.
    EXPECT_NEAR(sounds.back().at.y, 25.0f * 0.5f, 0.5f);
}

// The enemy starts at 100 and loses 25 twice, so it survives and its reference stays usable after
// the flight.
TEST_F(SpecialAttackProjectileTest, ALaunchedOrbCostsASimpleEnemyFiftyAndExplodes) {
    SimpleEnemy& target = MakeTarget(Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_TRUE(FlyStraightAtTenMetresPerSecond(true));
    // Its own 25 on the enemy's tagged collider, and the enemy's 25 for what touched it.
    EXPECT_FLOAT_EQ(target.health, 50.0f);
    EXPECT_FLOAT_EQ(target.healthSlider->value(), 0.5f);
    EXPECT_EQ(SoundsOf("Enemy Impact"), 1);
    EXPECT_EQ(SoundsOf("Wall Impact"), 0);
    const auto explosions = Copies("Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(explosions[0]->transform().position().z, 2.5f, 0.2f);  // at the enemy's face
    EXPECT_EQ(explosions[0]->transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

// The wall has no Enemy tag, and that decides which impact sound is played. The orb is solid here,
// where the enemy test used a trigger, so both kinds of contact are covered.
TEST_F(SpecialAttackProjectileTest, AWallTakesTheEnvironmentSoundAndNoDamage) {
    GameObject& wall = world.CreateGameObject("Wall");
    wall.transform().SetPosition(Vector3(0.0f, 0.0f, 2.0f));
    wall.AddComponent<engine::BoxCollider>();
    EXPECT_TRUE(FlyStraightAtTenMetresPerSecond(false));
    EXPECT_EQ(SoundsOf("Wall Impact"), 1);
    EXPECT_EQ(SoundsOf("Enemy Impact"), 0);
    EXPECT_EQ(Copies("Explosion").size(), 1u);
}

TEST_F(SpecialAttackProjectileTest, BeforeItsLaunchItTouchesNothing) {
    // The box spans z from -0.2 to 0.8 and the orb reaches 0.1 m around the origin, so the two
    // touch from the first step on.
    MakeTarget(Vector3(0.0f, 0.0f, 0.3f));  // already overlapping
    Ref<GameObject> object = &MakeProjectile(Vector3(0.0f)).gameObject();
    Step(5);
    EXPECT_TRUE(object);
    EXPECT_TRUE(Copies("Explosion").empty());
}

// Gives the enemy tests the same scene builders under a suite name of their own.
struct SimpleEnemyTest : ::testing::Test, TargetScene {};

TEST_F(SimpleEnemyTest, ItsBarShowsHealthOverAHundred) {
    SimpleEnemy& target = MakeTarget(Vector3(0.0f));
    // A wrong value is put in first, so reading 1 after the step proves that the enemy writes its
    // bar itself.
    target.healthSlider->SetValue(0.2f);
    Step();
    EXPECT_EQ(target.healthSlider->value(), 1.0f);
    target.TakeDamage(25.0f);
    EXPECT_FLOAT_EQ(target.healthSlider->value(), 0.75f);
    // Health may exceed 100, since it is a plain field: 150 - 10 = 140 gives a ratio of 1.4, which
    // the slider clamps to 1.
    target.health = 150.0f;
    target.TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(target.healthSlider->value(), 1.0f);  // 1.4 is beyond the bar's range
    EXPECT_FALSE(target.isDead());
}

// The rock meets the box face at z = 1.5 after about 0.14 s. As a trigger it passes right through
// within the 0.3 s, yet costs 25 once and not on each step of overlap.
TEST_F(SimpleEnemyTest, TaggedProjectilesTakeTwentyFiveOnContact) {
    struct Case {
        const char* name;
        bool trigger;
    };
    for (const Case& c : {Case{"a solid projectile", false}, Case{"a trigger projectile", true}}) {
        SCOPED_TRACE(c.name);
        SimpleEnemy& target = MakeTarget(Vector3(0.0f, 0.0f, 2.0f));
        GameObject& rock = world.CreateGameObject("Rock");
        rock.SetTag("Projectile");
        auto& sphere = rock.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.1f);
        sphere.SetIsTrigger(c.trigger);
        auto& body = rock.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
        StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(target.health, 75.0f);
        // Both are removed so that the second pass begins with a new target at full health.
        engine::Destroy(target.gameObject());
        engine::Destroy(rock);
        Step();
    }
}

// Both hits are fatal and land before the world steps. The object is still there for the second
// one, so a second death effect must be held back by the enemy itself.
TEST_F(SimpleEnemyTest, ItDiesOnceWhateverHitsItInTheSameStep) {
    SimpleEnemy& target = MakeTarget(Vector3(0.0f));
    Ref<GameObject> object = &target.gameObject();
    Step();
    target.TakeDamage(100.0f);
    target.TakeDamage(100.0f);
    Step();
    EXPECT_FALSE(object);
    const auto remainsLeft = Copies("Remains");
    ASSERT_EQ(remainsLeft.size(), 1u);
    ExpectNear(remainsLeft[0]->transform().position(), Vector3(0.0f));
}

TEST_F(SimpleEnemyTest, WithoutABarOrADeathEffectItStillTakesDamageAndDies) {
    SimpleEnemy& target = MakeTarget(Vector3(0.0f));
    target.healthSlider = nullptr;
    target.deathEffect = nullptr;
    Ref<GameObject> object = &target.gameObject();
    // A camera is present so that the step goes through the bar-turning code with no bar set.
    MakeCamera(Vector3(0.0f, 1.6f, -3.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Step();
    target.TakeDamage(60.0f);
    EXPECT_FLOAT_EQ(target.health, 40.0f);
    // The 40 left minus 60 falls below zero, which counts as death just as reaching exactly zero
    // does.
    target.TakeDamage(60.0f);
    Step();
    EXPECT_FALSE(object);
    EXPECT_TRUE(Copies("Remains").empty());
}

// The camera is added after the first step, so the enemy has to pick it up later. The bar copies
// the camera's heading of 30 degrees; facing towards or away from the camera's position would give
// another direction.
TEST_F(SimpleEnemyTest, ItsBarTurnsWithTheMainCameraAndStaysWithoutOne) {
    SimpleEnemy& target = MakeTarget(Vector3(0.0f, 0.0f, 5.0f));
    engine::Transform& bar = target.healthSlider->transform();
    Step();
    EXPECT_EQ(bar.rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));  // no camera: left alone
    MakeCamera(Vector3(3.0f, 1.6f, 0.0f), engine::AngleAxis(30.0f, engine::Vec3::up));
    Step();
    ExpectNear(bar.forward(), engine::AngleAxis(30.0f, engine::Vec3::up) * engine::Vec3::forward);
}

// Each flyer gets its own rig 1 m above the ground, so its local and world heights differ and a
// mix-up of the two would show.
struct FlyingVisualsTest : ::testing::Test, TargetScene {
    VRFlyingVisuals& MakeFlyer(const Vector3& local, bool look = true) {
        VRFlyingVisuals* flyer = nullptr;
        world.Build([&] {
            GameObject& rig = world.CreateGameObject("Rig");
            rig.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
            GameObject& go = world.CreateGameObject("Drone", &rig.transform());
            go.transform().SetLocalPosition(local);
            flyer = &go.AddComponent<VRFlyingVisuals>();
            flyer->lookAtPlayer = look;
        });
        return *flyer;
    }
};

TEST_F(FlyingVisualsTest, ItHoversAtItsHeightAndBobs) {
    VRFlyingVisuals& flyer = MakeFlyer(Vector3(1.0f, 0.3f, 2.0f));
    Step();
    // The hover height of 2.5 replaces the starting 0.3, while x and z are kept.
    EXPECT_EQ(flyer.basePosition(), Vector3(1.0f, 2.5f, 2.0f));
    // The bob is half a metre times the sine of the world time in seconds, so at 1 s the local
    // height is about 2.92. Ninety frames follow most of the first rise.
    for (int i = 0; i < 90; ++i) {
        Step();
        const float t = world.time();
        ExpectNear(flyer.transform().localPosition(), Vector3(1.0f, 2.5f + 0.5f * std::sin(t), 2.0f), 1e-4f);
    }
}

// The camera is behind and below the flyer. The expected forward has no vertical part, so the
// height difference is ignored.
TEST_F(FlyingVisualsTest, ItTurnsTowardsThePlayerOnTheLevelOnly) {
    MakeCamera(Vector3(0.0f, 1.6f, -6.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    VRFlyingVisuals& flyer = MakeFlyer(Vector3(0.0f));
    VRFlyingVisuals& still = MakeFlyer(Vector3(3.0f, 0.0f, 0.0f), false);
    Step();
    // Facing away at first: a slerp of frame time x 5 of the half turn.
    EXPECT_NEAR(engine::Angle(Quaternion(1.0f, 0.0f, 0.0f, 0.0f), flyer.transform().rotation()),
                180.0f * 5.0f * kFrame, 0.01f);
    // Each frame leaves 67/72 of the remaining angle, so after three seconds practically nothing
    // of the half turn is left.
    StepSeconds(3.0f);
    ExpectNear(flyer.transform().forward(), Vector3(0.0f, 0.0f, -1.0f), 1e-3f);
    EXPECT_EQ(still.transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

// With the camera straight above, the direction on the level has zero length and gives nothing to
// face, so the rotation must stay as it was.
TEST_F(FlyingVisualsTest, WithoutACameraOrStraightBelowItTurnsNowhere) {
    VRFlyingVisuals& alone = MakeFlyer(Vector3(0.0f));
    StepSeconds(0.5f);
    EXPECT_EQ(alone.transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    MakeCamera(Vector3(0.0f, 10.0f, 0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));  // straight above
    VRFlyingVisuals& below = MakeFlyer(Vector3(0.0f));
    StepSeconds(0.5f);
    EXPECT_EQ(below.transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace game
