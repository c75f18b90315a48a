/*
 * Runs a magazine well, its ejector, a magazine's round count and a bullet insert in a simulated
 * world that advances by explicit steps. A test builds objects inside a Build callback, places
 * them through their transforms, steps the scene so that triggers and timers can act, then reads
 * the result from the well, the gun, the magazine or a log. WellScene is the common setup for most
 * well tests: a held gun with the well below it, to which Offer brings a magazine from
 * MakeMagazine. The pull-out and insert tests run one body over a table whose last fields hold the
 * expected outcome.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Time.h"
#include "engine/physics/SphereCollider.h"
#include "grab/GrabberArea.h"
#include "support/CaseNames.h"
#include "weapons/Bullet.h"
#include "weapons/BulletInsert.h"
#include "weapons/Magazine.h"
#include "weapons/MagazineEjector.h"
#include "weapons/MagazineSlide.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

constexpr const char* kAmmoFull = "Weapon ammo is full";

// A magazine: a small box named for the well, with a gravity-free body, a grabbable that follows
// the hand kinematically and ten rounds.
Grabbable& MakeMagazine(engine::World& world, const std::string& name, const Vector3& position) {
    // Carries the grabbable out of the callback. The dereference at the end relies on Build having
    // run the callback before it returns.
    Grabbable* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.03f, 0.08f, 0.03f));
        // Without gravity a magazine stays where a test parks it, however many steps pass before
        // it is offered to the well.
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        made = &go.AddComponent<Grabbable>();
        made->GrabPhysics = GrabPhysics::Kinematic;
        // The round count is left at the component's default, which the tests below read back as
        // 10 through the gun.
        go.AddComponent<Magazine>();
    });
    return *made;
}

// A gun in the right hand with a magazine well under it (at y 0.9), the well's grabber area, and
// the left hand free at the side.
struct WellScene {
    // Declared first because the sound log, both hands and the gun are all initialised from this
    // scene, and members are initialised in declaration order.
    GrabScene scene;
    SoundLog& sounds = ListenToSounds(scene.world);
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.05f);
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(0.5f, 0.9f, 0), 0.02f);
    // Must stay above `gun`. The gun's initialiser runs the callback that assigns this pointer;
    // declared after it, the nullptr here would be applied last and wipe the assignment.
    MagazineSlide* well = nullptr;
    RaycastWeapon& gun;

    // `configure` runs at the end of the build callback, so it can override what was set on the
    // well before the first frame. An empty std::function tests false and is skipped.
    explicit WellScene(const std::function<void(MagazineSlide&)>& configure = {})
        : gun(MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
              w.ReloadMethod = ReloadType::Magazine;
              engine::GameObject& slot = scene.world.CreateGameObject("Well", &go.transform());
              slot.transform().SetLocalPosition(Vector3(0, -0.1f, 0));
              slot.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.06f));
              // As a trigger the well reports a touching magazine without pushing it away, so the
              // magazine can be drawn into the same space.
              slot.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
              engine::GameObject& area = scene.world.CreateGameObject("Area", &slot.transform());
              auto& volume = area.AddComponent<engine::SphereCollider>();
              volume.SetRadius(0.08f);
              volume.SetIsTrigger(true);
              area.AddComponent<GrabberArea>();
              well = &slot.AddComponent<MagazineSlide>();
              well->ClipAttachSound = Clip("Attach");
              well->ClipDetachSound = Clip("Detach");
              if (configure) configure(*well);
          })) {
        // The new objects get a first frame before the grab, and the grab gets a step of its own,
        // so a test starts with the gun already held.
        scene.Step();
        scene.Hold(right, *gun.GetComponent<Grabbable>());
        scene.Step();
    }

    // Puts a free magazine just under the well, where it touches the well's volume.
    void Offer(Grabbable& mag) {
        // The well's box is 0.06 high around y 0.9, so it reaches down to 0.87. A magazine 0.08
        // high centred on 0.85 reaches up to 0.89, which gives an overlap of 0.02. The step
        // afterwards lets the contact be noticed, so a test can check the capture straight after
        // this call.
        mag.transform().SetPosition(Vector3(0, 0.85f, 0));
        scene.Step();
    }
};

TEST(MagazineWellCapture, AcceptsOnlyMagazinesWhoseNameItKnowsThenDrawsThemInAndLocks) {
    WellScene s;
    // Differs from the accepted magazine below in nothing but its name and parking place, so a
    // refusal must come from the name.
    Grabbable& stranger = MakeMagazine(s.scene.world, "Battery", Vector3(2, 1, 0));
    s.Offer(stranger);
    s.scene.Step(3);
    EXPECT_EQ(s.well->HeldMagazine.get(), nullptr);
    // Cleared out of the well's volume, so that it cannot touch or block the magazine offered
    // next.
    stranger.transform().SetPosition(Vector3(2, 1, 0));

    Grabbable& mag = MakeMagazine(s.scene.world, "PistolClip", Vector3(1, 1, 0));
    s.scene.Step();
    s.Offer(mag);
    EXPECT_EQ(s.well->HeldMagazine.get(), &mag);
    EXPECT_FALSE(mag.enabled()) << "hands ignore a captured magazine";
    s.scene.StepSeconds(0.05f);
    EXPECT_TRUE(s.well->MagazineLocked());
    ExpectNear(mag.transform().position(), Vector3(0, 0.9f, 0));
    EXPECT_EQ(s.gun.AttachedMagazine(), mag.GetComponent<Magazine>());
    EXPECT_EQ(s.gun.GetBulletCount(), 10);
    EXPECT_EQ(s.sounds.Count("Attach"), 1);
    s.scene.Step();
    EXPECT_EQ(mag.GetComponent<engine::Rigidbody>(), nullptr) << "it rides on the gun's body";
    // Raising the gun hand shows that the magazine travels with the gun although its own body is
    // gone. Its position is compared with the well's and not with fixed numbers, so the check does
    // not depend on how far the gun has followed the hand.
    s.right.transform().SetPosition(Vector3(0, 1.5f, 0));
    s.scene.StepSeconds(0.2f);
    ExpectNear(mag.transform().position(), s.well->transform().position());
}

// WellScene cannot serve here: its constructor already steps the scene, while this magazine has to
// be in place before the first frame.
TEST(MagazineWellCapture, AMagazineSetInTheSceneIsLoadedSilentlyFromTheFirstFrame) {
    GrabScene scene;
    SoundLog& sounds = ListenToSounds(scene.world);
    MagazineSlide* well = nullptr;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
            w.ReloadMethod = ReloadType::Magazine;
            engine::GameObject& slot = scene.world.CreateGameObject("Well", &go.transform());
            slot.transform().SetLocalPosition(Vector3(0, -0.1f, 0));
            engine::GameObject& mag = scene.world.CreateGameObject("Clip", &slot.transform());
            mag.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.03f, 0.08f, 0.03f));
            mag.AddComponent<engine::Rigidbody>();
            // Differs from the default of 10, so the count read from the gun proves that it comes
            // from this magazine.
            mag.AddComponent<Magazine>().CurrentBulletCount = 4;
            well = &slot.AddComponent<MagazineSlide>();
            well->HeldMagazine = &mag.AddComponent<Grabbable>();
            // The clip is set so that the zero expected below means the well chose silence, not
            // that it had nothing to play.
            well->ClipAttachSound = Clip("Attach");
        });
    scene.Step();
    EXPECT_TRUE(well->MagazineLocked());
    EXPECT_EQ(gun.GetBulletCount(), 4);
    EXPECT_EQ(sounds.Count("Attach"), 0);
}

TEST(MagazineWellCapture, AMagazineJustTakenFromAPouchWaitsOutASecondAtTheTopOfTheWell) {
    WellScene s;
    Grabbable& mag = MakeMagazine(s.scene.world, "Clip", Vector3(0.5f, 0.9f, 0));
    s.scene.Step();
    s.scene.Hold(s.left, mag);
    // Read straight after the grab, as the wait is measured from this moment and not from the
    // arrival at the well.
    float grabbedAt = mag.LastGrabTime;
    s.scene.StepSeconds(0.2f);
    s.left.transform().SetPosition(Vector3(0, 0.85f, 0));
    s.scene.StepSeconds(0.2f);
    EXPECT_EQ(s.well->HeldMagazine.get(), &mag);
    EXPECT_FALSE(s.left.HoldingItem()) << "the well takes it out of the hand";
    EXPECT_FALSE(s.well->MagazineLocked());
    EXPECT_NEAR(mag.transform().localPosition().y, 0.0f, 1e-4f) << "drawn up to the top";
    // Runs the clock to 0.95 s after the grab, whatever the steps above used up. With about 0.4 s
    // gone this adds about 0.55 s. The 0.1 s that follows leads to 1.05 s, so the two checks
    // bracket the one-second wait.
    s.scene.StepSeconds(grabbedAt + 0.95f - engine::Time::time());
    EXPECT_FALSE(s.well->MagazineLocked());
    s.scene.StepSeconds(0.1f);
    EXPECT_TRUE(s.well->MagazineLocked());
}

TEST(MagazineWellEject, EjectionPushesTheMagazineOutFromBelowAndTellsTheWeapon) {
    WellScene s;
    Grabbable& mag = MakeMagazine(s.scene.world, "Clip", Vector3(1, 1, 0));
    s.scene.Step();
    s.Offer(mag);
    s.scene.StepSeconds(0.05f);
    ASSERT_TRUE(s.well->MagazineLocked());
    int detached = 0;
    s.gun.onDetachedAmmoEvent.AddListener([&] { ++detached; });
    // Becomes the downward speed checked at the end: a force of 2 leaves the magazine at -2 on y.
    s.well->EjectForce = 2.0f;
    // Called on the gun and not on the well, so the test also covers the path from the weapon to
    // its well.
    s.gun.EjectMagazine();
    EXPECT_EQ(s.well->HeldMagazine.get(), nullptr);
    EXPECT_EQ(s.gun.AttachedMagazine(), nullptr);
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(mag.transform().parent(), nullptr);
    // The magazine is set 0.1 below the well's centre. Its box then ends at y 0.84, clear of the
    // well's lower edge at 0.87, so it does not touch the volume it has just left.
    ExpectNear(mag.transform().position(), Vector3(0, 0.8f, 0));
    EXPECT_TRUE(mag.enabled());
    EXPECT_TRUE(mag.GetComponent<engine::BoxCollider>()->enabled());
    s.scene.Step();
    engine::Rigidbody* body = mag.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    ExpectNear(body->velocity(), Vector3(0, -2.0f, 0), 1e-2f);
    EXPECT_EQ(s.sounds.Count("Detach"), 1);
}

TEST(MagazineWellEject, AMagazinePushedBackWithinTheReattachIntervalIsNotCaught) {
    WellScene s;
    Grabbable& mag = MakeMagazine(s.scene.world, "Clip", Vector3(1, 1, 0));
    s.scene.Step();
    s.Offer(mag);
    s.scene.StepSeconds(0.05f);
    s.well->EjectMagazine(0.0f);
    s.scene.Step();
    // Taken away for a step so that the next offer is a new contact and not the old one
    // continuing.
    mag.transform().SetPosition(Vector3(1, 1, 0));
    s.scene.Step();
    s.Offer(mag);
    EXPECT_EQ(s.well->HeldMagazine.get(), nullptr) << "0.03 s after the ejection";
    mag.transform().SetPosition(Vector3(1, 1, 0));
    // Longer than the reattach interval, so the same offer that was refused above must now
    // succeed. That shows the refusal was a matter of time and not a lasting ban on this magazine.
    s.scene.StepSeconds(0.2f);
    s.Offer(mag);
    EXPECT_EQ(s.well->HeldMagazine.get(), &mag);
}

TEST(MagazineWellEject, AnotherMagazineTouchingTheEjectorDropsTheFirstWithoutAPush) {
    WellScene s;
    MagazineEjector* ejector = nullptr;
    s.scene.world.Build([&] {
        engine::GameObject& pad = s.scene.world.CreateGameObject("Ejector", &s.well->transform());
        // Placed 0.3 to the side, well outside the well's 0.06 box, so the second magazine touches
        // the ejector without also being offered to the well.
        pad.transform().SetLocalPosition(Vector3(0.3f, 0, 0));
        pad.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f));
        pad.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        ejector = &pad.AddComponent<MagazineEjector>();
        ejector->magazineSlide = s.well;
    });
    Grabbable& first = MakeMagazine(s.scene.world, "Clip", Vector3(1, 1, 0));
    Grabbable& second = MakeMagazine(s.scene.world, "Clip2", Vector3(1, 2, 0));
    s.scene.Step();
    s.Offer(first);
    s.scene.StepSeconds(0.05f);
    ASSERT_TRUE(s.well->MagazineLocked());
    second.transform().SetPosition(ejector->transform().position());
    s.scene.Step();
    EXPECT_EQ(s.well->HeldMagazine.get(), nullptr);
    s.scene.Step();
    ASSERT_NE(first.GetComponent<engine::Rigidbody>(), nullptr);
    // Zero velocity tells this drop from an ejection with force, which would leave the magazine
    // moving downwards.
    ExpectNear(first.GetComponent<engine::Rigidbody>()->velocity(), Vector3(0.0f));
}

// ---------------------------------------------------------------- taking it out by hand

struct PullOutCase {
    std::string name;
    bool gunHeld;
    bool freshPress;  // the grip goes down while the hand is at the well
    bool comesOut;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
    // failure instead of its raw bytes.
    friend void PrintTo(const PullOutCase& c, std::ostream* os) { *os << c.name; }
};

class MagazineWellPullOut : public ::testing::TestWithParam<PullOutCase> {};

TEST_P(MagazineWellPullOut, NeedsAFreshGripAtTheWellWhileTheGunIsHeld) {
    const PullOutCase& c = GetParam();
    WellScene s([](MagazineSlide&) {});
    // Links the well to the gun's grabbable, the same one that the "gun on the table" case lets go
    // of before the hand reaches in.
    s.well->AttachedWeapon = s.gun.GetComponent<Grabbable>();
    Grabbable& mag = MakeMagazine(s.scene.world, "Clip", Vector3(1, 1, 0));
    s.scene.Step();
    s.Offer(mag);
    s.scene.StepSeconds(0.05f);
    ASSERT_TRUE(s.well->MagazineLocked());
    if (!c.gunHeld) s.gun.GetComponent<Grabbable>()->DropItem(&s.right, false, false);
    if (!c.freshPress) {
        s.scene.Squeeze(ControllerHand::Left);  // closed away from the well
        s.scene.Step();
    }
    s.left.transform().SetPosition(Vector3(0, 0.9f, 0));
    s.scene.Step();
    // In the "grip already closed" case the hand has been squeezed since before it moved, so this
    // squeeze brings no new press and the magazine must stay in.
    s.scene.Squeeze(ControllerHand::Left);
    s.scene.Step();
    EXPECT_EQ(s.left.HeldGrabbable.get() == &mag, c.comesOut);
    EXPECT_EQ(s.well->HeldMagazine.get() == nullptr, c.comesOut);
}

INSTANTIATE_TEST_SUITE_P(Grips, MagazineWellPullOut,
                         ::testing::Values(PullOutCase{"fresh grip gun held", true, true, true},
                                           PullOutCase{"grip already closed", true, false, false},
                                           PullOutCase{"gun on the table", false, true, false}),
                         testsupport::CaseName());

// ---------------------------------------------------------------- rounds in a magazine

TEST(MagazineRounds, GraphicsFollowTheCountWhichStaysWithinZeroAndTheCapacity) {
    GrabScene scene;
    Magazine* mag = nullptr;
    std::vector<engine::GameObject*> rounds;
    // Counts and graphics parent are set inside the callback, so they are in place when the
    // magazine wakes. The first check below runs without a step in between.
    scene.world.Build([&] {
        engine::GameObject& go = scene.world.CreateGameObject("Clip");
        engine::GameObject& graphics = scene.world.CreateGameObject("Rounds", &go.transform());
        for (int i = 0; i < 3; ++i)
            rounds.push_back(&scene.world.CreateGameObject("Round", &graphics.transform()));
        mag = &go.AddComponent<Magazine>();
        mag->MaxBulletCount = 3;
        mag->CurrentBulletCount = 1;
        mag->BulletGraphicsParent = &graphics.transform();
    });
    auto shown = [&] {
        std::vector<bool> out;
        for (auto* r : rounds)
            out.push_back(r->activeSelf());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "set when it wakes";
    // Three additions to a count of 1 with room for 3 go 2, 3, 3: the last is dropped. The four
    // removals further down go 2, 1, 0, 0 in the same way.
    mag->AddBullet();
    mag->AddBullet();
    mag->AddBullet();
    EXPECT_EQ(mag->CurrentBulletCount, 3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    for (int i = 0; i < 4; ++i)
        mag->RemoveBullet();
    EXPECT_EQ(mag->CurrentBulletCount, 0);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

// ---------------------------------------------------------------- loose bullets

struct InsertCase {
    std::string name;
    ReloadType reload;
    float internalAmmo;
    bool withWeapon;
    bool withMagazine;
    int magazineRounds;
    std::string bulletName;
    bool taken;
    float internalAfter;
    int magazineAfter;
    int looseRoundsAfter;
    bool full;  // says "Weapon ammo is full"
    friend void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }
};

class BulletInsertTakes : public ::testing::TestWithParam<InsertCase> {};

TEST_P(BulletInsertTakes, ABulletGoesIntoTheWeaponOrTheMagazineOnce) {
    const InsertCase& c = GetParam();
    GrabScene scene;
    Magazine* mag = nullptr;
    BulletInsert* insert = nullptr;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Shotgun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
            w.ReloadMethod = c.reload;
            w.InternalAmmo = c.internalAmmo;
            // Makes 4 the full mark, so rows starting at 2 have room and rows starting at 4 have
            // none.
            w.MaxInternalAmmo = 4.0f;
            engine::GameObject& port = scene.world.CreateGameObject("Port", &go.transform());
            port.transform().SetLocalPosition(Vector3(0.2f, 0, 0));
            auto& volume = port.AddComponent<engine::BoxCollider>();
            volume.SetSize(Vector3(0.05f));
            volume.SetIsTrigger(true);
            insert = &port.AddComponent<BulletInsert>();
            if (c.withWeapon) insert->Weapon = &w;
            // Made in every case, even when the insert is not given it, so the count can be
            // checked for staying untouched.
            mag = &scene.world.CreateGameObject("Clip").AddComponent<Magazine>();
            mag->CurrentBulletCount = c.magazineRounds;
            if (c.withMagazine) insert->magazine = mag;
        });
    // The magazine builder is reused for its collider, body and grabbable; the name passed in
    // decides whether the insert treats the object as a bullet.
    Grabbable& bullet = MakeMagazine(scene.world, c.bulletName, Vector3(2, 1, 0));
    // Turns empty once the object is destroyed, so it can be tested after a bullet is taken, when
    // the plain reference must no longer be used.
    engine::Ref<engine::GameObject> bulletObject(bullet.gameObject());
    scene.Step();
    bullet.transform().SetPosition(insert->transform().position());
    // The second step would expose a bullet counted twice: from 2 rounds the store must read 3,
    // not 4.
    scene.Step(2);
    EXPECT_EQ(!bulletObject, c.taken);
    EXPECT_EQ(gun.InternalAmmo, c.internalAfter);
    EXPECT_EQ(mag->CurrentBulletCount, c.magazineAfter);
    EXPECT_EQ(static_cast<int>(gun.GetComponentsInChildren<Bullet>().size()), c.looseRoundsAfter);
    EXPECT_EQ(scene.world.log().Contains(kAmmoFull), c.full);
}

// The two rows with both targets fix the order. With 2 of 4 rounds in the weapon it goes to 3 and
// the magazine keeps its 5. With 4 of 4 the weapon logs that it is full, yet the bullet still goes
// into the magazine, 5 to 6, so `taken` and `full` can both be true.
INSTANTIATE_TEST_SUITE_P(
    Bullets, BulletInsertTakes,
    ::testing::Values(InsertCase{"internal store", ReloadType::InternalAmmo, 2, true, false, 10, "Bullet",
                                 true, 3, 10, 0, false},
                      InsertCase{"full internal store", ReloadType::InternalAmmo, 4, true, false, 10,
                                 "Bullet", false, 4, 10, 0, true},
                      InsertCase{"loose rounds", ReloadType::ManualClip, 0, true, false, 10, "Bullet", true,
                                 0, 10, 1, false},
                      InsertCase{"magazine", ReloadType::Magazine, 0, false, true, 9, "Bullet", true, 0, 10,
                                 0, false},
                      InsertCase{"full magazine", ReloadType::Magazine, 0, false, true, 10, "Bullet", false,
                                 0, 10, 0, true},
                      InsertCase{"the weapon takes it before the magazine", ReloadType::InternalAmmo, 2, true,
                                 true, 5, "Bullet", true, 3, 5, 0, false},
                      InsertCase{"a full weapon leaves it to the magazine", ReloadType::InternalAmmo, 4, true,
                                 true, 5, "Bullet", true, 4, 6, 0, true},
                      InsertCase{"not a bullet", ReloadType::InternalAmmo, 2, true, true, 5, "Shell", false,
                                 2, 5, 0, false}),
    testsupport::CaseName());

}  // namespace
}  // namespace Torvik
