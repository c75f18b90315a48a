#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "scenes/FiringRangeScene.h"
#include "scenes/FiringRangeShooter.h"
#include "scenes/FiringRangeSteps.h"
#include "scenes/FiringRangeTally.h"
#include "support/SceneProgram.h"
#include "weapons/Arrow.h"
#include "weapons/BulletHole.h"
#include "weapons/CollisionSound.h"
#include "weapons/Damageable.h"
#include "weapons/Magazine.h"
#include "weapons/MagazineSlide.h"
#include "weapons/Projectile.h"
#include "weapons/PunctureCollider.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponSlide.h"

namespace game {
namespace {
using namespace range;
using engine::Vector3;
using engine::World;
using C = engine::InputDeviceCharacteristics;

constexpr float kFrame = 1.0f / 72.0f;
constexpr const char* kWell = "Pistol/Pistol Well";

// The range frame by frame on the simulated headset and controllers, worked step by step by the
// shooter's own steps.
struct RangeRun {
    World world;
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    FiringRangeShooter shooter{{}};
    FiringRangeTally* tally = nullptr;

    RangeRun() {
        xr.SetDisplayRefreshRate(72.0f);
        xr.AddInputSubsystem();  // floor-level tracking, as the program runs it
        world.SetFixedDeltaTime(kFrame);
        auto head = xr.AddDevice({.name = "Headset", .characteristics = C::HeadMounted | C::TrackedDevice});
        auto left =
            xr.AddDevice({.name = "Left", .characteristics = C::Left | C::Controller | C::HeldInHand});
        auto right =
            xr.AddDevice({.name = "Right", .characteristics = C::Right | C::Controller | C::HeldInHand});
        shooter.SetDevices(head, left, right);
        RegisterFiringRangeScene();
        EXPECT_TRUE(world.scenes().LoadNow(kFiringRangeSceneName));
        tally = world.FindObjectOfType<FiringRangeTally>();
        Frames(10);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            shooter.BeforeFrame(world, world.unscaledTimeAsDouble());
            world.Step(kFrame);
        }
    }
    // Runs the steps to their end; false if one ran out of time.
    bool Do(std::vector<Step> steps) {
        const size_t timedOut = shooter.timedOutSteps().size();
        for (Step& step : steps)
            shooter.Append(std::move(step));
        while (!shooter.finished())
            Frames(1);
        return shooter.timedOutSteps().size() == timedOut;
    }
    bool Do(Step step) { return Do(std::vector<Step>{std::move(step)}); }
    bool Take(Side side, const std::string& path, const std::string& held) {
        std::vector<Step> steps;
        range::Take(steps, side, path, held);
        return Do(std::move(steps));
    }
    template <class T>
    T& Get(const std::string& path) {
        T* found = Find<T>(world, path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Torvik::Grabbable* Held(Side side) { return GrabberOf(world, side)->HeldGrabbable.get(); }
    int Count(const std::string& name) {
        int n = 0;
        world.ForEachObject([&](engine::GameObject& go) { n += go.name() == name && !go.destroyRequested(); },
                            false);
        return n;
    }
    std::set<int> Casings() {
        std::set<int> ids;
        world.ForEachObject([&](engine::GameObject& go) {
            if (go.name() == "Casing(Clone)") ids.insert(go.GetInstanceID());
        });
        return ids;
    }
    // The decals of the holes that stick under an object.
    std::vector<engine::Ref<engine::Transform>> DecalsOn(const engine::GameObject& target) {
        std::vector<engine::Ref<engine::Transform>> out;
        for (Torvik::BulletHole* hole : world.FindObjectsOfType<Torvik::BulletHole>())
            if (engine::Transform* decal = hole->BulletHoleDecal.get();
                decal && decal->parent() == &target.transform())
                out.emplace_back(decal);
        return out;
    }
    bool LoadFrom(Side hand) {
        return Do({Reach(hand, kWell),
                   Until("locked", 2.5,
                         [](World& w) { return Find<Torvik::MagazineSlide>(w, kWell)->MagazineLocked(); }),
                   Grip(hand, false), Rest(hand)});
    }
};

TEST(FiringRangePistol, LoadRackEmptyEjectReloadAndASlowShotThatCompletesAsARay) {
    RangeRun run;
    auto& pistol = run.Get<Torvik::RaycastWeapon>("Pistol");
    auto& well = run.Get<Torvik::MagazineSlide>(kWell);
    auto& slide = run.Get<Torvik::WeaponSlide>("Pistol/Pistol Slide");
    ASSERT_TRUE(run.Take(Side::Right, "Pistol", "Pistol"));
    ASSERT_TRUE(run.Do({ShootingStance(), Aim(Side::Right, "Crate A")}));

    // The magazine from the pouch waits at the top of the well until a second after its grab.
    ASSERT_TRUE(run.Take(Side::Left, "Magazine Pouch", "PistolClip"));
    Torvik::Grabbable* magazine = run.Held(Side::Left);
    const float grabbedAt = magazine->LastGrabTime;
    float capturedAt = -1.0f, lockedAt = -1.0f;
    float waitedAtTop = -1.0f;  // the magazine's local height while it waited, unlocked
    ASSERT_TRUE(run.Do({"bring it to the well", 3.0, [&](FiringRangeShooter& s, World& w, double) {
                            if (const auto at = PositionOf(w, kWell))
                                s.MoveTowards(w, Side::Left, *at, kFrame);
                            if (capturedAt < 0.0f && well.HeldMagazine.get() == magazine)
                                capturedAt = engine::Time::time();
                            if (well.MagazineLocked()) {
                                lockedAt = engine::Time::time();
                                return true;
                            }
                            if (capturedAt >= 0.0f) waitedAtTop = magazine->transform().localPosition().y;
                            return false;
                        }}));
    EXPECT_LT(capturedAt - grabbedAt, 1.0f) << "it reached the well inside its grab window";
    EXPECT_GE(lockedAt - grabbedAt, 1.0f);
    EXPECT_NEAR(waitedAtTop, 0.0f, 1e-4f);
    EXPECT_FALSE(pistol.BulletInChamber) << "a magazine alone chambers nothing";
    ASSERT_TRUE(run.Do({Grip(Side::Left, false)}));

    // Racking chambers the first round.
    ASSERT_TRUE(run.Take(Side::Left, "Pistol/Pistol Slide", "Pistol Slide"));
    ASSERT_TRUE(run.Do({ReachComputed(Side::Left, "rack",
                                      [&](World&) -> std::optional<Vector3> {
                                          return slide.transform().position() -
                                                 pistol.transform().forward() * 0.06f;
                                      }),
                        Until("chambered", 1.0, [&](World&) { return pistol.BulletInChamber; }),
                        Grip(Side::Left, false), Rest(Side::Left)}));
    EXPECT_EQ(pistol.GetBulletCount(), 7);

    // A hole sticks to the crate and travels with it as the shots push it, until the crate breaks.
    engine::GameObject& crate = *run.world.Find("Crate A");
    const Vector3 crateAt = crate.transform().position();
    ASSERT_TRUE(run.Do(Fire(Side::Right, "Crate A", 1, 0.3)));
    run.Frames(20);
    std::vector<engine::Ref<engine::Transform>> decals = run.DecalsOn(crate);
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_GT(engine::Distance(crate.transform().position(), crateAt), 0.002f) << "the shot pushed it";
    const Vector3 local = decals[0]->localPosition();
    ASSERT_TRUE(run.Do(Fire(Side::Right, "Crate A", 2, 0.3)));
    run.Frames(20);
    EXPECT_LT(engine::Distance(decals[0]->position(), crate.transform().TransformPoint(local)), 1e-4f);
    decals = run.DecalsOn(crate);
    EXPECT_EQ(decals.size(), 3u);
    ASSERT_TRUE(run.Do(FireAt(Side::Right, "Crate A", 3, 0.3)));
    run.Frames(1);
    for (const auto& decal : decals)
        EXPECT_FALSE(decal) << "the broken crate's holes go with it";
    EXPECT_EQ(run.Count("Broken Crate(Clone)"), 1);

    // The last round locks the slide back; every further pull clicks once.
    ASSERT_TRUE(run.Do(Fire(Side::Right, "Backstop", 5, 0.3, [&](World&) { return slide.LockedBack; })));
    EXPECT_EQ(run.tally->shots, 7);
    const int clicks = run.tally->dryClicks;
    ASSERT_TRUE(run.Do(Fire(Side::Right, "Backstop", 3, 0.3)));
    EXPECT_EQ(run.tally->dryClicks, clicks + 3);
    EXPECT_EQ(run.tally->shots, 7);

    // B throws the empty magazine out.
    ASSERT_TRUE(run.Do(Press(Side::Right, false)));
    run.Frames(2);
    EXPECT_EQ(well.HeldMagazine.get(), nullptr);
    EXPECT_EQ(magazine->transform().parent(), nullptr);
    EXPECT_EQ(magazine->GetComponent<Torvik::Magazine>()->CurrentBulletCount, 0);

    // A fresh one from the dispenser, and the release chambers without throwing anything out.
    ASSERT_TRUE(run.Take(Side::Left, "Ammo Dispenser", "PistolClip(Clone)"));
    ASSERT_TRUE(run.LoadFrom(Side::Left));
    const std::set<int> casings = run.Casings();
    ASSERT_TRUE(run.Do(Press(Side::Right, true)));
    run.Frames(2);
    EXPECT_FALSE(slide.LockedBack);
    EXPECT_TRUE(pistol.BulletInChamber);
    for (int casing : run.Casings())
        EXPECT_TRUE(casings.count(casing)) << "nothing was thrown out";
    EXPECT_EQ(pistol.GetBulletCount(), 7);

    // At half speed a shot is a projectile; once time runs again it ends as a ray: a hole, no damage.
    auto& crateB = run.Get<Torvik::Damageable>("Crate B");
    ASSERT_TRUE(run.Do({HoldButton(Side::Left, false, true),
                        Until("slowed", 1.0, [](World&) { return engine::Time::timeScale() == 0.5f; }),
                        Fire(Side::Right, "Crate B", 1, 0.1)}));
    run.Frames(2);
    Torvik::Projectile* round = run.world.FindObjectOfType<Torvik::Projectile>();
    ASSERT_NE(round, nullptr);
    EXPECT_TRUE(round->IsRaycastBullet());
    engine::Ref<Torvik::Projectile> flying(round);
    const int holes = static_cast<int>(run.world.FindObjectsOfType<Torvik::BulletHole>().size());
    ASSERT_TRUE(run.Do({HoldButton(Side::Left, false, false), Until("normal speed", 2.0, [](World&) {
                            return engine::Time::timeScale() == 1.0f;
                        })}));
    run.Frames(1);
    EXPECT_FALSE(flying);
    EXPECT_EQ(static_cast<int>(run.world.FindObjectsOfType<Torvik::BulletHole>().size()), holes + 1);
    EXPECT_EQ(crateB.Health, 100.0f);
    EXPECT_EQ(run.DecalsOn(crateB.gameObject()).size(), 1u);
    for (const auto& entry : run.world.log().Entries())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

// The support hand's trigger rests at zero while the primary hand holds its pull: a semi-automatic
// still needs the primary hand's release to fire again.
TEST(FiringRangeRifle, ASemiAutomaticHeldInTwoHandsFiresOncePerPull) {
    RangeRun run;
    auto& rifle = run.Get<Torvik::RaycastWeapon>("Rifle");
    rifle.FiringMethod = Torvik::FiringType::Semi;
    ASSERT_TRUE(run.Take(Side::Right, "Rifle Rack", "Rifle"));
    ASSERT_TRUE(run.Do({ShootingStance(), Aim(Side::Right, "Backstop"), Grip(Side::Left, false),
                        ReachComputed(Side::Left, "fore-end",
                                      [&](World&) -> std::optional<Vector3> {
                                          return rifle.transform().position() +
                                                 rifle.transform().forward() * 0.2f;
                                      }),
                        Grip(Side::Left, true), Until("two hands", 1.0, [&](World&) {
                            return rifle.GetComponent<Torvik::Grabbable>()->BeingHeldWithTwoHands();
                        })}));
    auto pull = [&](float seconds) {
        run.shooter.hand(Side::Right).trigger = 1.0f;
        run.Frames(static_cast<int>(seconds * 72.0f));
        run.shooter.hand(Side::Right).trigger = 0.0f;
        run.Frames(5);
    };
    pull(0.6f);  // six times the rifle's rate
    EXPECT_EQ(run.tally->shots, 1);
    pull(0.6f);
    EXPECT_EQ(run.tally->shots, 2);
}

// ---------------------------------------------------------------- the bow, the barrels, the knife

Torvik::Arrow* NewestArrow(World& world) {
    Torvik::Arrow* newest = nullptr;
    for (Torvik::Arrow* arrow : world.FindObjectsOfType<Torvik::Arrow>())
        if (!newest || arrow->GetInstanceID() > newest->GetInstanceID()) newest = arrow;
    return newest;
}

// Drawn with the other hand's trigger and loosed, one arrow sticks in the wooden target and
// damages it; one hangs from the swinging target by its joint and is gone ten seconds after its
// shot, leaving the target where it swings.
TEST(FiringRangeBow, ArrowsStickInTheWoodenTargetAndHangFromTheSwingingOneUntilTheyGo) {
    RangeRun run;
    std::vector<Step> steps;
    TakeBow(steps);
    LooseArrowAt(steps, "Wooden Target");
    ASSERT_TRUE(run.Do(std::move(steps)));
    Torvik::Arrow* wooden = NewestArrow(run.world);
    ASSERT_NE(wooden, nullptr);
    EXPECT_FALSE(wooden->Flying);
    EXPECT_TRUE(wooden->GetComponent<engine::Rigidbody>()->isKinematic()) << "stuck in static scenery";
    auto& board = run.Get<Torvik::Damageable>("Wooden Target");
    EXPECT_LT(board.Health, 1000.0f);
    EXPECT_TRUE(run.Get<engine::BoxCollider>("Wooden Target")
                    .bounds()
                    .Contains(wooden->transform().TransformPoint(Vector3(0, 0, 0.7f))))
        << "its point is in the board";

    steps.clear();
    LooseArrowAt(steps, "Swinging Target");
    for (Step& step : steps)
        run.shooter.Append(std::move(step));
    double shotAt = -1.0;
    while (!run.shooter.finished()) {
        run.Frames(1);
        Torvik::Arrow* newest = NewestArrow(run.world);
        if (shotAt < 0.0 && newest != wooden && newest->Flying) shotAt = run.world.unscaledTimeAsDouble();
    }
    EXPECT_TRUE(run.shooter.timedOutSteps().empty());
    Torvik::Arrow* hanging = NewestArrow(run.world);
    ASSERT_NE(hanging, wooden);
    auto* joint = hanging->GetComponent<engine::FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), &run.Get<engine::Rigidbody>("Swinging Target"));
    engine::Ref<Torvik::Arrow> ref(hanging);
    const double flown = run.world.unscaledTimeAsDouble() - shotAt;
    run.Frames(static_cast<int>((9.8 - flown) / kFrame));
    EXPECT_TRUE(ref) << "still there just before ten seconds";
    run.Frames(static_cast<int>(0.4 / kFrame));
    EXPECT_FALSE(ref);
    EXPECT_NE(run.world.Find("Swinging Target"), nullptr);
    EXPECT_EQ(run.tally->arrowsLoosed, 2);
}

// A pistol shot kills a barrel: the crates in reach take the blast's damage at once and are thrown
// out and up one physics step later, knocking as they land; the other barrel goes a tenth of a
// second later; the crate just outside stays as it was.
TEST(FiringRangeBarrels, AShotBarrelDamagesThrowsAndChainsAndLeavesTheCrateOutside) {
    RangeRun run;
    engine::Destroy(run.world.Find("Dummy"));  // the rifle's work: out of the pistol's line of fire
    ASSERT_TRUE(run.Take(Side::Right, "Pistol", "Pistol"));
    run.Get<Torvik::RaycastWeapon>("Pistol").BulletInChamber = true;
    // The barrels are gone at the end of the frame they die in.
    const Vector3 blastAt = run.world.Find("Barrel 1")->transform().position();
    auto& near = run.Get<Torvik::Damageable>("Barrel Crate 2");
    auto& nearBody = run.Get<engine::Rigidbody>("Barrel Crate 2");
    auto& nearSound = run.Get<Torvik::CollisionSound>("Barrel Crate 2");
    auto& outside = run.Get<Torvik::Damageable>("Barrel Crate Outside");
    engine::Transform& outsideAt = outside.transform();
    const Vector3 outsideStart = outsideAt.position();
    const Vector3 nearStart = nearBody.transform().position();

    run.shooter.Append(ShootingStance());
    run.shooter.Append(FireAt(Side::Right, "Barrel 1", 1, 0.3));
    int frames = 0;
    while (!Down(run.world, "Barrel 1") && frames++ < 400)
        run.Frames(1);
    ASSERT_TRUE(Down(run.world, "Barrel 1"));
    const double firstAt = run.world.timeAsDouble();
    EXPECT_FLOAT_EQ(near.Health, 60.0f) << "damaged in the frame of the blast";
    EXPECT_LT(nearBody.velocity().y, 0.5f) << "not pushed yet";
    // The push comes after the next physics step and acts in the one after.
    run.Frames(1);
    EXPECT_LT(nearBody.velocity().y, 0.5f);
    run.Frames(1);
    EXPECT_GT(nearBody.velocity().y, 1.0f) << "thrown up";
    const Vector3 away = nearStart - blastAt;
    EXPECT_GT(
        engine::Dot(Vector3(nearBody.velocity().x, 0, nearBody.velocity().z), Vector3(away.x, 0, away.z)),
        0.0f)
        << "and out";
    while (!Down(run.world, "Barrel 2") && frames++ < 400)
        run.Frames(1);
    EXPECT_NEAR(run.world.timeAsDouble() - firstAt, 0.1, 1.5 * kFrame);
    run.Frames(static_cast<int>(1.5 / kFrame));
    EXPECT_GT(nearSound.LastRelativeVelocity, 0.0f) << "it knocked as it landed";
    EXPECT_FLOAT_EQ(outside.Health, 100.0f);
    EXPECT_LT(engine::Distance(outsideAt.position(), outsideStart), 0.01f);
    EXPECT_EQ(run.tally->explosions, 2);
}

// The knife stabs the dummy, goes deeper with the hand, and pulled out past its break distance
// lets go; then it meets the dummy again as a solid.
TEST(FiringRangeKnife, StabsFollowsTheHandInAndIsPulledOutThenCollidesAgain) {
    RangeRun run;
    ASSERT_TRUE(run.Take(Side::Right, "Knife", "Knife"));
    std::vector<Step> steps;
    StabDummy(steps);
    ASSERT_TRUE(run.Do(std::move(steps)));
    auto& knife = run.Get<Torvik::PunctureCollider>("Knife");
    ASSERT_TRUE(knife.HasPunctured);
    engine::GameObject& dummy = *run.world.Find("Stab Dummy");
    EXPECT_EQ(knife.PuncturedObject.get(), &dummy);
    auto* blade = knife.GetComponent<engine::Collider>();
    auto* body = dummy.GetComponent<engine::Collider>();
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*blade, *body)) << "the blade passes into it";
    ASSERT_NE(run.world.Find("JointHelper"), nullptr);
    // In with the hand: its point (a quarter metre up the blade) 10 cm inside.
    EXPECT_TRUE(body->bounds().Contains(knife.transform().TransformPoint(Vector3(0, 0.15f, 0))));

    steps.clear();
    PullOutOfDummy(steps);
    ASSERT_TRUE(run.Do(std::move(steps)));
    EXPECT_FALSE(knife.HasPunctured);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*blade, *body));
    run.Frames(2);
    EXPECT_EQ(run.world.Find("JointHelper"), nullptr);
    EXPECT_EQ(run.tally->stabs, 1);
    EXPECT_EQ(run.tally->stabReleases, 1);
}

// The program plays the range with its scripted shooter: every target of the plan goes down and no
// step runs out of time; the same seed gives the same summary.
TEST(FiringRangeProgram, TheShooterDestroysEveryTargetAndTheSummaryRepeats) {
    testsupport::SceneProgram program(kFiringRangeSceneName);
    const nlohmann::json first = program.Run();
    const nlohmann::json& range = first["firingRange"];
    EXPECT_TRUE(range["timedOut"].empty()) << range["timedOut"].dump();
    std::vector<std::string> all(std::begin(kFiringRangeTargets), std::end(kFiringRangeTargets));
    EXPECT_EQ(range["targetsDestroyed"].get<std::vector<std::string>>(), all);
    EXPECT_GE(range["shots"].get<int>(), 20);
    EXPECT_GE(range["dryClicks"].get<int>(), 3);
    EXPECT_GE(range["respawned"].get<int>(), 3);
    EXPECT_EQ(range["magazinesEjected"], 1);
    EXPECT_EQ(range["stockLeft"]["pistolClips"], 4);
    EXPECT_EQ(range["stockLeft"]["shotgunShells"], 28);
    EXPECT_EQ(range["arrowsLoosed"], 3);
    EXPECT_EQ(range["arrowsStuck"], (nlohmann::json{{"jointed", 1}, {"parented", 1}, {"static", 1}}));
    EXPECT_EQ(range["explosions"], 2);
    EXPECT_GE(range["bodiesPushed"].get<int>(), 3);
    EXPECT_EQ(range["stabs"], 1);
    EXPECT_EQ(range["stabReleases"], 1);
    EXPECT_GE(range["lines"].get<int>(), 1);
    EXPECT_GE(range["linePoints"].get<int>(), 10);
    EXPECT_EQ(range["swordTouches"], 1);
    EXPECT_EQ(first["log"]["error"], 0);
    EXPECT_EQ(first["log"]["warning"], 0);
    EXPECT_EQ(program.Run(), first);
}

}  // namespace
}  // namespace game
