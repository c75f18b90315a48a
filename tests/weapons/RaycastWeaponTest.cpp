/*
 * Checks a ray-firing gun from trigger to impact: when a pull fires, where the round comes from,
 * how the chamber and slide behave, and what a shot does to the gun, the hand and the target. Most
 * tests build a gun with MakeGun, whose callback sets the fields before the first step, then feed
 * it trigger values through Pull or call Shoot directly. Results are read from the gun's events by
 * way of GunLog, from sounds and log lines, and from the scene's objects. Time matters throughout:
 * the default step is 1/72 s, and delays, rates and forces are worked out from it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "support/CaseNames.h"
#include "weapons/Bullet.h"
#include "weapons/BulletHole.h"
#include "weapons/Magazine.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponSlide.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// Counts a gun's callbacks.
struct GunLog {
    int shots = 0, dryClicks = 0, charged = 0, ejected = 0, hits = 0;
    std::vector<float> dealt;

    // The listeners keep a pointer to this log, so it has to stay at one address for as long as
    // the gun can raise events.
    explicit GunLog(RaycastWeapon& gun) {
        gun.onShootEvent.AddListener([this] { ++shots; });
        gun.onPlayedEmptyShotEvent.AddListener([this] { ++dryClicks; });
        gun.onWeaponChargedEvent.AddListener([this] { ++charged; });
        gun.onEjectMagazineEvent.AddListener([this] { ++ejected; });
        gun.onRaycastHitEvent.AddListener([this](const engine::RaycastHit&) { ++hits; });
        gun.onDealtDamageEvent.AddListener([this](float amount) { dealt.push_back(amount); });
    }
};

// Pulls the gun's trigger to each value in turn, one frame each.
void Pull(GrabScene& scene, RaycastWeapon& gun, const std::vector<float>& values) {
    // Stepping before the call gives every value a frame of its own. No step follows the last
    // value, so an effect that belongs to the next frame needs another one from the caller.
    for (float v : values) {
        scene.Step();
        gun.OnTrigger(v);
    }
}

// ---------------------------------------------------------------- the trigger

struct TriggerCase {
    std::string name;
    FiringType firing;
    std::vector<float> values;
    int shots;
    // Found by gtest through argument-dependent lookup; it puts the case's name in failure
    // messages in place of the raw bytes.
    friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastWeaponTrigger : public ::testing::TestWithParam<TriggerCase> {};

// Firing and re-arming use two thresholds, 0.75 and 0.5. Between them the trigger keeps its state,
// so a finger trembling around the firing point does not fire a semi-automatic gun twice.
TEST_P(RaycastWeaponTrigger, FiresPastThreeQuartersAndReArmsAtHalf) {
    const TriggerCase& c = GetParam();
    GrabScene scene;
    RaycastWeapon& gun = MakeGun(scene.world, "Gun", Vector3(0, 1, 0),
                                 [&](engine::GameObject&, RaycastWeapon& w) { w.FiringMethod = c.firing; });
    GunLog log(gun);
    Pull(scene, gun, c.values);
    EXPECT_EQ(log.shots, c.shots);
}

// In {1, 0.5, 1} the first value fires, 0.5 re-arms and the last fires again, giving 2. In {1,
// 0.6, 1} the trigger never gets down to 0.5, so the last value finds it unarmed and the count
// stays 1. An automatic gun needs no re-arming.
INSTANTIATE_TEST_SUITE_P(
    Pulls, RaycastWeaponTrigger,
    ::testing::Values(TriggerCase{"semi held at 1 fires once", FiringType::Semi, {1, 1, 1, 1}, 1},
                      TriggerCase{"semi release to 0.5 re-arms", FiringType::Semi, {1, 0.5f, 1}, 2},
                      TriggerCase{"semi release to 0.6 does not", FiringType::Semi, {1, 0.6f, 1}, 1},
                      TriggerCase{"0.74 does not fire", FiringType::Semi, {0.74f, 0.74f}, 0},
                      TriggerCase{"0.75 fires", FiringType::Semi, {0.75f}, 1},
                      TriggerCase{"automatic held fires each frame", FiringType::Automatic, {1, 1, 1}, 3}),
    testsupport::CaseName());

TEST(RaycastWeaponTriggerPart, TheTriggerTurnsTowardsFifteenDegreesTimesThePull) {
    GrabScene scene;
    engine::Transform* part = nullptr;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
            part = &scene.world.CreateGameObject("Trigger", &go.transform()).transform();
            // Starts with y and z away from zero, so the test can see what happens to those axes
            // too.
            part->SetLocalEulerAngles(Vector3(0, 10, 5));
            w.TriggerTransform = part;
            w.TriggerRotateSpeed = 36.0f;  // half the way per 1/72 s frame
        });
    Pull(scene, gun, {1.0f});
    // The goal for x is 15 degrees times a pull of 1. Half the way from 0 is 7.5, and the next
    // frame covers half of the remaining 7.5 to reach 11.25. The other axes drop to 0 at once;
    // eased like x they would still read 5 and 2.5 here.
    ExpectNear(part->localEulerAngles(), Vector3(7.5f, 0, 0), 1e-2f);
    Pull(scene, gun, {1.0f});
    EXPECT_NEAR(part->localEulerAngles().x, 11.25f, 1e-2f);
}

// Frames of 0.25 s: shots land exactly on the rate.
TEST(RaycastWeaponRate, AShotExactlyTheRateLaterFiresAndSlowMotionUsesItsOwnRate) {
    GrabScene scene;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [](engine::GameObject&, RaycastWeapon& w) {
            w.FiringMethod = FiringType::Automatic;
            w.FiringRate = 0.5f;
            w.SlowMoRateOfFire = 0.375f;
        });
    GunLog log(gun);
    std::vector<float> shotTimes;
    // Notes game time at the moment of each shot, which is the clock the firing rate is measured
    // on.
    gun.onShootEvent.AddListener([&] { shotTimes.push_back(engine::Time::time()); });
    // The trigger is offered at 0.25, 0.5, 0.75 and 1.0 s. With a rate of 0.5 the second and
    // fourth attempts fire, so a gap equal to the rate is long enough.
    for (int i = 0; i < 4; ++i) {
        scene.world.Step(0.25f);
        gun.OnTrigger(1.0f);
    }
    EXPECT_EQ(shotTimes, (std::vector<float>{0.5f, 1.0f})) << "the first shot waits the rate from time 0";
    scene.world.SetTimeScale(0.5f);
    // Time runs on from 1.0 to 1.75 s. The slow-motion rate of 0.375 is three of these frames, so
    // shots fall at 1.375 and 1.75. With the normal rate there would be a single shot, at 1.5. All
    // these times are multiples of 1/8 and exact in a float, which is why the lists can be
    // compared for equality.
    for (int i = 0; i < 6; ++i) {  // 0.125 s of game time each
        scene.world.Step(0.25f);
        gun.OnTrigger(1.0f);
    }
    EXPECT_EQ(shotTimes, (std::vector<float>{0.5f, 1.0f, 1.375f, 1.75f}));
}

// ---------------------------------------------------------------- rounds

struct CountCase {
    std::string name;
    ReloadType reload;
    int count;
    int capacity;
    // The count after a single shot, which shows which source paid for it.
    int countAfterShot;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastWeaponCounts : public ::testing::TestWithParam<CountCase> {};

// Each source set up the same way: internal 3.7 of 10.5, a magazine of 7 of 12, two live loose
// bullets of three. No chambering, so every shot takes from the source.
TEST_P(RaycastWeaponCounts, CountsAndCapacityBySource) {
    const CountCase& c = GetParam();
    GrabScene scene;
    Magazine* mag = nullptr;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
            w.ReloadMethod = c.reload;
            // Fractions on purpose for the test: the counts are whole numbers cut downwards, so
            // 3.7 of 10.5 reads as 3 of 10.
            w.InternalAmmo = 3.7f;
            w.MaxInternalAmmo = 10.5f;
            for (int i = 0; i < 3; ++i) {
                engine::GameObject& round = scene.world.CreateGameObject("Round", &go.transform());
                round.AddComponent<Bullet>();
                // The third round is inactive. It still adds to the capacity of 3 but not to the
                // count of 2.
                round.SetActive(i < 2);
            }
            mag = &scene.world.CreateGameObject("Clip").AddComponent<Magazine>();
            mag->CurrentBulletCount = 7;
            mag->MaxBulletCount = 12;
        });
    scene.Step();
    // Checked before the magazine goes in, so the expected capacity differs for the magazine gun
    // alone.
    EXPECT_EQ(gun.GetMaxBulletCount(), c.reload == ReloadType::Magazine ? 3 : c.capacity)
        << "a magazine gun without a magazine counts its loose bullets";
    // Attached whatever the reload method is. The other cases still report their own source, so
    // the method chooses the source and not the presence of a magazine.
    gun.OnAttachedAmmo(mag);
    EXPECT_EQ(gun.GetBulletCount(), c.count);
    EXPECT_EQ(gun.GetMaxBulletCount(), c.capacity);
    Pull(scene, gun, {1.0f});
    // The internal store drops from 3.7 to 2.7 and so reads 2; the infinite source stays at 999.
    EXPECT_EQ(gun.GetBulletCount(), c.countAfterShot);
}

INSTANTIATE_TEST_SUITE_P(Sources, RaycastWeaponCounts,
                         ::testing::Values(CountCase{"infinite", ReloadType::InfiniteAmmo, 999, 999, 999},
                                           CountCase{"internal truncated", ReloadType::InternalAmmo, 3, 10,
                                                     2},
                                           CountCase{"magazine", ReloadType::Magazine, 7, 12, 6},
                                           CountCase{"loose bullets", ReloadType::ManualClip, 2, 3, 1}),
                         testsupport::CaseName());

struct ChamberCase {
    std::string name;
    bool mustChamber;
    bool autoChamber;
    // Three pulls before the slide is worked, then two after.
    int shotsBefore;
    // Shots from the two pulls that follow the single charge.
    int shotsAfter;
    float ammoLeft;
    friend void PrintTo(const ChamberCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastWeaponChamber : public ::testing::TestWithParam<ChamberCase> {};

TEST_P(RaycastWeaponChamber, ChambersAsItsTwoSettingsSay) {
    const ChamberCase& c = GetParam();
    GrabScene scene;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject&, RaycastWeapon& w) {
            w.ReloadMethod = ReloadType::InternalAmmo;
            w.InternalAmmo = 5.0f;
            w.MustChamberRounds = c.mustChamber;
            w.AutoChamberRounds = c.autoChamber;
        });
    GunLog log(gun);
    // Each 1 is a pull and each 0 lets the trigger re-arm, which makes three separate attempts
    // here and two more below.
    Pull(scene, gun, {1, 0, 1, 0, 1, 0});
    EXPECT_EQ(log.shots, c.shotsBefore);
    gun.OnWeaponCharged(true);
    Pull(scene, gun, {1, 0, 1, 0});
    EXPECT_EQ(log.shots, c.shotsBefore + c.shotsAfter);
    EXPECT_EQ(gun.InternalAmmo, c.ammoLeft);
    // Five pulls in all, and a pull that does not fire must click, so the two counts always add up
    // to 5.
    EXPECT_EQ(log.dryClicks, 5 - c.shotsBefore - c.shotsAfter);
}

// Traced from 5 rounds. Auto only: three shots leave 2, the charge and one more shot use those,
// and the last pull clicks. Must and auto: three clicks, the charge takes one, and each of two
// shots loads a successor, leaving 2. Neither: shots cost nothing and the charge takes one,
// leaving 4. Must without auto: the charge loads one round, it is fired, nothing replaces it, and
// 4 remain.
INSTANTIATE_TEST_SUITE_P(Settings, RaycastWeaponChamber,
                         ::testing::Values(ChamberCase{"auto only", false, true, 3, 1, 0.0f},
                                           ChamberCase{"must and auto", true, true, 0, 2, 2.0f},
                                           ChamberCase{"neither spends nothing but the charge", false, false,
                                                       3, 2, 4.0f},
                                           ChamberCase{"must without auto", true, false, 0, 1, 4.0f}),
                         testsupport::CaseName());

// Follows two rounds through three charges. The first finds an empty chamber and loads (2 to 1),
// the second throws that round out and loads the last (1 to 0), and the third throws out the last
// and finds nothing to load, so the chamber ends empty.
TEST(RaycastWeaponChamberCycle, ChargingThrowsOutALiveRoundAndChamberingTwiceSaysSo) {
    GrabScene scene;
    engine::GameObject& casing = MakeTemplate(scene.world, "Casing", [&](engine::GameObject& go) {
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.01f));
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    });
    engine::GameObject* chambered = nullptr;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
            w.ReloadMethod = ReloadType::InternalAmmo;
            w.InternalAmmo = 2.0f;
            w.MustChamberRounds = true;
            w.BulletCasingPrefab = &casing;
            w.EjectPointTransform = &scene.world.CreateGameObject("Eject", &go.transform()).transform();
            chambered = &scene.world.CreateGameObject("Round", &go.transform());
            w.ChamberedBullet = &chambered->transform();
        });
    scene.Step();
    // Nothing is chambered yet, so the visible round was hidden during the first step.
    EXPECT_FALSE(chambered->activeSelf());
    gun.OnWeaponCharged(true);
    EXPECT_TRUE(gun.BulletInChamber);
    // A trigger value of 0 fires nothing but still runs the gun's per-frame update, which is where
    // the visible round follows the state of the chamber.
    Pull(scene, gun, {0.0f});  // the round shows from the next held frame
    EXPECT_TRUE(chambered->activeSelf());
    EXPECT_EQ(CountObjectsNamed(scene.world, "Casing(Clone)"), 0) << "nothing was in the chamber";
    // Asking again with a full chamber must leave the supply alone: the message appears and the
    // count stays at 1.
    gun.ChamberRound();
    EXPECT_TRUE(scene.world.log().Contains("Already chambered!"));
    EXPECT_EQ(gun.InternalAmmo, 1.0f);
    gun.OnWeaponCharged(true);
    EXPECT_EQ(CountObjectsNamed(scene.world, "Casing(Clone)"), 1) << "the live round is thrown out";
    EXPECT_EQ(gun.InternalAmmo, 0.0f);
    gun.OnWeaponCharged(true);
    EXPECT_EQ(CountObjectsNamed(scene.world, "Casing(Clone)"), 2);
    EXPECT_FALSE(gun.BulletInChamber);
    Pull(scene, gun, {0.0f});
    EXPECT_FALSE(chambered->activeSelf());
}

// ---------------------------------------------------------------- slide, safety and clicks

struct SlideGun {
    GrabScene scene;
    // Refers to a log that this struct does not own.
    SoundLog& sounds = ListenToSounds(scene.world);
    WeaponSlide* slide = nullptr;
    Magazine* mag = nullptr;
    // Has to stay declared after scene, slide and mag. Members are initialised in declaration
    // order and MakeGun's callback assigns slide and mag; declared earlier, the gun would have
    // those pointers reset to null by their own initialisers afterwards.
    RaycastWeapon& gun;

    explicit SlideGun(bool mustChamber = true)
        : gun(MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
              w.ReloadMethod = ReloadType::Magazine;
              w.MustChamberRounds = mustChamber;
              // Distinct clip names let the tests count clicks and shots separately by sound.
              w.EmptySound = Clip("Click");
              w.GunShotSound = Clip("Bang");
              engine::GameObject& s = scene.world.CreateGameObject("Slide", &go.transform());
              s.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
              slide = &s.AddComponent<WeaponSlide>();
              mag = &scene.world.CreateGameObject("Clip").AddComponent<Magazine>();
              mag->CurrentBulletCount = 2;
          })) {
        // One step passes before the magazine goes in, so the gun and its slide are running when
        // they receive it.
        scene.Step();
        gun.OnAttachedAmmo(mag);
    }
};

TEST(RaycastWeaponSlide, TheLastRoundLocksTheSlideAndEachFurtherPullClicksOnce) {
    SlideGun s;
    GunLog log(s.gun);
    Pull(s.scene, s.gun, {1, 0});
    EXPECT_EQ(log.shots, 0) << "a full magazine and an empty chamber click";
    EXPECT_EQ(log.dryClicks, 1);
    s.gun.OnWeaponCharged(true);
    // The charge moved one of the two rounds into the chamber. The first pull fires it and loads
    // the second, the repeated 1 is the same pull still held, and after the 0 the next pull fires
    // the last round. With nothing left to load, the slide locks.
    Pull(s.scene, s.gun, {1, 1, 0, 1, 0});
    EXPECT_EQ(log.shots, 2);
    EXPECT_TRUE(s.slide->LockedBack);
    EXPECT_FALSE(s.gun.BulletInChamber);
    // Three separate pulls, held for three, one and two frames. Held frames add nothing, so these
    // give 3 clicks on top of the earlier one.
    Pull(s.scene, s.gun, {1, 1, 1, 0, 1, 0, 1, 1});
    EXPECT_EQ(log.dryClicks, 4);
    EXPECT_EQ(s.sounds.Count("Click"), 4);
    EXPECT_EQ(s.sounds.Count("Bang"), 2);
}

TEST(RaycastWeaponSlide, ALockedSlideClicksAtEveryAttemptWithoutSpendingOrFiring) {
    // No chambering is required and the magazine is full, so the locked slide is the one thing
    // that can prevent a shot.
    SlideGun s(false);
    GunLog log(s.gun);
    s.slide->LockBack();
    Pull(s.scene, s.gun, {1, 0, 1, 0, 1});
    EXPECT_EQ(log.shots, 0);
    // A locked slide plays the same sound as an empty gun but does not raise the empty-shot event,
    // so the sound log is the only place these three attempts show up.
    EXPECT_EQ(log.dryClicks, 0) << "not the empty-gun click";
    EXPECT_EQ(s.sounds.Count("Click"), 3);
    EXPECT_EQ(s.mag->CurrentBulletCount, 2);
    // Refused attempts leave the time of the last shot untouched, so they cannot delay a later
    // shot through the firing rate.
    EXPECT_EQ(s.gun.GetLastShotTime(), 0.0f);
}

TEST(RaycastWeaponSlide, AMagazineAndTheReleaseChamberWithoutEjecting) {
    SlideGun s;
    GunLog log(s.gun);
    s.slide->LockBack();
    // Releasing the slide does the work of a charge: it takes one of the two rounds into the empty
    // chamber and raises the charged event once.
    s.gun.UnlockSlide();
    EXPECT_FALSE(s.slide->LockedBack);
    EXPECT_TRUE(s.gun.BulletInChamber);
    EXPECT_EQ(s.mag->CurrentBulletCount, 1);
    EXPECT_EQ(log.charged, 1);
}

TEST(RaycastWeaponSafety, TheSafetyStopsEveryAttemptQuietly) {
    SlideGun s(false);
    GunLog log(s.gun);
    s.gun.SafetyOn = true;
    // An empty magazine would normally make every pull click. The silence below shows that the
    // safety is checked before the gun looks for a round.
    s.mag->CurrentBulletCount = 0;
    Pull(s.scene, s.gun, {1, 0, 1});
    EXPECT_EQ(log.shots + log.dryClicks, 0);
    EXPECT_TRUE(s.sounds.started.empty());
}

// ---------------------------------------------------------------- what a shot does

TEST(RaycastWeaponShot, RecoilIsAVelocityChangeInTheMuzzlesAxesAndRelaxesTheHold) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [](engine::GameObject& go, RaycastWeapon& w) {
            // The turn makes the gun's axes differ from the world's: recoil of -2 along the
            // muzzle's z comes out as -2 along world x, while the upward 0.5 stays on y. The
            // values arrive as speeds, without being divided by the body's mass.
            go.transform().SetRotation(engine::Euler(0, 90, 0));  // the muzzle points along +x
            w.RecoilForce = Vector3(0, 0.5f, -2.0f);
            w.RecoilDuration = 0.25f;
        });
    engine::Rigidbody& body = *gun.GetComponent<engine::Rigidbody>();
    scene.Step();
    gun.Shoot();
    // The recoil takes effect in the physics step after the shot, so the speed is read once that
    // step has run.
    scene.Step();
    EXPECT_NEAR(body.velocityBeforeStep().x, -2.0f, 1e-3f);
    EXPECT_NEAR(body.velocityBeforeStep().y, 0.5f, 1e-3f);
    EXPECT_NEAR(body.velocityBeforeStep().z, 0.0f, 1e-3f);

    Grabbable& grabbable = *gun.GetComponent<Grabbable>();
    scene.Hold(hand, grabbable);
    scene.StepSeconds(0.1f);
    gun.Shoot();
    // Recoil asks the hold to stay loose until a moment in game time, here the time of the shot
    // plus RecoilDuration.
    EXPECT_FLOAT_EQ(grabbable.RequestedSpringTime(), engine::Time::time() + 0.25f);
}

TEST(RaycastWeaponShot, TheFlashShowsForTwoStepsAndTheCasingFollowsTheShot) {
    GrabScene scene;
    Controllers controllers(scene.world);
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    engine::GameObject& casing = MakeTemplate(scene.world, "Casing", [&](engine::GameObject& go) {
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.01f));
        // Without gravity the casing's speed after ejection is the ejection speed alone.
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    });
    engine::GameObject* flash = nullptr;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
            flash = &scene.world.CreateGameObject("Flash", &go.transform());
            w.MuzzleFlashObject = flash;
            w.BulletCasingPrefab = &casing;
            w.BulletCasingForce = 2.0f;
            w.EjectPointTransform = &scene.world.CreateGameObject("Eject", &go.transform()).transform();
            w.EjectPointTransform->SetLocalPosition(Vector3(0.2f, 0, 0));  // clear of the gun's box
        });
    scene.Step();
    EXPECT_FALSE(flash->activeSelf()) << "switched off at start";
    scene.Hold(hand, *gun.GetComponent<Grabbable>());
    scene.Step();
    gun.Shoot();
    EXPECT_TRUE(flash->activeSelf());
    // The shot gives the holding hand a pulse of 0.2; the ejected casing adds a weaker one of 0.1
    // later.
    EXPECT_EQ(Controllers::Pulses(scene.world, *controllers.right), (std::vector<float>{0.2f}));
    // Three steps are 3/72 s and the fourth makes 4/72 s. The casing must appear between the two,
    // which pins its delay without depending on the exact frame.
    scene.Step(3);  // 0.042 s
    EXPECT_EQ(CountObjectsNamed(scene.world, "Casing(Clone)"), 0);
    scene.Step();  // 0.056 s
    ASSERT_EQ(CountObjectsNamed(scene.world, "Casing(Clone)"), 1);
    EXPECT_EQ(Controllers::Pulses(scene.world, *controllers.right), (std::vector<float>{0.2f, 0.1f}));
    EXPECT_TRUE(Controllers::Pulses(scene.world, *controllers.left).empty()) << "only the holding hand";
    engine::GameObject* ejected = scene.world.Find("Casing(Clone)");
    scene.Step();
    // The casing leaves along its own right axis, and the force value acts directly as a speed of
    // 2 m/s.
    ExpectNear(ejected->GetComponent<engine::Rigidbody>()->velocity(), ejected->transform().right() * 2.0f,
               1e-2f);
    // Seven steps after the shot the flash is still on, and by about 0.167 s it has to be off.
    // Those two checks enclose the moment it is switched off.
    scene.Step(2);  // 0.097 s
    EXPECT_TRUE(flash->activeSelf());
    scene.StepSeconds(0.07f);  // past 0.15 s
    EXPECT_FALSE(flash->activeSelf());
    scene.StepSeconds(5.0f);
    EXPECT_EQ(CountObjectsNamed(scene.world, "Casing(Clone)"), 0) << "a casing goes after 5 s";
}

struct HitCase {
    std::string name;
    // In this case damage is withheld, while the impact mark and the push still happen.
    bool onChild;  // the struck collider sits on a child without a Damageable
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastWeaponHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(RaycastWeaponHit, MarksPushesAndDamagesOnlyTheStruckCollidersOwnObject) {
    const HitCase& c = GetParam();
    GrabScene scene;
    engine::GameObject& hole = MakeTemplate(scene.world, "Hole", [&](engine::GameObject& go) {
        engine::GameObject& decal = scene.world.CreateGameObject("Decal", &go.transform());
        go.AddComponent<BulletHole>().BulletHoleDecal = &decal.transform();
    });
    Damageable& crate =
        MakeCrate(scene.world, "Crate", Vector3(0, 1, 3), [&](engine::GameObject& go, Damageable&) {
            if (!c.onChild) return;
            // With its own collider off, the crate can be struck only through the lid. The lid
            // sits at the crate's centre, so the ray still meets a surface at the same place.
            go.GetComponent<engine::BoxCollider>()->SetEnabled(false);
            engine::GameObject& lid = scene.world.CreateGameObject("Lid", &go.transform());
            lid.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f));
        });
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject&, RaycastWeapon& w) {
            w.HitFXPrefab = &hole;
            w.BulletImpactForce = 72.0f;  // one 1/72 s step of it: a speed change of 1 m/s on the 1 kg crate
        });
    GunLog log(gun);
    scene.Step();
    gun.Shoot();
    EXPECT_EQ(log.hits, 1);
    // Damage of 25 goes to a Damageable on the struck collider's own object. A Damageable on the
    // parent is not searched for, so the lid case leaves the crate at 100 and raises no damage
    // event.
    EXPECT_EQ(crate.Health, c.onChild ? 100.0f : 75.0f);
    EXPECT_EQ(log.dealt, c.onChild ? std::vector<float>{} : std::vector<float>{25.0f});
    engine::GameObject* effect = scene.world.Find("Hole(Clone)");
    ASSERT_NE(effect, nullptr);
    // The crate's centre is at z = 3 and its front face 0.25 m nearer. The mark lies on that face
    // with its forward axis along the surface normal, back towards the gun.
    ExpectNear(effect->transform().position(), Vector3(0, 1, 2.75f));
    ExpectNear(effect->transform().forward(), Vector3(0, 0, -1));
    scene.Step();
    // Expected in both cases: the lid has no body of its own, so the push reaches the crate's.
    EXPECT_NEAR(crate.GetComponent<engine::Rigidbody>()->velocity().z, 1.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Colliders, RaycastWeaponHit,
                         ::testing::Values(HitCase{"own collider", false}, HitCase{"child collider", true}),
                         testsupport::CaseName());

TEST(RaycastWeaponShot, TheRayHitsOnlyValidLayersAndNoTriggers) {
    GrabScene scene;
    Damageable& near = MakeCrate(scene.world, "Near", Vector3(0, 1, 2));
    Damageable& far = MakeCrate(scene.world, "Far", Vector3(0, 1, 4));
    // Takes the nearer crate out of the gun's default layers, so the ray has to pass through it to
    // reach the far one.
    near.gameObject().SetLayer(9);
    // Stands in front of both crates. Were triggers counted as hits, the ray would end here and
    // neither crate would lose health.
    MakeWall(scene.world, "Sensor", Vector3(0, 1, 1), Vector3(1))
        .GetComponent<engine::BoxCollider>()
        ->SetIsTrigger(true);
    RaycastWeapon& gun = MakeGun(scene.world, "Gun", Vector3(0, 1, 0));
    scene.Step();
    gun.Shoot();
    EXPECT_EQ(near.Health, 100.0f);
    EXPECT_EQ(far.Health, 75.0f);
    // The mask is read at the time of the shot, so a change applies without setting the gun up
    // again.
    gun.ValidLayers = 0;
    gun.Shoot();
    EXPECT_EQ(far.Health, 75.0f) << "no layers: the ray hits nothing";
}

// ---------------------------------------------------------------- projectiles

struct ProjectileShotCase {
    std::string name;
    bool always;
    float timeScale;
    bool laserGuided;
    bool projectile;     // a copy of the template flies
    // Expected just for the round fired because of slow motion. One fired by the Always setting
    // remains a projectile at normal speed.
    bool raycastBullet;  // it turns back into a ray at normal speed
    friend void PrintTo(const ProjectileShotCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastWeaponProjectile : public ::testing::TestWithParam<ProjectileShotCase> {};

TEST_P(RaycastWeaponProjectile, FiresACopyWhenAlwaysOrSlowed) {
    const ProjectileShotCase& c = GetParam();
    GrabScene scene;
    engine::GameObject& round = MakeTemplate(scene.world, "Round", [&](engine::GameObject& go) {
        go.AddComponent<engine::SphereCollider>().SetRadius(0.01f);
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        go.AddComponent<Projectile>();
    });
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject&, RaycastWeapon& w) {
            w.ProjectilePrefab = &round;
            w.AlwaysFireProjectile = c.always;
            w.LaserGuided = c.laserGuided;
            // Used directly as the launch speed: the round flies at 12 m/s after one step.
            w.ShotForce = 12.0f;
        });
    GunLog log(gun);
    // Set before the shot, since the choice between a ray and a projectile depends on the time
    // scale at that moment.
    scene.world.SetTimeScale(c.timeScale);
    scene.Step();
    gun.Shoot();
    engine::GameObject* shot = scene.world.Find("Round(Clone)");
    ASSERT_EQ(shot != nullptr, c.projectile);
    // The ray case ends here; everything below needs the flying copy.
    if (!shot) return;
    EXPECT_EQ(log.shots, 1);
    // The copy starts at the muzzle, 0.2 m in front of the gun's origin.
    ExpectNear(shot->transform().position(), Vector3(0, 1, 0.2f));
    auto* projectile = shot->GetComponent<Projectile>();
    EXPECT_EQ(projectile->IsRaycastBullet(), c.raycastBullet);
    EXPECT_EQ(projectile->IsLaserGuided, c.laserGuided);
    scene.Step();
    engine::Rigidbody& rb = *shot->GetComponent<engine::Rigidbody>();
    if (c.laserGuided)
        EXPECT_LT(rb.velocity().z, 0.1f) << "a guided round starts from rest";
    else
        EXPECT_NEAR(rb.velocity().z, 12.0f, 1e-3f);
    // Back to normal speed before the long wait. A slow-motion round may then finish early by
    // turning into a ray, so the check sets an upper limit for its lifetime and not an exact time.
    scene.world.SetTimeScale(1.0f);
    scene.StepSeconds(20.1f);
    EXPECT_EQ(scene.world.Find("Round(Clone)"), nullptr) << "gone after 20 s at the latest";
}

// Slow motion and the Always setting each suffice to launch a projectile, and guidance changes how
// it starts and not whether it is fired.
INSTANTIATE_TEST_SUITE_P(When, RaycastWeaponProjectile,
                         ::testing::Values(ProjectileShotCase{"normal speed fires a ray", false, 1.0f, false,
                                                              false, false},
                                           ProjectileShotCase{"always", true, 1.0f, false, true, false},
                                           ProjectileShotCase{"slow motion", false, 0.5f, false, true, true},
                                           ProjectileShotCase{"laser guided", true, 1.0f, true, true, false}),
                         testsupport::CaseName());

TEST(RaycastWeaponProjectileFallback, ASlowMotionShotWithoutATemplateIsARay) {
    GrabScene scene;
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(0, 1, 3));
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [](engine::GameObject&, RaycastWeapon& w) {
            w.ReloadMethod = ReloadType::InternalAmmo;
            w.InternalAmmo = 3.0f;
        });
    // Half speed would call for a projectile, but this gun has no template. The shot falls back to
    // a ray, which damages the crate at once and still costs one round.
    scene.world.SetTimeScale(0.5f);
    scene.Step();
    gun.Shoot();
    EXPECT_EQ(crate.Health, 75.0f);
    EXPECT_EQ(gun.InternalAmmo, 2.0f);
}

// ---------------------------------------------------------------- bindings and bad input

TEST(RaycastWeaponBindings, TheHoldingHandsButtonsEjectReleaseAndReloadOncePerFrame) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [](engine::GameObject&, RaycastWeapon& w) {
            w.ReloadMethod = ReloadType::InternalAmmo;
            w.MaxInternalAmmo = 6.0f;
        });
    GunLog log(gun);
    scene.Step();
    scene.Hold(hand, *gun.GetComponent<Grabbable>());
    scene.Step();
    // Set after the step, so the gun has already had its update for this frame. The call below
    // must therefore change nothing, and the next step sees the press for the first time.
    scene.bridge.BButton = scene.bridge.BButtonDown = true;
    gun.OnTrigger(0.0f);  // a second call in the same frame (as from a second hand) does nothing
    scene.Step();
    EXPECT_EQ(log.ejected, 1);
    // The same press also reloads: the internal store is filled up to MaxInternalAmmo.
    EXPECT_EQ(gun.InternalAmmo, 6.0f);
    scene.bridge.YButton = scene.bridge.YButtonDown = true;  // the other hand's button 2
    // The button stays held but is no longer newly pressed. The unchanged count shows that holding
    // does not repeat the ejection and that the other hand's button is ignored.
    scene.bridge.BButtonDown = false;
    scene.Step();
    EXPECT_EQ(log.ejected, 1);
}

TEST(RaycastWeaponBadInput, AGunWithoutAMuzzleSaysSoOnceAndSpendsNothing) {
    GrabScene scene;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Pistol", Vector3(0, 1, 0), [](engine::GameObject&, RaycastWeapon& w) {
            // Cleared in the callback, so the gun has no muzzle from its first frame on.
            w.MuzzlePointTransform = nullptr;
            w.ReloadMethod = ReloadType::InternalAmmo;
            w.InternalAmmo = 3.0f;
        });
    GunLog log(gun);
    Pull(scene, gun, {1, 0, 1, 0});
    // Two separate pulls, one message: the gun remembers that it has reported the missing muzzle
    // instead of logging at each attempt. The object's name is part of the text, which tells
    // several guns apart.
    EXPECT_EQ(scene.world.log().Count("RaycastWeapon on \"Pistol\" has no MuzzlePointTransform"), 1);
    // The attempt ends before the round is looked for, so there is neither a shot nor an empty
    // click and all 3 rounds remain.
    EXPECT_EQ(log.shots + log.dryClicks, 0);
    EXPECT_EQ(gun.InternalAmmo, 3.0f);
}

}  // namespace
}  // namespace Torvik
