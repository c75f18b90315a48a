/*
 * Drives a revolver and its graphics spinner through a simulated hand and checks the cylinder,
 * hammer, safety, chambers and log. RevolverScene builds the gun and puts it in the hand; its
 * helpers write trigger and button values to the input bridge and then step the world. Shots and
 * dry clicks are counted through the gun's events. SpinScene is a smaller gun with only the
 * spinner, whose methods the tests call directly. Time passes in frames of 1/72 s, so a test has
 * to step past a swing, a spin or the hammer's rest before it reads the settled state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/xr/FeatureUsage.h"
#include "weapons/Bullet.h"
#include "weapons/MagazineSlide.h"
#include "weapons/Revolver.h"
#include "weapons/WeaponSpinner.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// A revolver in the right hand: six chamber wells under a swinging arm, each loaded in the scene
// with a round whose live part carries a Bullet; a hammer, a cylinder, a support-hand volume and a
// spinner on its graphics. Its cylinder closes when the wrist turns below -5 about z.
struct RevolverScene {
    // Stays first: the members below are initialised in declaration order and are built from
    // scene.world.
    GrabScene scene;
    Controllers controllers{scene.world};
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.05f);
    Revolver* revolver = nullptr;
    WeaponSpinner* spinner = nullptr;
    engine::Transform* arm = nullptr;
    engine::Transform* cylinder = nullptr;
    engine::Transform* hammer = nullptr;
    engine::Transform* graphics = nullptr;
    engine::BoxCollider* support = nullptr;
    std::vector<MagazineSlide*> chambers;
    // Must stay below the pointers and the vector. The lambda that builds the gun writes to them,
    // so with gun declared above them their own initialisers would run afterwards and wipe what it
    // stored.
    RaycastWeapon& gun;
    int shots = 0, clicks = 0;

    // Without withArm only the revolver's CylinderArm is null; the arm object still exists, so the
    // cylinder and its wells hang where they always do.
    explicit RevolverScene(const std::function<void(Revolver&)>& configure = {}, bool withArm = true)
        : gun(MakeGun(
              scene.world, "Revolver", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
                  w.ReloadMethod = ReloadType::ManualClip;
                  graphics = &scene.world.CreateGameObject("Graphics", &go.transform()).transform();
                  arm = &scene.world.CreateGameObject("Arm", graphics).transform();
                  cylinder = &scene.world.CreateGameObject("Cylinder", arm).transform();
                  hammer = &scene.world.CreateGameObject("Hammer", graphics).transform();
                  engine::GameObject& grip = scene.world.CreateGameObject("SupportGrip", &go.transform());
                  support = &grip.AddComponent<engine::BoxCollider>();
                  support->SetIsTrigger(true);
                  for (int i = 0; i < 6; ++i) {
                      engine::GameObject& well = scene.world.CreateGameObject("Chamber", cylinder);
                      // Wells stand 1 cm apart along x, from 0 to 0.05, so the 5 mm boxes of
                      // neighbouring rounds do not overlap.
                      well.transform().SetLocalPosition(Vector3(0.01f * static_cast<float>(i), 0, 0));
                      engine::GameObject& round = scene.world.CreateGameObject("Bullet", &well.transform());
                      round.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.005f));
                      round.AddComponent<engine::Rigidbody>().SetUseGravity(false);
                      engine::GameObject& live = scene.world.CreateGameObject("Live", &round.transform());
                      live.AddComponent<Bullet>();
                      auto& chamber = well.AddComponent<MagazineSlide>();
                      chamber.AcceptableMagazineName = "Bullet";
                      // The closed state: the tests expect this to turn true while the cylinder is
                      // open and false again once it shuts.
                      chamber.CanGrabMagazine = false;
                      // Set directly, so the chamber starts out loaded without a round having to
                      // be inserted.
                      chamber.HeldMagazine = &round.AddComponent<Grabbable>();
                      chambers.push_back(&chamber);
                  }
                  revolver = &go.AddComponent<Revolver>();
                  revolver->CylinderArm = withArm ? arm : nullptr;
                  revolver->CylinderTransform = cylinder;
                  revolver->HammerTransform = hammer;
                  revolver->SecondHandTrigger = support;
                  revolver->FlickCloseMagnitude = -5.0f;
                  spinner = &go.AddComponent<WeaponSpinner>();
                  spinner->GraphicsTransform = graphics;
                  // With the spinner's own button handling off, a spin after button one has to
                  // come from the revolver, which chooses between spinning and emptying.
                  spinner->SpinOnButton1 = false;
                  // Runs after the defaults above, so a test can override any of them.
                  if (configure) configure(*revolver);
              })) {
        gun.onShootEvent.AddListener([this] { ++shots; });
        gun.onPlayedEmptyShotEvent.AddListener([this] { ++clicks; });
        scene.Step();
        scene.Hold(right, *gun.GetComponent<Grabbable>());
        scene.Step();
    }

    // The value stays on the bridge until the next call; later steps still see the trigger where
    // it was left.
    void Trigger(float value, int frames = 1) {
        scene.bridge.RightTrigger = value;
        scene.Step(frames);
    }
    // One frame fully pulled, then 20 released. Those 20 frames last about 0.28 s, longer than the
    // hammer's 0.2 s rest, so the next pull starts from a settled gun.
    void Pull() {
        Trigger(1.0f);
        Trigger(0.0f, 20);
    }
    // Takes references to the bridge's own flags. Both are up for one frame and cleared for the
    // next, so a press costs two frames and is seen as pressed in just one of them.
    void Press(bool& down, bool& held) {
        held = down = true;
        scene.Step();
        held = down = false;
        scene.Step();
    }
    void Button1() { Press(scene.bridge.AButtonDown, scene.bridge.AButton); }
    void Button2() { Press(scene.bridge.BButtonDown, scene.bridge.BButton); }
    // Counts whatever sits in a chamber, without asking whether the round is still live.
    int LoadedChambers() const {
        int n = 0;
        for (auto* c : chambers)
            n += c->HeldMagazine ? 1 : 0;
        return n;
    }
};

// Pull n leaves CurrentChamber at n up to six, and the seventh wraps to 1. By then all six rounds
// are spent, so that pull gives a click, yet it still moves the cylinder on.
TEST(RevolverChambers, EachShotOrDryClickAdvancesTheCylinderAndTheSeventhComesBackToOne) {
    RevolverScene s;
    s.Trigger(0.0f);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        s.Pull();
        seen.push_back(s.revolver->CurrentChamber());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
    EXPECT_EQ(s.shots, 6);
    EXPECT_EQ(s.clicks, 1) << "the seventh pull finds no live round";
}

TEST(RevolverChambers, HammerAndCylinderFollowThePullUntilAShotThenTheRelease) {
    RevolverScene s;
    s.Trigger(0.0f, 20);  // past the 0.2 s the hammer rests after a shot (the first counts from 0)
    s.Trigger(0.5f);
    // Half a pull cocks the hammer by 0.5 x 45 = 22.5 degrees backwards; Euler angles are read
    // from 0 to 360, hence the subtraction.
    EXPECT_NEAR(s.hammer->localEulerAngles().x, 360.0f - 22.5f, 1e-3f);
    EXPECT_NEAR(s.cylinder->localEulerAngles().z, 30.0f, 1e-3f) << "half way towards the next chamber";
    s.Trigger(1.0f);
    EXPECT_EQ(s.shots, 1);
    EXPECT_NEAR(s.hammer->localEulerAngles().x, 0.0f, 1e-3f);
    // The shot sends the cylinder back to its starting angle for now; it takes up the new chamber
    // only after the release.
    EXPECT_NEAR(s.cylinder->localEulerAngles().z, 0.0f, 1e-3f);
    s.Trigger(0.0f, 20);
    // One chamber further on: 360 / 6 = 60 degrees.
    EXPECT_NEAR(s.cylinder->localEulerAngles().z, 60.0f, 1e-3f);
}

TEST(RevolverCylinder, ButtonTwoSwingsItOutWithTheSafetyOnAndBackWithItOff) {
    RevolverScene s;
    s.Button2();
    // Only the two frames of the press have passed, so the swing is still under way, and the
    // safety is expected on already rather than at its end.
    EXPECT_TRUE(s.revolver->CylinderMoving());
    EXPECT_TRUE(s.gun.SafetyOn);
    s.scene.StepSeconds(0.3f);
    EXPECT_TRUE(s.revolver->CylinderOpen());
    EXPECT_FALSE(s.revolver->CylinderMoving());
    // The open arm stands at -90 degrees, which reads as 270.
    EXPECT_NEAR(s.arm->localEulerAngles().z, 270.0f, 1e-3f);
    EXPECT_FALSE(s.support->enabled());
    for (auto* c : s.chambers)
        EXPECT_TRUE(c->CanGrabMagazine);

    s.Trigger(0.0f);
    s.Trigger(0.5f);
    EXPECT_NEAR(s.hammer->localEulerAngles().x, 0.0f, 1e-3f) << "the hammer rests while open";
    s.Trigger(1.0f);
    // The sum rules out a dry click as well as a shot: a full pull does nothing while the cylinder
    // is out.
    EXPECT_EQ(s.shots + s.clicks, 0);

    s.Button2();
    s.scene.StepSeconds(0.2f);
    EXPECT_FALSE(s.revolver->CylinderOpen());
    EXPECT_FALSE(s.gun.SafetyOn);
    EXPECT_NEAR(s.arm->localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_TRUE(s.support->enabled());
    for (auto* c : s.chambers)
        EXPECT_FALSE(c->CanGrabMagazine);
}

TEST(RevolverCylinder, AFlickAtOrBelowTheThresholdClosesIt) {
    RevolverScene s;
    s.Button2();
    s.scene.StepSeconds(0.3f);
    // A second wait after the swing has finished, so staying open is tested on a cylinder at rest.
    s.scene.StepSeconds(0.2f);
    EXPECT_TRUE(s.revolver->CylinderOpen()) << "a still hand (0) is above -5";
    // Exactly the FlickCloseMagnitude set by the scene, so the comparison has to include the
    // threshold itself.
    s.controllers.right->SetFeatureValue(engine::CommonUsages::deviceAngularVelocity, glm::vec3(0, 0, -5));
    s.scene.StepSeconds(0.2f);
    EXPECT_FALSE(s.revolver->CylinderOpen());
}

TEST(RevolverButtons, ButtonOneSpinsAClosedGunAndEmptiesAnOpenOne) {
    RevolverScene s;
    s.Button1();
    EXPECT_TRUE(s.spinner->IsSpinning());
    EXPECT_EQ(s.LoadedChambers(), 6);
    // Longer than the half second a full turn takes.
    s.scene.StepSeconds(0.6f);
    EXPECT_FALSE(s.spinner->IsSpinning());
    s.Button2();
    s.scene.StepSeconds(0.3f);
    s.Button1();
    EXPECT_FALSE(s.spinner->IsSpinning());
    // No shot was fired here, so the rounds thrown out are live ones: emptying by button does not
    // spare them.
    EXPECT_EQ(s.LoadedChambers(), 0);
}

// Two pulls spend the first two chambers, indices 0 and 1. Opening must clear just those and leave
// the four live rounds seated.
TEST(RevolverButtons, OpeningWithAutoEjectThrowsOutOnlyTheSpentShells) {
    RevolverScene s([](Revolver& r) { r.AutoEjectEmptyShells = true; });
    s.Trigger(0.0f);
    s.Pull();
    s.Pull();
    s.Button2();
    s.scene.StepSeconds(0.3f);
    // Stops the test here if the cylinder did not open, since the chamber list would then say
    // nothing about ejection.
    ASSERT_TRUE(s.revolver->CylinderOpen());
    std::vector<bool> loaded;
    for (auto* c : s.chambers)
        loaded.push_back(static_cast<bool>(c->HeldMagazine));
    EXPECT_EQ(loaded, (std::vector<bool>{false, false, true, true, true, true}));
}

// Two presses must leave a single log entry, and the safety must stay off because no swing begins.
TEST(RevolverBadInput, WithoutAnArmItSaysSoOnceAndTheCylinderStays) {
    RevolverScene s({}, false);
    s.Button2();
    s.Button2();
    s.scene.StepSeconds(0.3f);
    EXPECT_EQ(s.scene.world.log().Count("Revolver on \"Revolver\" has no CylinderArm"), 1);
    EXPECT_FALSE(s.revolver->CylinderMoving());
    EXPECT_FALSE(s.gun.SafetyOn);
}

// ---------------------------------------------------------------- the spinner

struct SpinScene {
    GrabScene scene;
    Controllers controllers{scene.world};
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.05f);
    WeaponSpinner* spinner = nullptr;
    engine::Transform* graphics = nullptr;

    // The gun can be a local here, as the tests reach everything through spinner and graphics.
    SpinScene() {
        RaycastWeapon& gun =
            MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon&) {
                graphics = &scene.world.CreateGameObject("Graphics", &go.transform()).transform();
                spinner = &go.AddComponent<WeaponSpinner>();
                spinner->GraphicsTransform = graphics;
            });
        scene.Step();
        scene.Hold(right, *gun.GetComponent<Grabbable>());
        scene.Step();
    }
};

// Each direction gets a fresh scene, so the second turn cannot inherit rotation or a running spin
// from the first.
TEST(WeaponSpinnerTest, OneTurnInHalfASecondTheWayTheWristTurnsAndBackToRest) {
    for (float wrist : {2.0f, -2.0f}) {
        SpinScene s;
        s.controllers.right->SetFeatureValue(engine::CommonUsages::deviceAngularVelocity,
                                             glm::vec3(wrist, 0, 0));
        s.spinner->OnButton1Down();
        s.scene.Step(5);  // six steps of 10 degrees
        // A signed angle keeps the direction, where an Euler reading would turn -60 into 300.
        float pitch = engine::SignedAngle(Vector3(0, 0, 1), s.graphics->localRotation() * Vector3(0, 0, 1),
                                          Vector3(1, 0, 0));
        EXPECT_NEAR(pitch * (wrist > 0 ? 1.0f : -1.0f), 60.0f, 0.5f) << "turns with the wrist";
        // Had this call restarted the turn, only 1 + 28 + 3 = 32 of the 36 steps would be done at
        // the last check, and the gun would still be spinning.
        s.spinner->OnButton1Down();  // ignored while spinning
        s.scene.StepSeconds(0.39f);  // 0.47 s in: 34 steps
        EXPECT_TRUE(s.spinner->IsSpinning());
        s.scene.Step(3);
        EXPECT_FALSE(s.spinner->IsSpinning());
        ExpectNear(s.graphics->localEulerAngles(), Vector3(0.0f));
    }
}

// A missing transform must stop the spin from starting, and the second call must not log again.
TEST(WeaponSpinnerTest, DoSpinWithoutGraphicsSaysSoOnce) {
    SpinScene s;
    s.spinner->GraphicsTransform = nullptr;
    s.spinner->DoSpin();
    s.spinner->DoSpin();
    EXPECT_FALSE(s.spinner->IsSpinning());
    EXPECT_EQ(s.scene.world.log().Count("WeaponSpinner on \"Gun\" has no GraphicsTransform"), 1);
}

}  // namespace
}  // namespace Torvik
