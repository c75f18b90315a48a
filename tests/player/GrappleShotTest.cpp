/*
 * Checks the grapple gun through its whole cycle: each frame it looks for a target and marks the
 * point, a trigger pull hooks it, and then either the player is reeled to the hook or a loose body
 * is pulled to the gun. Near the hook the player hangs by the climbing component, with the helper
 * under the marker as the rung. The marker moves between the scene's root and the hooked object,
 * so tests watch its parent as well as its position. Aiming needs a frame before the trigger is
 * pulled, and the trigger must stay pulled for the grapple to last.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "player/Climbable.h"
#include "player/GrappleShot.h"
#include "player/MovementToolScene.h"
#include "player/PlayerClimbing.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::Body;
using testing_support::ExpectNear;
using testing_support::kFrame;
using testing_support::RigOptions;
using testing_support::ToolScene;

// What the grapple can hook; the player's body passes through it.
constexpr int kHookLayer = 9;
// With climbing on the rig the capsule hangs below the root: standing, the root is this high.
const Vector3 kStandingRoot(0.0f, 1.1f, 0.0f);

// Everything is present by default. A test names only what it wants to go without, and the
// matching pointers in the scene then stay null.
struct GrappleOptions {
    Body body = Body::ControllerWithLocomotion;
    bool climbHelper = true;
    bool lines = true;
    bool sound = true;
};

// The rig with gravity and climbing, the grapple gun in the right hand (its muzzle looking along
// +z), the marker with the climb helper under it, both lines and the shot's sound; hook targets are
// added by the tests.
struct GrappleScene : ToolScene {
    engine::GameObject* gun = nullptr;
    engine::Transform* muzzle = nullptr;
    Grabbable* grabbable = nullptr;
    GrappleShot* grapple = nullptr;
    engine::GameObject* marker = nullptr;
    Climbable* helper = nullptr;
    engine::LineRenderer* grappleLine = nullptr;
    engine::LineRenderer* helperLine = nullptr;
    engine::AudioSource* sound = nullptr;
    PlayerClimbing* climbing = nullptr;

    explicit GrappleScene(GrappleOptions options = {})
        : ToolScene(RigOptions{.body = options.body, .gravity = true, .rootPosition = kStandingRoot}) {
        player->MoveCharacterWithCamera = false;
        // Only the contact between the two layers is switched off. The grapple searches by its own
        // layer mask and still finds the blocks, while a reeled player is not stopped by the
        // hook's collider.
        world.Service<engine::PhysicsWorld>().IgnoreLayerCollision(0, kHookLayer);
        world.Build([&] {
            climbing = &root->AddComponent<PlayerClimbing>();
            gun = &world.CreateGameObject("Gun", &right->transform());
            grabbable = &gun->AddComponent<Grabbable>();
            grabbable->GrabPhysics = GrabPhysics::None;
            if (options.sound) {
                sound = &gun->AddComponent<engine::AudioSource>();
                // Off, so that a playing source can only mean that a shot was fired.
                sound->playOnAwake = false;
            }
            muzzle = &world.CreateGameObject("Muzzle", &gun->transform()).transform();
            // The muzzle sits on the gun's own forward axis, so turning the gun towards a point
            // turns the muzzle's line of sight through it too.
            muzzle->SetLocalPosition(Vector3(0.0f, 0.0f, 0.1f));
            marker = &world.CreateGameObject("Hook Marker");
            grapple = &gun->AddComponent<GrappleShot>();
            // A mask with the single bit of the hook layer, 1 << 9 = 512, so blocks on other
            // layers are not aimed at.
            grapple->GrappleLayers = 1 << kHookLayer;
            grapple->MuzzleTransform = muzzle;
            // This is a live object in the scene, and the grapple moves and hides it directly.
            // That is why the tests can read the hook's point from it.
            grapple->HitTargetPrefab = &marker->transform();
            if (options.sound) grapple->GrappleShotSound = engine::AudioClip::Create("shot", 0.5f);
            // Half a second long, so the clip is still playing when a test looks a frame after the
            // shot.
            if (options.climbHelper) {
                helper =
                    &world.CreateGameObject("Climb Helper", &marker->transform()).AddComponent<Climbable>();
                grapple->ClimbHelper = helper;
            }
            if (options.lines) {
                grappleLine = &world.CreateGameObject("Grapple Line").AddComponent<engine::LineRenderer>();
                helperLine = &world.CreateGameObject("Helper Line").AddComponent<engine::LineRenderer>();
                grapple->GrappleLine = grappleLine;
                grapple->HelperLine = helperLine;
            }
        });
        Frames(2);  // the capsule takes the head's height from the second frame on
        // The grip value keeps the gun in the hand during the frames that follow. The last frame
        // here lets the grapple see that it is held before a test begins.
        bridge->RightGrip = 1.0f;
        right->GrabGrabbable(grabbable);
        Frames(1);
    }

    engine::GameObject& Block(const std::string& name, const Vector3& at, const Vector3& size) {
        engine::GameObject& block = world.CreateGameObject(name);
        block.SetLayer(kHookLayer);
        block.transform().SetPosition(at);
        block.AddComponent<engine::BoxCollider>().SetSize(size);
        return block;
    }
    // A wall across the muzzle's line of sight, its near face at z.
    engine::GameObject& Wall(float z, const std::string& name = "Wall") {
        // The wall is 0.2 thick, so moving its centre back by 0.1 puts the near face at z: for 4.0
        // it reaches from 4.0 to 4.2. It covers heights from -1 to 3, so a shot aimed at 2.5 hits
        // it as well.
        return Block(name, Vector3(0.0f, 1.0f, z + 0.1f), Vector3(4.0f, 4.0f, 0.2f));
    }
    void Aim(const Vector3& at) { gun->transform().LookAt(at); }
    void Trigger(float value) { bridge->RightTrigger = value; }
    // Measured to the marker, which marks the hooked point. The marker's transform keeps its
    // position while the object is inactive, so this works during the reel too.
    float HookDistance() const {
        return engine::Distance(muzzle->position(), marker->transform().position());
    }
};

TEST(GrappleShot, MarksTheAimedPointTurnedToItsNormalAndDrawsTheAimingLine) {
    GrappleScene scene;
    engine::GameObject& wall = scene.Wall(4.0f);
    scene.Frames(1);
    EXPECT_TRUE(scene.grapple->ValidTarget());
    EXPECT_TRUE(scene.marker->activeSelf());
    const Vector3 point = scene.marker->transform().position();
    EXPECT_NEAR(point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(point.x, scene.muzzle->position().x, 1e-3f);
    // The marker's forward is the surface normal, which on the near face of the wall points back
    // at the gun.
    ExpectNear(scene.marker->transform().forward(), Vector3(0.0f, 0.0f, -1.0f));
    // An evenly scaled object may carry the marker without distorting it, so the marker becomes
    // its child and would move with it.
    EXPECT_EQ(scene.marker->transform().parent(), &wall.transform());
    EXPECT_FALSE(scene.grapple->PullingObject());
    ASSERT_TRUE(scene.helperLine->enabled());
    ExpectNear(scene.helperLine->GetPosition(0), scene.muzzle->position());
    ExpectNear(scene.helperLine->GetPosition(1), point);
    EXPECT_FALSE(scene.grappleLine->enabled());
}

// The target text becomes the wall's name, because the grapple tells its own parts by name. The
// layer, size and place of the wall are the same in each row that has one.
struct AimCase {
    const char* name;
    const char* target;
    bool targetThere;
    bool valid;
};

class GrappleAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(GrappleAim, FindsNoTargetInEmptySpaceOrOnTheGrapplesOwnParts) {
    const AimCase& c = GetParam();
    GrappleScene scene;
    if (c.targetThere) scene.Wall(3.0f, c.target);
    scene.Frames(1);
    EXPECT_EQ(scene.grapple->ValidTarget(), c.valid);
    EXPECT_EQ(scene.marker->activeSelf(), c.valid);
    EXPECT_EQ(scene.helperLine->enabled(), c.valid);
}

// The match is on the beginning of the name: GrappleStop is refused, while Big Grapple has the
// word later on and is a normal target.
INSTANTIATE_TEST_SUITE_P(GrappleShot, GrappleAim,
                         ::testing::Values(AimCase{"a wall", "Wall", true, true},
                                           AimCase{"nothing", "", false, false},
                                           AimCase{"a grapple part", "GrappleStop", true, false},
                                           AimCase{"grapple in the middle", "Big Grapple", true, true}),
                         testsupport::CaseName());

// A marker under an object scaled unevenly would be sheared: it stays at the root, unless the object
// is to be pulled (the marker must ride on it).
TEST(GrappleShot, TheMarkerRidesOnAnUnevenlyScaledTargetOnlyWhenItIsPulled) {
    GrappleScene scene;
    engine::GameObject& wall = scene.Wall(4.0f);
    wall.transform().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    scene.Frames(1);
    ASSERT_TRUE(scene.grapple->ValidTarget());
    EXPECT_EQ(scene.marker->transform().parent(), nullptr);
    // The world scale of 1 shows that nothing of the wall's stretch of 2 reached the marker.
    EXPECT_EQ(scene.marker->transform().lossyScale(), Vector3(1.0f));

    // The same wall and the same aim; only the new body changes the choice of the marker's parent.
    wall.AddComponent<engine::Rigidbody>();  // a loose body that falls: pullable
    scene.Frames(1);
    ASSERT_TRUE(scene.grapple->PullingObject());
    EXPECT_EQ(scene.marker->transform().parent(), &wall.transform());
}

struct PullableCase {
    const char* name;
    bool kinematic, gravity;
    bool pullable;
};

class GrapplePullable : public ::testing::TestWithParam<PullableCase> {};

// The target must be valid in each row. A body that is kinematic or has no gravity is still a
// hook, but it pulls the player to it instead of coming to the gun.
TEST_P(GrapplePullable, ALooseBodyThatFallsCanBePulled) {
    const PullableCase& c = GetParam();
    GrappleScene scene;
    engine::GameObject& crate = scene.Block("Crate", Vector3(0.3f, 1.0f, 3.0f), Vector3(0.3f));
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(c.kinematic);
    body.SetUseGravity(c.gravity);
    scene.Aim(crate.transform().position());
    scene.Frames(1);
    EXPECT_TRUE(scene.grapple->ValidTarget());
    EXPECT_EQ(scene.grapple->PullingObject(), c.pullable);
}

INSTANTIATE_TEST_SUITE_P(GrappleShot, GrapplePullable,
                         ::testing::Values(PullableCase{"falling", false, true, true},
                                           PullableCase{"kinematic", true, true, false},
                                           PullableCase{"floating", false, false, false}),
                         testsupport::CaseName());

TEST(GrappleShot, FiresOnlyAtAValidTargetAndHidesTheMarkerWhileGrappling) {
    GrappleScene scene;
    scene.Trigger(1.0f);
    scene.Frames(2);
    EXPECT_FALSE(scene.grapple->Grappling()) << "nothing to hook";
    EXPECT_FALSE(scene.sound->isPlaying());

    // The trigger goes back to rest first, so the shot below is a new pull at a valid target and
    // not the old one carried on.
    scene.Trigger(0.0f);
    scene.Frames(1);
    scene.Wall(4.0f);
    // The aim is renewed frame by frame, so the new wall must be found before the trigger is
    // pulled.
    scene.Frames(1);
    // A quarter of the trigger's travel is already enough to fire.
    scene.Trigger(0.25f);
    scene.Frames(1);
    EXPECT_TRUE(scene.grapple->Grappling());
    EXPECT_TRUE(scene.sound->isPlaying());
    // Only the marker object is switched off. Its position still serves as the far end of the
    // grapple line.
    EXPECT_FALSE(scene.marker->activeSelf());
    ASSERT_TRUE(scene.grappleLine->enabled()) << "the line is still drawn to the hidden marker";
    ExpectNear(scene.grappleLine->GetPosition(1), scene.marker->transform().position());
    EXPECT_FALSE(scene.helperLine->enabled());
}

struct ReelCase {
    const char* name;
    Body body;
    engine::ForceMode mode;
    float force;  // GrappleForce, for a pull the test can see in 20 frames
};

class GrappleReels : public ::testing::TestWithParam<ReelCase> {};

// The hook is ahead of the gun and well above it, so the reel has a forward and an upward part.
// The start is read after the shot's frame, so the twenty frames measure the reel alone.
TEST_P(GrappleReels, ThePlayerTowardsTheHookWithGravityOff) {
    const ReelCase& c = GetParam();
    GrappleScene scene(GrappleOptions{.body = c.body});
    scene.grapple->GrappleForceMode = c.mode;
    scene.grapple->GrappleForce = c.force;
    scene.Wall(6.0f);
    scene.Aim(Vector3(0.3f, 2.5f, 6.0f));
    scene.Frames(1);
    scene.Trigger(1.0f);
    scene.Frames(1);
    ASSERT_TRUE(scene.grapple->Grappling());
    const Vector3 from = scene.root->transform().position();
    scene.Frames(20);
    const Vector3 to = scene.root->transform().position();
    EXPECT_GT(to.z, from.z + 0.05f) << "towards the hook";
    if (c.body == Body::ControllerWithLocomotion) {
        EXPECT_GT(to.y, from.y + 0.05f) << "and up to it";
    }
    EXPECT_FALSE(scene.gravity->GravityEnabled);
}

// The same number gives a different pull in each force mode, so GrappleForce has to be chosen row
// by row and runs from 3 to 150.
INSTANTIATE_TEST_SUITE_P(
    GrappleShot, GrappleReels,
    ::testing::Values(
        ReelCase{"controller", Body::ControllerWithLocomotion, engine::ForceMode::Acceleration, 3.0f},
        ReelCase{"rigid body by acceleration", Body::RigidbodyWithLocomotion, engine::ForceMode::Acceleration,
                 3.0f},
        ReelCase{"rigid body by force", Body::RigidbodyWithLocomotion, engine::ForceMode::Force, 150.0f},
        ReelCase{"rigid body by impulse", Body::RigidbodyWithLocomotion, engine::ForceMode::Impulse, 3.0f},
        ReelCase{"rigid body by velocity change", Body::RigidbodyWithLocomotion,
                 engine::ForceMode::VelocityChange, 30.0f}),
    testsupport::CaseName());

TEST(GrappleShot, AVelocityChangeReelChangesTheBodysVelocityByAtMostOneMetreASecondAFrame) {
    GrappleScene scene(GrappleOptions{.body = Body::RigidbodyWithLocomotion});
    scene.grapple->GrappleForceMode = engine::ForceMode::VelocityChange;
    // Far more than one frame may apply, so a missing limit would show at once.
    scene.grapple->GrappleForce = 1000.0f;
    scene.Wall(6.0f);
    scene.Aim(Vector3(0.3f, 2.5f, 6.0f));
    scene.Frames(1);
    scene.Trigger(1.0f);
    scene.Frames(1);
    auto* body = scene.root->GetComponent<engine::Rigidbody>();
    for (int i = 0; i < 5; ++i) {
        const Vector3 before = body->velocity();
        scene.Frames(1);
        // The distance between the two velocities is compared, so a sudden change of direction
        // counts as much as a gain in speed. The limit is 1.0, with 0.2 of room on top.
        EXPECT_LE(engine::Distance(body->velocity(), before), 1.0f + 0.2f) << "frame " << i;
    }
}

// A hook block overhead and ahead, which the player's body passes through.
struct HangScene : GrappleScene {
    explicit HangScene(GrappleOptions options = {}) : GrappleScene(options) {
        grapple->GrappleReelForce = 5.0f;
        Block("Hook", Vector3(0.3f, 2.5f, 1.5f), Vector3(0.2f));
        Aim(Vector3(0.3f, 2.5f, 1.5f));
        Frames(1);
        Trigger(1.0f);
    }
    // Reels until the hook is in reach (or gives up).
    void ReelIn() {
        // Reaching the distance ends the loop as well, because a scene without the climb helper
        // never hangs. The limit of 300 frames makes a stuck reel end in a failed check instead of
        // an endless loop.
        for (int i = 0; i < 300 && !grapple->HangingFromHook() && HookDistance() > grapple->MinReelDistance;
             ++i)
            Frames(1);
        // One more frame, so that a hook that has just come into reach can hand the player over to
        // climbing before the test looks.
        Frames(1);
    }
};

TEST(GrappleShot, HangsThePlayerFromTheHookThroughClimbingOnceInReach) {
    HangScene scene;
    scene.ReelIn();
    EXPECT_TRUE(scene.grapple->HangingFromHook());
    EXPECT_LE(scene.HookDistance(), scene.grapple->MinReelDistance + 0.05f);
    // The grapple lists its hand with the climbing component like a grip on a rung, with the
    // helper in the rung's place. Climbing then holds the player and keeps gravity off.
    EXPECT_EQ(scene.climbing->ClimberCount(), 1);
    EXPECT_TRUE(scene.climbing->GrippingClimbable);
    // The helper still sits exactly on the marker, so the player hangs from the hooked point
    // itself.
    ExpectNear(scene.helper->transform().localPosition(), Vector3(0.0f));
    const Vector3 hanging = scene.root->transform().position();
    // Twenty frames with gravity in the rig: neither the reel nor a fall may move the player more
    // than 2 cm from where it hangs.
    scene.Frames(20);
    ExpectNear(scene.root->transform().position(), hanging, 0.02f);
    EXPECT_FALSE(scene.gravity->GravityEnabled);
}

TEST(GrappleShot, LettingTheTriggerGoDropsTheGrappleAndTheHookAndGravityReturns) {
    HangScene scene;
    scene.ReelIn();
    ASSERT_TRUE(scene.grapple->HangingFromHook());
    scene.Trigger(0.0f);
    // One frame must undo everything at once: the reel, the hold on the helper and the hold on
    // gravity.
    scene.Frames(1);
    EXPECT_FALSE(scene.grapple->Grappling());
    EXPECT_FALSE(scene.grapple->HangingFromHook());
    EXPECT_EQ(scene.climbing->ClimberCount(), 0);
    EXPECT_TRUE(scene.gravity->GravityEnabled);
    const float y = scene.root->transform().position().y;
    scene.Frames(10);
    EXPECT_LT(scene.root->transform().position().y, y) << "falls";
}

// Sound and lines are optional, and so is the helper that hanging needs. Without it nobody is
// listed as a climber, yet the reel still ends at the minimum distance and the grapple stays
// hooked while the trigger is held.
TEST(GrappleShot, WithoutAClimbHelperLinesOrSoundTheReelStopsAtTheHookWithoutHanging) {
    HangScene scene(GrappleOptions{.climbHelper = false, .lines = false, .sound = false});
    scene.ReelIn();
    EXPECT_LE(scene.HookDistance(), scene.grapple->MinReelDistance + 0.05f);
    EXPECT_FALSE(scene.grapple->HangingFromHook());
    EXPECT_EQ(scene.climbing->ClimberCount(), 0);
    EXPECT_TRUE(scene.grapple->Grappling());
}

TEST(GrappleShot, PullsALooseBodyToTheGrappleAndLetsItFallWhenDropped) {
    GrappleScene scene;
    engine::GameObject& shelf = scene.world.CreateGameObject("Shelf");
    // On a stand straight ahead of the muzzle, so the pull takes it right through the muzzle.
    const Vector3 at = scene.muzzle->position() + Vector3(0.0f, 0.0f, 2.0f);
    engine::GameObject& stand = scene.world.CreateGameObject("Stand");
    stand.SetLayer(testing_support::kGroundLayer);
    // The stand's top meets the crate's underside. The crate is 0.2 high, so its bottom is 0.1
    // below its centre; with the centre at 1.0 the stand is 0.9 high, centred at 0.45, and ends at
    // 0.9.
    stand.transform().SetPosition(Vector3(at.x, (at.y - 0.1f) * 0.5f, at.z));
    stand.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.3f, at.y - 0.1f, 0.3f));
    engine::GameObject& crate = scene.Block("Crate", at, Vector3(0.2f));
    // Gives the crate a parent of its own, so that the drop can be seen to restore it and not just
    // to detach the crate.
    crate.transform().SetParent(&shelf.transform());
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(false);
    scene.Aim(crate.transform().position());
    scene.Frames(1);
    ASSERT_TRUE(scene.grapple->PullingObject());
    scene.Trigger(1.0f);
    // The body turns kinematic at the moment it is caught, which ends the loop. If it is never
    // caught, the loop stops after 200 frames and the next check fails.
    for (int i = 0; i < 200 && !body.isKinematic(); ++i)
        scene.Frames(1);
    EXPECT_TRUE(body.isKinematic()) << "caught at the grapple";
    // Once caught, the crate is a child of the gun and moves with it, without physics acting on
    // it.
    EXPECT_EQ(crate.transform().parent(), &scene.gun->transform());
    EXPECT_FALSE(body.useGravity());
    EXPECT_FALSE(scene.grapple->HangingFromHook()) << "a pulled body does not hang the player";

    // The catch changed the parent, the kinematic flag and gravity. The drop has to give back all
    // three, or the crate would hang in the air or stay with the gun.
    scene.Trigger(0.0f);
    scene.Frames(1);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(body.useGravity());
    EXPECT_EQ(crate.transform().parent(), &shelf.transform()) << "back where it was";
}

// With the first two the target object lives on, but its collider can no longer be hit. With the
// last the object itself goes, along with the children it still has.
enum class Cancel { ColliderSwitchedOff, TargetDeactivated, TargetDestroyed };

struct CancelCase {
    const char* name;
    Cancel how;
};

class GrappleCancels : public ::testing::TestWithParam<CancelCase> {};

TEST_P(GrappleCancels, ATargetLostMidReelDropsTheGrapple) {
    const CancelCase& c = GetParam();
    GrappleScene scene;
    scene.grapple->GrappleReelForce = 5.0f;
    engine::GameObject& hook = scene.Block("Hook", Vector3(0.3f, 2.5f, 1.5f), Vector3(0.2f));
    scene.Aim(hook.transform().position());
    scene.Frames(1);
    scene.Trigger(1.0f);
    // Few enough frames for the reel to be still under way, so the target is lost before the
    // player hangs.
    scene.Frames(3);
    ASSERT_TRUE(scene.grapple->Grappling());
    ASSERT_FALSE(scene.gravity->GravityEnabled);
    // While hooked, the marker is a child of the target. The handle would turn false if the marker
    // were destroyed with it, which a plain pointer could not show.
    engine::Ref<engine::GameObject> marker = scene.marker;

    switch (c.how) {
        case Cancel::ColliderSwitchedOff:
            hook.GetComponent<engine::BoxCollider>()->SetEnabled(false);
            break;
        case Cancel::TargetDeactivated:
            hook.SetActive(false);
            break;
        case Cancel::TargetDestroyed:
            scene.world.Destroy(&hook);
            break;
    }
    // Destroying takes effect at the end of the first frame, so the grapple can miss its target
    // only in the second. The trigger stays pulled all the while; the lost target alone must end
    // the grapple.
    scene.Frames(2);
    EXPECT_FALSE(scene.grapple->Grappling());
    EXPECT_FALSE(scene.grapple->GrappleShotFired());
    EXPECT_TRUE(scene.gravity->GravityEnabled);
    EXPECT_EQ(scene.climbing->ClimberCount(), 0);
    ASSERT_TRUE(marker) << "the marker outlives its host";
    // Only here must the marker have left its parent, as it could not have outlived the target
    // otherwise.
    if (c.how == Cancel::TargetDestroyed) {
        EXPECT_EQ(marker->transform().parent(), nullptr);
        EXPECT_FALSE(marker->activeSelf());
    }
    // The trigger let go and pulled again at a new target: the grapple works on.
    scene.Trigger(0.0f);
    scene.Frames(1);
    scene.Wall(5.0f);
    scene.Aim(Vector3(0.3f, 1.0f, 5.0f));
    scene.Frames(1);
    EXPECT_TRUE(scene.grapple->ValidTarget());
    EXPECT_TRUE(marker->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(GrappleShot, GrappleCancels,
                         ::testing::Values(CancelCase{"collider switched off", Cancel::ColliderSwitchedOff},
                                           CancelCase{"target deactivated", Cancel::TargetDeactivated},
                                           CancelCase{"target destroyed", Cancel::TargetDestroyed}),
                         testsupport::CaseName());

// The marker is a child of the hook and the helper a child of the marker, so both would be
// destroyed with the hook unless the marker is taken off in time. The helper is also what the
// player hangs from, so its hold has to end properly too.
TEST(GrappleShot, ADestroyedHostTakesNeitherTheMarkerNorTheHangingPlayer) {
    HangScene scene;
    scene.ReelIn();
    ASSERT_TRUE(scene.grapple->HangingFromHook());
    scene.world.Destroy(scene.world.Find("Hook"));
    scene.Frames(2);  // destroyed at the end of the first; climbing lets go in the next
    EXPECT_TRUE(scene.marker->IsAlive());
    EXPECT_TRUE(scene.helper != nullptr && scene.helper->IsAlive());
    EXPECT_FALSE(scene.grapple->HangingFromHook());
    EXPECT_EQ(scene.climbing->ClimberCount(), 0);
    EXPECT_TRUE(scene.gravity->GravityEnabled);
}

TEST(GrappleShot, ReleasingTheGunDropsTheGrapple) {
    HangScene scene;
    // The reel is under way but the hook not yet reached. The trigger stays pulled to the end, so
    // it is the open grip alone that drops the grapple.
    scene.Frames(5);
    ASSERT_TRUE(scene.grapple->Grappling());
    scene.bridge->RightGrip = 0.0f;
    scene.Frames(1);
    EXPECT_FALSE(scene.grapple->Grappling());
    EXPECT_TRUE(scene.gravity->GravityEnabled);
    EXPECT_FALSE(scene.marker->activeSelf()) << "not held: no aim";
}

TEST(GrappleShot, WithoutAMuzzleOrAPlayerNothingIsAimedOrPulled) {
    GrappleScene scene;
    // The player is found by its tag. The scene's own gun has already started, so this affects
    // only the second gun made below.
    scene.root->SetTag("Untagged");
    engine::GameObject& loose = scene.world.CreateGameObject("Loose Gun", &scene.left->transform());
    Grabbable* grabbable = nullptr;
    GrappleShot* grapple = nullptr;
    scene.world.Build([&] {
        grabbable = &loose.AddComponent<Grabbable>();
        grabbable->GrabPhysics = GrabPhysics::None;
        // No muzzle is assigned, and the missing player is reported in the log when the component
        // starts.
        grapple = &loose.AddComponent<GrappleShot>();
        grapple->GrappleLayers = 1 << kHookLayer;
    });
    // A wall on the right layer stands ahead, so a missing target cannot be the reason that
    // nothing is aimed at.
    scene.Wall(3.0f);
    scene.Frames(1);
    EXPECT_TRUE(scene.world.log().Contains("No player object found."));
    scene.bridge->LeftGrip = 1.0f;
    scene.left->GrabGrabbable(grabbable);
    scene.bridge->LeftTrigger = 1.0f;
    // The gun is held and the trigger fully pulled for several frames, so aiming and firing are
    // both tried with neither a muzzle nor a player.
    scene.Frames(3);
    EXPECT_FALSE(grapple->ValidTarget());
    EXPECT_FALSE(grapple->Grappling());
}

}  // namespace
}  // namespace Torvik
