/*
 * Checks a weapon's slide: pulling it by hand, locking, blowback, teleports, body mass and a
 * missing grabbable. SlideScene builds a gun held in the right hand, with the left hand waiting at
 * the slide. Tests move that hand or call the slide directly, step the world, then read the
 * slide's local z, the charge count, the ammunition and the names of the sounds started. The slide
 * travels between 0 at the front and -0.03 at the rear.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "player/PlayerTeleport.h"
#include "weapons/WeaponSlide.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// A gun in the right hand with a slide on top and the left hand on the slide's position; the gun
// has five rounds inside and must chamber them.
struct SlideScene {
    GrabScene scene;
    // The audio mixer owns the log, so this reference is good for as long as the scene's world. It
    // is installed before the gun is built, so it hears the gun's sounds from the start.
    SoundLog& sounds = ListenToSounds(scene.world);
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.05f);
    // Height 1.1 is the gun's 1.0 plus the slide's local 0.1.
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(0, 1.1f, 0), 0.02f);
    WeaponSlide* slide = nullptr;
    Grabbable* handle = nullptr;
    engine::AudioSource* rack = nullptr;
    // Declared after slide, handle and rack because building the gun fills them in; the other way
    // round their nullptr initialisers would undo that.
    RaycastWeapon& gun;
    int charges = 0;

    // The body is optional because following a teleport and changing mass both depend on it.
    explicit SlideScene(bool slideHasBody = false)
        : gun(MakeGun(scene.world, "Gun", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon& w) {
              w.ReloadMethod = ReloadType::InternalAmmo;
              w.InternalAmmo = 5.0f;
              w.MustChamberRounds = true;
              engine::GameObject& s = scene.world.CreateGameObject("Slide", &go.transform());
              s.transform().SetLocalPosition(Vector3(0, 0.1f, 0));
              s.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.03f));
              if (slideHasBody) s.AddComponent<engine::Rigidbody>().SetMass(0.5f);
              handle = &s.AddComponent<Grabbable>();
              handle->GrabPhysics = GrabPhysics::None;
              handle->GrabMechanic = GrabMechanic::Precise;
              rack = &s.AddComponent<engine::AudioSource>();
              // Keeps the clip out of the sound log until the slide itself plays it.
              rack->playOnAwake = false;
              rack->clip = Clip("Rack", 0.35f);
              slide = &s.AddComponent<WeaponSlide>();
              slide->LockedBackSound = Clip("Locked");
              slide->SlideReleaseSound = Clip("Released");
          })) {
        gun.onWeaponChargedEvent.AddListener([this] { ++charges; });
        scene.Step();
        scene.Hold(right, *gun.GetComponent<Grabbable>());
        scene.Step();
    }

    float LocalZ() const { return slide->transform().localPosition().z; }
    void GrabSlide() {
        scene.Hold(left, *handle);
        scene.Step();
    }
    // The gun sits at z = 0 without rotation, so the hand's world z is also the local z asked of
    // the slide, before the stops limit it.
    void MoveLeftHandTo(float z, float seconds = 0.1f) {
        left.transform().SetPosition(Vector3(0, 1.1f, z));
        scene.StepSeconds(seconds);
    }
};

// A charge is armed again only by reaching the front. Going from the rear to -0.01 and back
// therefore adds nothing, while passing through 0 makes the next pull count.
TEST(WeaponSlidePull, PullingBackTwiceWithoutReachingTheFrontChargesOnce) {
    SlideScene s;
    s.GrabSlide();
    s.MoveLeftHandTo(-0.05f);
    EXPECT_FLOAT_EQ(s.LocalZ(), -0.03f) << "held at the rear stop";
    EXPECT_EQ(s.charges, 1);
    EXPECT_TRUE(s.gun.BulletInChamber);
    EXPECT_EQ(s.sounds.Count("Rack"), 1);
    s.MoveLeftHandTo(-0.01f);
    EXPECT_NEAR(s.LocalZ(), -0.01f, 1e-3f);
    s.MoveLeftHandTo(-0.05f);
    EXPECT_EQ(s.charges, 1);
    // Beyond the front stop, so the slide must be held at 0 although the hand goes on to 0.02.
    s.MoveLeftHandTo(0.02f);
    EXPECT_FLOAT_EQ(s.LocalZ(), 0.0f);
    EXPECT_TRUE(s.slide->SlideForward());
    s.MoveLeftHandTo(-0.05f);
    EXPECT_EQ(s.charges, 2) << "a new pull after the front stop";
    // Five rounds less one for each charge: 5 to 4, then 4 to 3. The second charge replaces a
    // round that was never fired.
    EXPECT_EQ(s.gun.InternalAmmo, 3.0f) << "the live round went out as a casing";
}

// The hand stays at -0.05 after letting go, so the slide has to come forward by itself.
TEST(WeaponSlidePull, ALetGoSlideReturnsToTheFront) {
    SlideScene s;
    s.GrabSlide();
    s.MoveLeftHandTo(-0.05f);
    s.left.TryRelease();
    s.handle->DropItem(&s.left, false, false);
    s.scene.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(s.LocalZ(), 0.0f);
    EXPECT_TRUE(s.slide->SlideForward());
}

TEST(WeaponSlideLock, GrabbingALockedBackSlideReleasesItAndChambersWithoutEjecting) {
    SlideScene s;
    s.slide->LockBack();
    s.slide->LockBack();
    EXPECT_EQ(s.sounds.Count("Locked"), 1) << "locking again is silent";
    // The lock shows in the slide's position only once a frame has run.
    s.scene.Step();
    EXPECT_FLOAT_EQ(s.LocalZ(), -0.03f);
    s.GrabSlide();
    EXPECT_FALSE(s.slide->LockedBack);
    EXPECT_EQ(s.sounds.Count("Released"), 1);
    EXPECT_EQ(s.charges, 1);
    EXPECT_TRUE(s.gun.BulletInChamber);
    // One round of five moved into an empty chamber, so nothing was thrown out.
    EXPECT_EQ(s.gun.InternalAmmo, 4.0f);
}

TEST(WeaponSlideLock, SoundsPlayOnlyWhileTheSlideOrTheWeaponIsHeld) {
    SlideScene s;
    // The left hand never took the slide, so after this drop neither the slide nor the weapon is
    // held.
    s.gun.GetComponent<Grabbable>()->DropItem(&s.right, false, false);
    s.scene.Step();
    s.slide->LockBack();
    s.slide->UnlockBack();
    EXPECT_EQ(s.sounds.Count("Locked") + s.sounds.Count("Released"), 0);
    EXPECT_EQ(s.charges, 1) << "the release still chambers";
}

TEST(WeaponSlideBlowback, WaitsAtTheRearUntilItsDurationAndNeverCharges) {
    SlideScene s;
    s.slide->BlowbackSlide(5.0f);  // the argument is not the timing
    // Two frames, about 0.03 s, are enough to reach the rear.
    s.scene.Step(2);
    EXPECT_FLOAT_EQ(s.LocalZ(), -0.03f);
    s.scene.StepSeconds(0.06f);  // 0.083 s in
    EXPECT_FLOAT_EQ(s.LocalZ(), -0.03f) << "waits out fireSlideBackDuration";
    EXPECT_TRUE(s.slide->doingBlowBack);
    // Ten frames in all, about 0.14 s: the wait is over and the slide is home again.
    s.scene.StepSeconds(0.06f);
    EXPECT_FLOAT_EQ(s.LocalZ(), 0.0f);
    EXPECT_FALSE(s.slide->doingBlowBack);
    EXPECT_EQ(s.charges, 0);
}

TEST(WeaponSlideTeleport, AFrozenSlideKeepsItsPlaceUntilAFifthOfASecondAfterTheTeleport) {
    SlideScene s(true);
    // A place between the two stops, so neither a return to the front nor a lock at the rear could
    // pass for the frozen position.
    s.slide->transform().SetLocalPosition(Vector3(0, 0.1f, -0.01f));
    // The teleport events are static, so they can be raised without a player in the scene.
    PlayerTeleport::OnBeforeTeleport.Invoke();
    EXPECT_TRUE(s.slide->PositionFrozen());
    // Stands in for the jolt of a teleport; the next frame must put the slide back.
    s.slide->transform().SetLocalPosition(Vector3(0, 0.3f, 0.2f));
    s.scene.Step();
    ExpectNear(s.slide->transform().localPosition(), Vector3(0, 0.1f, -0.01f));
    PlayerTeleport::OnAfterTeleport.Invoke();
    s.scene.StepSeconds(0.15f);
    EXPECT_TRUE(s.slide->PositionFrozen());
    // About 0.25 s after the teleport, past the 0.2 s hold that the check at 0.15 s was still
    // inside.
    s.scene.StepSeconds(0.1f);
    EXPECT_FALSE(s.slide->PositionFrozen());
}

TEST(WeaponSlideTeleport, ASlideWithoutABodyDoesNotFollowTheTeleport) {
    SlideScene s(false);
    PlayerTeleport::OnBeforeTeleport.Invoke();
    EXPECT_FALSE(s.slide->PositionFrozen());
}

// The light mass applies only while nobody holds the weapon. Taking it up again must bring back
// the body's own 0.5, not a fixed value.
TEST(WeaponSlideMass, TheBodyIsNearlyWeightlessWhileTheWeaponLiesUnheld) {
    SlideScene s(true);
    engine::Rigidbody& body = *s.slide->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body.mass(), 0.5f);
    s.gun.GetComponent<Grabbable>()->DropItem(&s.right, false, false);
    s.scene.Step();
    EXPECT_FLOAT_EQ(body.mass(), 0.0001f);
    s.scene.Hold(s.right, *s.gun.GetComponent<Grabbable>());
    s.scene.Step();
    EXPECT_FLOAT_EQ(body.mass(), 0.5f);
}

// Builds its own gun because SlideScene always gives the slide a grabbable. Frames run before and
// after the blowback, so neither updating nor firing may repeat the message or move the slide.
TEST(WeaponSlideBadInput, ASlideWithoutAGrabbableSaysSoOnceAndStaysPut) {
    GrabScene scene;
    WeaponSlide* slide = nullptr;
    MakeGun(scene.world, "Rifle", Vector3(0, 1, 0), [&](engine::GameObject& go, RaycastWeapon&) {
        engine::GameObject& s = scene.world.CreateGameObject("Slide", &go.transform());
        slide = &s.AddComponent<WeaponSlide>();
    });
    scene.Step(3);
    slide->BlowbackSlide(0.1f);
    scene.Step(3);
    EXPECT_EQ(scene.world.log().Count("WeaponSlide on \"Slide\" has no Grabbable"), 1);
    EXPECT_FLOAT_EQ(slide->transform().localPosition().z, 0.0f);
}

}  // namespace
}  // namespace Torvik
