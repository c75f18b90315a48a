/*
 * Tests a grabbable's life from waking to destruction: the order of callbacks on grab and release,
 * what is restored to the body, throws, second hands, dropped holds, held input, contacts and
 * copies. Tests mostly build a scene with hands and boxes, take an object with Hold or a squeeze,
 * change one thing and compare state or a log of callbacks. Hand events and box callbacks can
 * share the scene's log, so one vector shows how they interleave. The teleport event's listeners
 * are static, so tests also use their count to see that a finished hold leaves no subscription
 * behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "grab/GrabAction.h"
#include "grab/GrabPoint.h"
#include "grab/GrabTestScene.h"
#include "grab/VelocityTracker.h"
#include "hands/HandPose.h"
#include "player/PlayerTeleport.h"
#include "player/TorvikPlayerController.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;

// Bad throw components. NaN compares unequal even to itself, so a filter has to test for
// finiteness and not compare values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------- grab and release order

TEST(GrabSequence, GrabRunsHandEventsAroundTheGrabbableAndCallbacksSeeTheSetUp) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        scene, "Box", Vector3(0, 1, 0.05f),
        [](engine::GameObject&, Grabbable& g) { g.GrabPhysics = GrabPhysics::Velocity; }, &events);
    // The hand's listeners write to the same log as the box's callbacks. That is what lets a
    // single comparison prove which ran first.
    hand.onGrabEvent.AddListener([&](Grabbable*) { scene.log.push_back("hand:onGrab"); });
    hand.onAfterGrabEvent.AddListener([&](Grabbable*) { scene.log.push_back("hand:onAfterGrab"); });
    // Each flag starts at the opposite of its expected value, so a callback that never runs fails
    // the test instead of passing by default.
    bool heldAtGrab = false, gravityAtGrab = true, subscribedBeforeGrabCallback = true;
    // Takes its readings from inside OnGrab, because afterwards it would be too late to tell what
    // was already done when the callback ran.
    events->atGrab = [&] {
        heldAtGrab = box.BeingHeld && hand.HeldGrabbable == &box && box.GetPrimaryGrabber() == &hand;
        gravityAtGrab = GrabScene::BodyOf(box).useGravity();
        subscribedBeforeGrabCallback = PlayerTeleport::OnBeforeTeleport.GetListenerCount() > 0;
    };
    GrabScene::BodyOf(box).SetUseGravity(true);
    GrabScene::BodyOf(box).SetVelocity(Vector3(1, 0, 0));
    scene.Step();
    // The squeeze takes the closest candidate, so this must hold first or the checks below would
    // fail for the wrong reason.
    ASSERT_EQ(hand.GrabsInTrigger()->ClosestGrabbable.get(), &box);

    scene.Squeeze(ControllerHand::Right);
    // The log is not cleared before the squeeze, so the two closest-candidate entries from the
    // earlier step come first.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"Box:BecomesClosest(hand)", "Box:BecomesClosest(grabber)",
                                                   "hand:onGrab", "Box:OnGrab", "hand:onAfterGrab"}));
    EXPECT_TRUE(heldAtGrab);
    EXPECT_FALSE(gravityAtGrab) << "the Velocity set-up ran before the callbacks";
    EXPECT_FALSE(subscribedBeforeGrabCallback) << "the move locks are subscribed after the callbacks";
    // Exactly one subscription for one holding hand. The count covers all scenes, so a hold leaked
    // by another test would show up here.
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.GetListenerCount(), 1);
    EXPECT_EQ(box.HeldByGrabbers(), std::vector<Grabber*>{&hand});
}

// Gravity is on before the grab and off during it, so its value inside OnRelease tells whether the
// body was restored before the callback or after it.
TEST(GrabSequence, ReleaseRestoresBodyBeforeOnReleaseAndPoseAndThrowAfter) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    CallbackLog* events = nullptr;
    auto pose = std::make_shared<HandPose>(HandPose{"Held", {}});
    Grabbable& box = MakeBoxWithLog(
        scene, "Box", Vector3(0, 1, 0),
        [&](engine::GameObject& go, Grabbable& g) {
            g.GrabPhysics = GrabPhysics::Velocity;
            go.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
            engine::GameObject& point = scene.world.CreateGameObject("Point", &go.transform());
            auto& gp = point.AddComponent<GrabPoint>();
            // The grab point carries both a pose object and a pose id, because the grab copies
            // both to the box and the release must clear both.
            gp.SelectedHandPose = pose;
            gp.HandPose = HandPoseId::PistolGrip;
            g.GrabPoints.emplace_back(&point.transform());
        },
        &events);
    hand.onReleaseEvent.AddListener(
        [&](Grabbable* g) { scene.log.push_back(g == &box ? "hand:onRelease" : "?"); });
    scene.Step();
    scene.Squeeze(ControllerHand::Right);
    scene.Step();  // the held box stops being the hand's closest candidate
    ASSERT_TRUE(box.BeingHeld);
    EXPECT_EQ(box.CustomHandPose, HandPoseId::PistolGrip);
    EXPECT_FALSE(GrabScene::BodyOf(box).useGravity());

    bool gravityRestored = false, poseStillGrabPoints = false;
    Vector3 velocityAtRelease(-1.0f);
    // Runs inside OnRelease, where the body is already restored but the pose still comes from the
    // grab point. A handler can therefore still see how the object was held.
    events->atRelease = [&] {
        gravityRestored = GrabScene::BodyOf(box).useGravity();
        poseStillGrabPoints = box.SelectedHandPose == pose;
        velocityAtRelease = GrabScene::BodyOf(box).velocity();
    };
    // Drops the entries of the grab, so the comparison below sees the release alone.
    scene.log.clear();
    scene.Open(ControllerHand::Right);
    EXPECT_FALSE(box.BeingHeld);
    EXPECT_FALSE(hand.HoldingItem());
    EXPECT_EQ(scene.log, (std::vector<std::string>{"hand:onRelease", "Box:OnRelease"}));
    EXPECT_TRUE(gravityRestored);
    EXPECT_TRUE(poseStillGrabPoints);
    EXPECT_EQ(box.SelectedHandPose, nullptr);
    EXPECT_EQ(box.CustomHandPose, HandPoseId::Default);
    // No step runs between the release and this line, so the clock still shows the time of the
    // drop.
    EXPECT_FLOAT_EQ(box.LastDropTime, engine::Time::time());
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.GetListenerCount(), 0);
}

// ---------------------------------------------------------------- what the release puts back

struct RestoreCase {
    const char* name;
    GrabPhysics physics;
    bool startsKinematic;
    bool forceDisableKinematic;
    bool expectKinematicWhileHeld;
    bool expectKinematicAfter;
    bool expectGravityAfter;
    friend void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }
};

class GrabRestoreTest : public ::testing::TestWithParam<RestoreCase> {};

// Sets the body's values before the first step, holds the box, changes gravity behind its back and
// releases. What comes back shows which values were remembered and which were left alone.
TEST_P(GrabRestoreTest, ReleasePutsBackTheWakeSettings) {
    const RestoreCase& c = GetParam();
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable& g) {
        g.GrabPhysics = c.physics;
        g.ForceDisableKinematicOnDrop = c.forceDisableKinematic;
        auto* body = go.GetComponent<engine::Rigidbody>();
        body->SetIsKinematic(c.startsKinematic);
        body->SetUseGravity(true);
        // A starting mode other than ContinuousSpeculative, so that the switch made by a Kinematic
        // hold can be seen.
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    });
    scene.Step();
    scene.Hold(hand, box);
    engine::Rigidbody& body = GrabScene::BodyOf(box);
    EXPECT_EQ(body.isKinematic(), c.expectKinematicWhileHeld);
    if (c.physics == GrabPhysics::Kinematic) {
        EXPECT_EQ(body.collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousSpeculative);
    }
    // Something else changes the body while held; a release in a mode other than None puts it back.
    body.SetUseGravity(false);
    // Dropped without throw velocity, so that only the restoring is under test.
    box.DropItem(&hand, false, true);
    EXPECT_EQ(body.isKinematic(), c.expectKinematicAfter);
    EXPECT_EQ(body.useGravity(), c.expectGravityAfter);
}

// The two cases that start kinematic differ only in the force flag: without it the body ends
// kinematic, with it dynamic. In the None case gravity stays off, since that mode does not restore
// what was changed during the hold.
INSTANTIATE_TEST_SUITE_P(
    Modes, GrabRestoreTest,
    ::testing::Values(
        RestoreCase{"VelocityRestoresGravity", GrabPhysics::Velocity, false, false, false, false, true},
        RestoreCase{"KinematicBecomesDynamicAgain", GrabPhysics::Kinematic, false, false, true, false, true},
        RestoreCase{"KinematicFromAKinematicBody", GrabPhysics::Kinematic, true, false, true, true, true},
        RestoreCase{"ForceDisableKinematicOnDrop", GrabPhysics::Kinematic, true, true, true, false, true},
        RestoreCase{"NoneTouchesNothing", GrabPhysics::None, false, false, false, false, false},
        RestoreCase{"PhysicsJoint", GrabPhysics::PhysicsJoint, false, false, false, false, true}),
    testsupport::CaseName());

// ---------------------------------------------------------------- throws

struct ThrowCase {
    const char* name;
    GrabPhysics physics;
    bool addVelocity;
    Vector3 handVelocity;  // per step, set on the hand's velocity tracker by moving the hand
    bool expectThrown;
    friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
};

class GrabThrowTest : public ::testing::TestWithParam<ThrowCase> {};

// Moves the hand at a steady speed for several steps so that its averaged velocity equals that
// speed, then drops the box and compares its velocity before and after.
TEST_P(GrabThrowTest, ReleaseThrowsWithTheHandsAveragedVelocity) {
    const ThrowCase& c = GetParam();
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.15f, [](Grabber& g) {
        auto& tracker = g.gameObject().AddComponent<VelocityTracker>();
        // Per-frame tracking derives the speed from how the transform moves, so the test can
        // produce a known velocity just by writing positions.
        tracker.trackingType = VelocityTrackingType::PerFrame;
        g.velocityTracker = &tracker;
    });
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0),
                                   [&](engine::GameObject&, Grabbable& g) { g.GrabPhysics = c.physics; });
    scene.Step();
    scene.Hold(hand, box);
    for (int i = 0; i < 5; ++i) {
        // The velocity is in metres per second, so each step moves the hand by that value times
        // the frame time. Five equal steps make the average settle on it.
        hand.transform().SetPosition(hand.transform().position() + c.handVelocity * kFrame);
        scene.Step();
    }
    // Read just before the drop, as the hold itself may have given the box some speed. A drop that
    // must not throw is compared with this and not with zero.
    Vector3 before = GrabScene::BodyOf(box).velocity();
    Vector3 averaged = hand.GetGrabberAveragedVelocity();
    box.DropItem(&hand, c.addVelocity, true);
    Vector3 after = GrabScene::BodyOf(box).velocity();
    if (c.expectThrown) {
        ExpectNear(averaged, c.handVelocity, 0.01f);
        // The multiplier scales the linear part. Boxes from this scene double it, as the test for
        // unscaled spin below shows, so a hand at (2, 1, 0) sends the box off at (4, 2, 0).
        ExpectNear(after, averaged * box.ThrowForceMultiplier);
    } else {
        ExpectNear(after, before);
    }
}

// The last case asks for velocity and still gets none, so the None mode alone is enough to stop a
// throw. The one before has a mode that can throw but does not ask for it.
INSTANTIATE_TEST_SUITE_P(
    Releases, GrabThrowTest,
    ::testing::Values(ThrowCase{"VelocityHoldThrows", GrabPhysics::Velocity, true, Vector3(2, 1, 0), true},
                      ThrowCase{"JointHoldThrows", GrabPhysics::PhysicsJoint, true, Vector3(0, 0, 3), true},
                      ThrowCase{"DropWithoutVelocity", GrabPhysics::Velocity, false, Vector3(2, 1, 0), false},
                      ThrowCase{"NonePhysicsNeverThrows", GrabPhysics::None, true, Vector3(2, 1, 0), false}),
    testsupport::CaseName());

struct ReleaseVectors {
    const char* name;
    Vector3 velocity;
    Vector3 angularVelocity;
    friend void PrintTo(const ReleaseVectors& c, std::ostream* os) { *os << c.name; }
};

class GrabBadThrowTest : public ::testing::TestWithParam<ReleaseVectors> {};

// No step runs after the release, so exact equality is right: neither gravity nor drag can touch
// the values in between.
TEST_P(GrabBadThrowTest, ANonFiniteComponentOfEitherVectorChangesNothing) {
    GrabScene scene;
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    engine::Rigidbody& body = GrabScene::BodyOf(box);
    // Known non-zero values, so a release that wrote zeros in place of the bad numbers would fail
    // just like one that let them through.
    body.SetVelocity(Vector3(1, 2, 3));
    body.SetAngularVelocity(Vector3(0.5f, 0, 0));
    box.Release(GetParam().velocity, GetParam().angularVelocity);
    EXPECT_EQ(body.velocity(), Vector3(1, 2, 3));
    EXPECT_EQ(body.angularVelocity(), Vector3(0.5f, 0, 0));
}

// The last case has a finite linear velocity and one bad angular component. The linear part must
// be refused as well, so the two vectors are accepted or rejected together.
INSTANTIATE_TEST_SUITE_P(
    Vectors, GrabBadThrowTest,
    ::testing::Values(ReleaseVectors{"NaNVelocityX", Vector3(kNaN, 0, 0), Vector3(0)},
                      ReleaseVectors{"InfiniteVelocityZ", Vector3(0, 0, kInf), Vector3(0)},
                      ReleaseVectors{"NaNAngularY", Vector3(1, 0, 0), Vector3(0, kNaN, 0)}),
    testsupport::CaseName());

TEST(GrabThrow, AngularVelocityIsNotScaledAndAKinematicBodyIsNotThrown) {
    GrabScene scene;
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    // The linear speed of 1 comes out as 2, while the spin of 2 stays 2. Only the linear part
    // meets the multiplier.
    box.Release(Vector3(1, 0, 0), Vector3(0, 2, 0));
    ExpectNear(GrabScene::BodyOf(box).velocity(), Vector3(2, 0, 0));
    ExpectNear(GrabScene::BodyOf(box).angularVelocity(), Vector3(0, 2, 0));

    GrabScene::BodyOf(box).SetIsKinematic(true);
    // A throw would have set (10, 0, 0), twice the given 5. The check rules out that value and
    // leaves open what a kinematic body reports.
    box.Release(Vector3(5, 0, 0), Vector3(0, 5, 0));
    EXPECT_EQ(GrabScene::BodyOf(box).isKinematic(), true);
    EXPECT_NE(GrabScene::BodyOf(box).velocity(), Vector3(10, 0, 0));
}

// ---------------------------------------------------------------- who may take an object

struct EligibilityCase {
    const char* name;
    OtherGrabBehavior behavior;
    bool withSecondary;
    bool held;
    bool expect;
    friend void PrintTo(const EligibilityCase& c, std::ostream* os) { *os << c.name; }
};

class GrabEligibilityTest : public ::testing::TestWithParam<EligibilityCase> {};

TEST_P(GrabEligibilityTest, IsGrabbableFollowsTheSecondGrabBehaviour) {
    const EligibilityCase& c = GetParam();
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    // Made before the box, whose set-up callback takes its address.
    Grabbable& grip = scene.MakeBox("ForeGrip", Vector3(1, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject&, Grabbable& g) {
        g.SecondaryGrabBehavior = c.behavior;
        if (c.withSecondary) g.SecondaryGrabbable = &grip;
    });
    scene.Step();
    if (c.held) scene.Hold(hand, box);
    EXPECT_EQ(box.IsGrabbable(), c.expect);
}

// A held DualGrab box normally accepts a second hand. Once it names a SecondaryGrabbable it
// refuses, and the second hand has to take that object instead.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, GrabEligibilityTest,
    ::testing::Values(EligibilityCase{"FreeObject", OtherGrabBehavior::None, false, false, true},
                      EligibilityCase{"HeldWithNone", OtherGrabBehavior::None, false, true, false},
                      EligibilityCase{"HeldWithSwapHands", OtherGrabBehavior::SwapHands, false, true, true},
                      EligibilityCase{"HeldDualGrab", OtherGrabBehavior::DualGrab, false, true, true},
                      EligibilityCase{"HeldDualGrabWithSecondaryObject", OtherGrabBehavior::DualGrab, true,
                                      true, false}),
    testsupport::CaseName());

TEST(GrabEligibility, OtherGrabbableMustBeGrabbedGatesTheObjectAndAnInactiveOneIsNeverGrabbable) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& handle = scene.MakeBox("Handle", Vector3(1, 1, 0));
    Grabbable& slide = scene.MakeBox("Slide", Vector3(0, 1, 0), [&](engine::GameObject&, Grabbable& g) {
        // The slide depends on the handle being held. It is free itself and still cannot be taken
        // until then.
        g.OtherGrabbableMustBeGrabbed = &handle;
    });
    scene.Step();
    EXPECT_FALSE(slide.IsGrabbable());
    // The handle is a metre from the hand, but Hold takes it all the same, so distance plays no
    // part in this test.
    scene.Hold(hand, handle);
    EXPECT_TRUE(slide.IsGrabbable());
    // The handle is still held here, so switching off the component is the only possible reason
    // for the change.
    slide.SetEnabled(false);
    EXPECT_FALSE(slide.IsGrabbable());
}

// ---------------------------------------------------------------- second hands

struct Hands {
    GrabScene scene;
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(-0.3f, 1, 0));
};

// The second hand takes the object over and the first one loses it. This counts as a release and a
// new grab, but must not throw the object.
TEST(GrabSecondHand, SwapHandsMovesTheObjectWithoutAThrow) {
    Hands h;
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        h.scene, "Box", Vector3(0, 1, 0),
        [](engine::GameObject&, Grabbable& g) { g.SecondaryGrabBehavior = OtherGrabBehavior::SwapHands; },
        &events);
    h.scene.Step();
    h.scene.Hold(h.right, box);
    GrabScene::BodyOf(box).SetVelocity(Vector3(0.0f));
    // Per-frame tracking makes the one-metre jump below register as a very high hand speed. If the
    // swap released with velocity, the box's speed could not stay at zero.
    h.right.velocityTracker->trackingType = VelocityTrackingType::PerFrame;
    h.right.transform().SetPosition(Vector3(0, 1, 1));
    h.scene.Step();  // the right hand moved fast: a throw would show

    h.scene.Hold(h.left, box);
    EXPECT_FALSE(h.right.HoldingItem());
    EXPECT_EQ(h.left.HeldGrabbable.get(), &box);
    EXPECT_EQ(box.HeldByGrabbers(), std::vector<Grabber*>{&h.left});
    EXPECT_EQ(events->Count("OnRelease"), 1);
    // One grab for each hand, with a single release between them when the right hand gives the box
    // up.
    EXPECT_EQ(events->Count("OnGrab"), 2);
    EXPECT_EQ(GrabScene::BodyOf(box).velocity(), Vector3(0.0f));
}

// What the object does when its primary hand lets go while another hand is on it, measured by who
// still holds it and by how many callbacks are sent.
struct DropCase {
    const char* name;
    TwoHandedDropMechanic mechanic;
    bool heldAfter;
    int releases;  // OnRelease callbacks for letting go with the primary hand
    int grabs;     // OnGrab callbacks in all (one at the first grab)
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class TwoHandedDropTest : public ::testing::TestWithParam<DropCase> {};

// Both hands are on the same object, so the remaining one is in the object's own list of holders
// and can take over as primary.
TEST_P(TwoHandedDropTest, ThePrimaryHandLettingGoOfADualGrab) {
    const DropCase& c = GetParam();
    Hands h;
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        h.scene, "Box", Vector3(0, 1, 0),
        [&](engine::GameObject&, Grabbable& g) {
            g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
            g.TwoHandedDropBehavior = c.mechanic;
        },
        &events);
    h.scene.Step();
    h.scene.Hold(h.right, box);
    h.scene.Hold(h.left, box);
    ASSERT_TRUE(box.BeingHeldWithTwoHands());
    EXPECT_EQ(events->Count("OnGrab"), 1) << "a second hand sends no OnGrab";

    box.DropItem(&h.right);
    EXPECT_FALSE(h.right.HoldingItem());
    EXPECT_EQ(box.BeingHeld, c.heldAfter);
    EXPECT_EQ(h.left.HoldingItem(), c.heldAfter);
    // Transfer and None both leave the left hand as the primary holder. They differ only in the
    // callbacks counted below.
    if (c.heldAfter) {
        EXPECT_EQ(box.GetPrimaryGrabber(), &h.left);
    }
    EXPECT_EQ(events->Count("OnRelease"), c.releases);
    EXPECT_EQ(events->Count("OnGrab"), c.grabs);
}

// Drop frees both hands and sends two releases. Transfer sends one release and a new grab, which
// with the first makes two. None sends one release and no new grab, so a component that pairs
// grabs with releases sees a held object whose last callback was a release.
INSTANTIATE_TEST_SUITE_P(Mechanics, TwoHandedDropTest,
                         ::testing::Values(DropCase{"Drop", TwoHandedDropMechanic::Drop, false, 2, 1},
                                           DropCase{"Transfer", TwoHandedDropMechanic::Transfer, true, 1, 2},
                                           DropCase{"None", TwoHandedDropMechanic::None, true, 1, 1}),
                         testsupport::CaseName());

TEST(GrabSecondHand, TheSecondHandLettingGoKeepsThePrimaryHold) {
    Hands h;
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        h.scene, "Box", Vector3(0, 1, 0),
        [](engine::GameObject&, Grabbable& g) { g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab; },
        &events);
    h.scene.Step();
    h.scene.Hold(h.right, box);
    h.scene.Hold(h.left, box);
    // Unlike the primary, the second hand leaves silently. Its arrival sent no OnGrab either, so
    // the callbacks still balance.
    box.DropItem(&h.left);
    EXPECT_TRUE(box.BeingHeld);
    EXPECT_FALSE(h.left.HoldingItem());
    EXPECT_EQ(box.HeldByGrabbers(), std::vector<Grabber*>{&h.right});
    EXPECT_EQ(events->Count("OnRelease"), 0);
}

// The second hand holds the object's SecondaryGrabbable, so no other hand is left in the object's
// own list when the primary lets go.
class SecondaryObjectDropTest : public ::testing::TestWithParam<TwoHandedDropMechanic> {};

TEST_P(SecondaryObjectDropTest, PrimaryReleaseWithTheSecondHandOnTheSecondaryObject) {
    Hands h;
    // The foregrip must exist before the rifle, whose set-up stores a pointer to it.
    Grabbable& foregrip = h.scene.MakeBox("ForeGrip", Vector3(-0.3f, 1, 0));
    CallbackLog* events = nullptr;
    Grabbable& rifle = MakeBoxWithLog(
        h.scene, "Rifle", Vector3(0, 1, 0),
        [&](engine::GameObject&, Grabbable& g) {
            g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
            g.SecondaryGrabbable = &foregrip;
            g.TwoHandedDropBehavior = GetParam();
        },
        &events);
    h.scene.Step();
    h.scene.Hold(h.right, rifle);
    h.scene.Hold(h.left, foregrip);
    // True although only the right hand holds the rifle itself: a hold on the named secondary
    // object counts as the second hand.
    ASSERT_TRUE(rifle.BeingHeldWithTwoHands());

    rifle.DropItem(&h.right);
    // Here the rifle ends up free under all three mechanics, Transfer included, since the
    // foregrip's hand does not become its holder.
    EXPECT_FALSE(rifle.BeingHeld);
    EXPECT_FALSE(h.right.HoldingItem());
    EXPECT_EQ(events->Count("OnRelease"), 1);
    // The mechanic only decides what happens to the foregrip: Drop makes the left hand let go of
    // it, and the other two leave it held.
    bool dropsForegrip = GetParam() == TwoHandedDropMechanic::Drop;
    EXPECT_EQ(foregrip.BeingHeld, !dropsForegrip);
    EXPECT_EQ(h.left.HoldingItem(), !dropsForegrip);
}

// Cases are named after the mechanic, so a failure shows which one broke without decoding an enum
// number.
INSTANTIATE_TEST_SUITE_P(Mechanics, SecondaryObjectDropTest,
                         ::testing::Values(TwoHandedDropMechanic::Drop, TwoHandedDropMechanic::Transfer,
                                           TwoHandedDropMechanic::None),
                         [](const ::testing::TestParamInfo<TwoHandedDropMechanic>& info) {
                             switch (info.param) {
                                 case TwoHandedDropMechanic::Drop:
                                     return std::string("Drop");
                                 case TwoHandedDropMechanic::Transfer:
                                     return std::string("Transfer");
                                 default:
                                     return std::string("None");
                             }
                         });

TEST(GrabRelease, DroppingAnObjectNoHandHoldsOnlyClearsBeingHeld) {
    GrabScene scene;
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        scene, "Box", Vector3(0, 1, 0),
        [](engine::GameObject& go, Grabbable&) { go.GetComponent<engine::Rigidbody>()->SetUseGravity(true); },
        &events);
    scene.Step();
    // Gravity was on during set-up and is switched off now. If the drop restored the body it would
    // come back on, which makes a wrongly run restore visible.
    GrabScene::BodyOf(box).SetUseGravity(false);
    // The flag is set by hand with no grabber behind it, which gives a held-looking object with an
    // empty list of holders.
    box.BeingHeld = true;
    box.DropItem(false, true);
    EXPECT_FALSE(box.BeingHeld);
    EXPECT_EQ(events->Count("OnRelease"), 0);
    EXPECT_FALSE(GrabScene::BodyOf(box).useGravity()) << "nothing is restored";
    // The overload that names a hand must accept null and stay just as quiet.
    box.DropItem(nullptr, true, true);
    EXPECT_EQ(events->Count("OnRelease"), 0);
}

// ---------------------------------------------------------------- destruction

TEST(GrabDestruction, AHandDestroyedWhileHoldingLetsGoAndTheObjectSurvivesIt) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        scene, "Box", Vector3(0, 1, 0),
        [](engine::GameObject&, Grabbable& g) {
            g.GrabPhysics = GrabPhysics::Kinematic;
            // Parenting makes the box a child of the hand, so destroying the hand would destroy
            // the box as well unless it is detached first.
            g.ParentToHands = true;
        },
        &events);
    // This reference turns false when its object is destroyed, so the test can ask whether the box
    // is alive before touching it.
    engine::Ref<Grabbable> alive(&box);
    scene.Step();
    scene.Hold(hand, box);
    ASSERT_EQ(box.transform().parent(), &hand.transform());
    scene.world.Destroy(&hand.gameObject());
    // The checks wait for a step after Destroy, so the destruction and the release it causes have
    // both run.
    scene.Step();
    ASSERT_TRUE(alive) << "the object was moved out of the dying hand";
    EXPECT_FALSE(box.BeingHeld);
    EXPECT_EQ(box.transform().parent(), nullptr);
    // The body was made kinematic for the hold, so being dynamic again shows that the full release
    // ran and not just a detach.
    EXPECT_FALSE(GrabScene::BodyOf(box).isKinematic());
    EXPECT_EQ(events->Count("OnRelease"), 1);
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.GetListenerCount(), 0);
    // More steps with the hand gone, to bring out any use of it left over in the per-frame work.
    scene.Step(3);
    EXPECT_FALSE(box.BeingHeld);
}

TEST(GrabDestruction, AnObjectDestroyedWhileHeldFreesTheHandAndLeavesNoHelpersBehind) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    engine::GameObject& model = scene.world.CreateGameObject("HandModel", &hand.transform());
    // Names the model as the hand's graphics, which is what makes the grab move it onto the held
    // object.
    hand.HandsGraphics = &model.transform();
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0.02f));
    scene.Step();
    scene.Hold(hand, box);
    ASSERT_EQ(model.transform().parent(), &box.transform()) << "the hand model rides on the object";
    // While held, the model is a child of the box and would be destroyed along with it. The
    // reference tells whether it was moved back in time.
    engine::Ref<engine::GameObject> modelAlive(&model);
    scene.world.Destroy(&box.gameObject());
    scene.Step();
    EXPECT_FALSE(hand.HoldingItem());
    ASSERT_TRUE(modelAlive) << "the hand model went back to the hand";
    EXPECT_EQ(model.transform().parent(), &hand.transform());
    // The one child is the model itself. A transform created on the hand for the grab and not
    // removed would make it two.
    EXPECT_EQ(hand.transform().childCount(), 1) << "no grab transform left on the hand";
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.GetListenerCount(), 0);
    scene.Step(2);
}

// At shutdown a release would run game callbacks on objects that are themselves going away, so
// destruction by Quit must not send OnRelease.
TEST(GrabDestruction, AnObjectDestroyedDuringQuitDoesNotRelease) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(scene, "Box", Vector3(0, 1, 0), {}, &events);
    scene.Step();
    scene.Hold(hand, box);
    // The log belongs to the test scene and can still be read after Quit. The box and the
    // components on it should not be touched by then.
    std::vector<std::string>* log = &scene.log;
    scene.world.Quit();
    int releases = 0;
    for (const auto& s : *log)
        releases += s == "Box:OnRelease" ? 1 : 0;
    EXPECT_EQ(releases, 0);
}

// ---------------------------------------------------------------- grab-activated switch

TEST(GrabAction, AGrabFiresTheSwitchAtMostEveryFifthOfASecondAndNeverCarriesTheObject) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    engine::GameObject& model = scene.world.CreateGameObject("HandModel", &hand.transform());
    hand.HandsGraphics = &model.transform();
    Torvik::GrabAction* action = nullptr;
    // Everything needed for an ordinary Velocity hold is in place, so it is the added GrabAction
    // that turns the grab into a mere event.
    Grabbable& button = scene.MakeBox("Button", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::Velocity;
        action = &go.AddComponent<Torvik::GrabAction>();
    });
    int fired = 0;
    // Counts only calls that pass this very hand, so an event fired with another or no grabber
    // would leave the count at zero.
    action->OnGrabEvent.AddListener([&](Grabber* g) { fired += g == &hand ? 1 : 0; });
    scene.StepSeconds(0.25f);  // past the first 0.2 s of game time

    scene.Hold(hand, button);
    // After one grab the event has fired and all traces of a hold are gone: no holder, no moved
    // hand model, no teleport subscription. Each check stands for a step of a normal grab that
    // must be skipped or undone.
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(button.BeingHeld);
    EXPECT_FALSE(hand.HoldingItem());
    EXPECT_EQ(model.transform().parent(), &hand.transform()) << "no hand model left on a free object";
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.GetListenerCount(), 0) << "no lock subscription";

    scene.StepSeconds(0.1f);
    // Only 0.1 s after the first firing, so it is ignored. The next try comes 0.21 s after that
    // firing and works. It is also just 0.11 s after the ignored one, so a refused grab does not
    // start the wait again.
    scene.Hold(hand, button);
    EXPECT_EQ(fired, 1);
    scene.StepSeconds(0.11f);
    scene.Hold(hand, button);
    EXPECT_EQ(fired, 2);
}

// ---------------------------------------------------------------- held frames

struct BreakCase {
    const char* name;
    float breakDistance;
    float handMove;       // metres, in one jump
    int framesAfterMove;  // frames before the check
    bool expectHeld;
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class BreakDistanceTest : public ::testing::TestWithParam<BreakCase> {};

// The box stays put and only the hand leaves, so the gap between them is exactly the hand's move.
TEST_P(BreakDistanceTest, AHandTooFarFromTheGrabPositionLetsGo) {
    const BreakCase& c = GetParam();
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject&, Grabbable& g) {
        g.BreakDistance = c.breakDistance;
        g.GrabPhysics = GrabPhysics::None;  // the object stays put while the hand leaves
    });
    scene.Step();
    scene.Hold(hand, box);
    // Lets the box rest for a while first, since a recent move of the object itself puts off the
    // break, as the next test shows.
    scene.Step(20);
    hand.transform().SetPosition(Vector3(c.handMove, 1, 0));
    scene.Step(c.framesAfterMove);
    EXPECT_EQ(box.BeingHeld, c.expectHeld);
    // The message must appear just when the hold breaks. It ties the drop to the distance check
    // and not to some other release.
    bool logged = scene.world.log().Contains("Break Distance Exceeded. Dropping item.");
    EXPECT_EQ(logged, !c.expectHeld);
}

// A distance of 0 switches the check off, so even 5 m keeps the hold. With a limit of 0.5 m, 0.4 m
// holds and 0.6 m lets go within two frames.
INSTANTIATE_TEST_SUITE_P(Distances, BreakDistanceTest,
                         ::testing::Values(BreakCase{"ZeroNeverBreaks", 0.0f, 5.0f, 5, true},
                                           BreakCase{"WithinTheDistance", 0.5f, 0.4f, 5, true},
                                           BreakCase{"BeyondTheDistance", 0.5f, 0.6f, 2, false}),
                         testsupport::CaseName());

TEST(BreakDistance, AnObjectThatMovedRecentlyDoesNotBreak) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject&, Grabbable& g) {
        g.BreakDistance = 0.5f;
        g.GrabPhysics = GrabPhysics::None;
    });
    scene.Step();
    scene.Hold(hand, box);
    // Long enough for the grab itself not to count as the recent move, so that only the jump below
    // can delay the break.
    scene.StepSeconds(0.3f);
    // The object itself jumps 0.2 m (it was just moved): the far hand does not break the hold yet.
    box.transform().SetPosition(Vector3(0, 1.2f, 0));
    hand.transform().SetPosition(Vector3(2, 1, 0));
    // The hand is 2 m away, four times the limit, and the hold still lasts at 0.15 s after the
    // jump. At 0.25 s it is gone, so the grace period ends somewhere between the two.
    scene.StepSeconds(0.15f);
    EXPECT_TRUE(box.BeingHeld);
    scene.StepSeconds(0.1f);
    EXPECT_FALSE(box.BeingHeld);
}

TEST(HeldInput, EachHoldingHandDispatchesItsOwnInputPrimaryFirst) {
    Hands h;
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        h.scene, "Box", Vector3(0, 1, 0),
        [](engine::GameObject&, Grabbable& g) { g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab; },
        &events);
    h.scene.Step();
    h.scene.Hold(h.right, box);
    h.scene.Hold(h.left, box);
    // Cleared after both grabs, so that the values below come from exactly one step.
    events->triggerValues.clear();
    h.scene.log.clear();
    h.scene.bridge.RightTrigger = 0.75f;
    h.scene.bridge.LeftTrigger = 0.25f;
    h.scene.bridge.AButton = true;      // button 1 of the right hand
    h.scene.bridge.XButtonDown = true;  // button 1 (down) of the left hand
    h.scene.bridge.YButtonUp = true;    // button 2 (up) of the left hand
    // Button 2 (up) of the right hand is kept off, so the Button2Up in the log can only come from
    // the left hand.
    h.scene.bridge.BButtonUp = false;
    h.scene.Step();
    // Each hand passes on its own trigger, the primary's 0.75 before the second hand's 0.25. A
    // single merged value or the opposite order would fail.
    EXPECT_EQ(events->triggerValues, (std::vector<float>{0.75f, 0.25f}));
    // The right hand's button comes before both of the left hand's, so one hand's input is
    // finished before the next one starts.
    EXPECT_EQ(h.scene.log, (std::vector<std::string>{"Box:Button1", "Box:Button1Down", "Box:Button2Up"}));
}

TEST(HeldInput, ALateEventComponentGetsClosestCallbacksButNoGrabOrInputCallbacks) {
    GrabScene scene;
    // Starts 5 m away so that the box cannot become the closest candidate before the late
    // component has been added.
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(5, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    // Added once the box is complete. It hears about the closest candidate but not about grabs or
    // input, so a component that needs those has to be there when the grabbable is set up.
    CallbackLog& late = scene.AddLateLog(box, "late");
    scene.Step();
    hand.transform().SetPosition(Vector3(0, 1, 0));
    scene.Step(2);
    EXPECT_EQ(late.Count("BecomesClosest(hand)"), 1);
    scene.Squeeze(ControllerHand::Right);
    // Gives the held frame a trigger press to report, so an empty list means the component was
    // passed over and not that there was nothing to send.
    scene.bridge.RightTriggerDown = true;
    scene.Step();
    ASSERT_TRUE(box.BeingHeld);
    EXPECT_EQ(late.Count("OnGrab"), 0);
    EXPECT_EQ(late.Count("TriggerDown"), 0);
    EXPECT_TRUE(late.triggerValues.empty());
}

// ---------------------------------------------------------------- contacts

TEST(HeldContacts, NamedProjectilesNeverCountAndACharacterControllerIsIgnoredForGood) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    // The bullet and the wall have the same kind of collider and differ only in the object's name,
    // so it is the name that rules the bullet out.
    engine::GameObject& bullet = scene.world.CreateGameObject("SmallBulletCasing");
    auto& bulletCollider = bullet.AddComponent<engine::BoxCollider>();
    engine::GameObject& wall = scene.world.CreateGameObject("Wall");
    auto& wallCollider = wall.AddComponent<engine::BoxCollider>();
    engine::GameObject& player = scene.world.CreateGameObject("Player");
    auto& controller = player.AddComponent<engine::CharacterController>();
    scene.Step();
    scene.Hold(hand, box);

    EXPECT_FALSE(box.IsValidCollision(&bulletCollider));
    EXPECT_TRUE(box.IsValidCollision(&wallCollider));
    // This query also has an effect: asking about a character controller makes the physics ignore
    // it. The next checks rely on this call having run.
    EXPECT_FALSE(box.IsValidCollision(&controller));
    auto* own = box.GetComponent<engine::Collider>();
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*own, controller))
        << "the object's own collider is paired";
    // Guards against pairing the controller with itself in place of the object's collider.
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(controller, controller));
}

TEST(HeldContacts, ContactsWhileHeldAreCountedOnceAndEndWithTheContact) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [](engine::GameObject&, Grabbable& g) {
        // With this mode the grab does not drive the body, so the contact depends on where the
        // wall is put.
        g.GrabPhysics = GrabPhysics::None;
    });
    engine::GameObject& wall = scene.world.CreateGameObject("Wall");
    // With a size of 0.1 the wall's near face lies at z = 0.04, close enough to touch the box at
    // the origin of the z axis.
    wall.transform().SetPosition(Vector3(0, 1, 0.09f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
    scene.Step();
    scene.Hold(hand, box);
    scene.Step(3);
    // The contact has lasted for several steps but must be listed once. Duplicates would outlive
    // its end and keep the box marked as touching.
    ASSERT_EQ(box.collisions.size(), 1u);
    EXPECT_TRUE(box.RecentlyCollided());
    EXPECT_EQ(box.LastNoCollisionSeconds(), 0.0f);
    wall.transform().SetPosition(Vector3(0, 1, 2));
    // The time without contact restarts from zero when the wall leaves, and each of the ten steps
    // adds one frame to it.
    scene.Step(10);
    EXPECT_TRUE(box.collisions.empty());
    EXPECT_NEAR(box.LastNoCollisionSeconds(), 10 * kFrame, 0.001f) << "every frame without a contact counts";
    EXPECT_FALSE(box.RecentlyCollided());
}

}  // namespace
}  // namespace Torvik

namespace Torvik {
namespace {

using namespace grab_test;

// ---------------------------------------------------------------- wake, body routines and copies

TEST(GrabbableWake, TakesTheWorldScaleUnderAParentAndRebuildsItsBodyFromTheWakeValues) {
    GrabScene scene;
    engine::GameObject& shelf = scene.world.CreateGameObject("Shelf");
    shelf.transform().SetLocalScale(Vector3(2.0f));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable&) {
        // Parented with its local values kept. The shelf's scale of 2 times the local 0.5 then
        // gives a world scale of 1, the value expected in OriginalScale.
        go.transform().SetParent(&shelf.transform(), false);
        go.transform().SetLocalScale(Vector3(0.5f));
        auto* body = go.GetComponent<engine::Rigidbody>();
        body->SetMass(3.0f);
        body->SetDrag(0.2f);
        body->SetIsKinematic(true);
    });
    ExpectNear(box.OriginalScale(), Vector3(1.0f));
    EXPECT_TRUE(box.CanBeMoved());
    // The set-up callback never writes this limit, so 25 comes from the grabbable, which must
    // apply it again to a rebuilt body.
    EXPECT_EQ(GrabScene::BodyOf(box).maxAngularVelocity(), 25.0f);

    box.DestroyRigidbody();
    // The body is gone only after a step, and the rebuild has to start from an object without one.
    scene.Step();
    EXPECT_EQ(box.GetComponent<engine::Rigidbody>(), nullptr);
    box.RebuildRigidbody();
    engine::Rigidbody& rebuilt = GrabScene::BodyOf(box);
    // The old body no longer exists to copy from, so mass, drag and the kinematic flag must have
    // been remembered from before the first step.
    EXPECT_EQ(rebuilt.mass(), 3.0f);
    EXPECT_FLOAT_EQ(rebuilt.drag(), 0.2f);
    EXPECT_TRUE(rebuilt.isKinematic());
    EXPECT_FALSE(rebuilt.useGravity());
    EXPECT_EQ(rebuilt.maxAngularVelocity(), 25.0f);
    box.ResetScale();
    ExpectNear(box.transform().localScale(), Vector3(1.0f));  // the wake scale, written locally
}

TEST(GrabbableWake, FindsThePlayerControllerUnderThePlayerTagFirst) {
    GrabScene scene;
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    // Also asks before a controller exists. The empty answer must not be remembered, or the lookup
    // further down would still return null.
    EXPECT_EQ(box.GetTorvikPlayerController(), nullptr);
    TorvikPlayerController* elsewhere = nullptr;
    TorvikPlayerController* tagged = nullptr;
    scene.world.Build([&] {
        // The untagged controller is created first, so a search that simply took the earliest one
        // would choose it and fail.
        elsewhere = &scene.world.CreateGameObject("Spare").AddComponent<TorvikPlayerController>();
        engine::GameObject& player = scene.world.CreateGameObject("PlayerRig");
        // The tag sits on the parent and the controller on its child, so the lookup has to search
        // below the tagged object.
        player.SetTag("Player");
        tagged = &scene.world.CreateGameObject("Controller", &player.transform())
                      .AddComponent<TorvikPlayerController>();
    });
    EXPECT_EQ(box.GetTorvikPlayerController(), tagged);
    scene.world.Destroy(&tagged->gameObject());
    scene.Step();
    // The found controller is kept between calls, so its destruction has to be noticed. With
    // nothing left under the tag, the search falls back to one anywhere in the scene.
    EXPECT_EQ(box.GetTorvikPlayerController(), elsewhere) << "a destroyed one is looked up again";
}

TEST(GrabbableCopy, ACopyOfAHeldObjectStartsFreeWithItsOwnGrabPoints) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable& g) {
        engine::GameObject& point = scene.world.CreateGameObject("Handle", &go.transform());
        point.AddComponent<GrabPoint>();
        // The point is a child of the box and is listed in the grabbable, which gives the copy a
        // reference it must redirect to its own child.
        g.GrabPoints.emplace_back(&point.transform());
    });
    scene.Step();
    scene.Hold(hand, box);
    engine::GameObject& copy =
        scene.world.Instantiate(box.gameObject(), Vector3(2, 1, 0), Quaternion(1, 0, 0, 0));
    Grabbable& twin = *copy.GetComponent<Grabbable>();
    EXPECT_FALSE(twin.BeingHeld);
    EXPECT_TRUE(twin.HeldByGrabbers().empty());
    EXPECT_EQ(twin.GetPrimaryGrabber(), nullptr);
    ASSERT_EQ(twin.GrabPoints.size(), 1u);
    // If the copy still pointed at the original's grab point, moving one object would shift where
    // the other is held.
    EXPECT_EQ(twin.GrabPoints[0]->parent(), &copy.transform());
    EXPECT_TRUE(box.BeingHeld);
    // Further steps make sure the copy does not pick up the hold later and that the original does
    // not lose it because of the copy.
    scene.Step(3);
    EXPECT_TRUE(box.BeingHeld);
    EXPECT_FALSE(twin.BeingHeld);
}

}  // namespace
}  // namespace Torvik

namespace Torvik {
namespace {

using namespace grab_test;

// Lets go of its object from inside the held-input callbacks (a weapon that drops itself).
class DropOnTrigger : public GrabbableEvents {
public:
    // Counted before the drop, so every dispatched call shows, even one that arrives when the
    // object is already free.
    int triggers = 0;
    void OnTrigger(float value) override {
        ++triggers;
        // Only a pull above 0.5 drops the object. Calls with a smaller value are just counted.
        if (value > 0.5f && grab) grab->DropItem(false, true);
    }
};

TEST(HeldInput, ACallbackThatLetsGoMidDispatchEndsTheFrameSafely) {
    GrabScene scene;
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(0.1f, 1, 0));
    DropOnTrigger* dropper = nullptr;
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable& g) {
        g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
        // With Drop, the one call in the callback frees both hands, so the set of holders changes
        // while it is being worked through.
        g.TwoHandedDropBehavior = TwoHandedDropMechanic::Drop;
        dropper = &go.AddComponent<DropOnTrigger>();
    });
    scene.Step();
    scene.Hold(right, box);
    scene.Hold(left, box);
    // The counter restarts so that it covers only the step below, and not the frames around the
    // two grabs.
    dropper->triggers = 0;
    scene.bridge.RightTrigger = 1.0f;
    // The right hand comes first with 1.0, which counts one call and frees both hands. The left
    // hand's turn still follows and makes it two, so callbacks must expect to run once more after
    // the object has been let go.
    scene.Step();
    EXPECT_FALSE(box.BeingHeld);
    EXPECT_FALSE(right.HoldingItem());
    EXPECT_FALSE(left.HoldingItem());
    EXPECT_EQ(dropper->triggers, 2) << "the holders were walked over a copy: the left hand still dispatched";
    scene.Step(2);
}

TEST(RemoteFlight, AZeroGrabSpeedFlightStaysPutAndTimesOut) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& far = scene.MakeBox("Far", Vector3(0, 1, 2), [](engine::GameObject&, Grabbable& g) {
        g.RemoteGrabbable = true;
        // A box that never gets nearer cannot finish its flight by arriving, so only a time limit
        // can end it.
        g.GrabSpeed = 0.0f;
    });
    // Puts the box among the remote candidates directly, since at 2 m it is not within the hand's
    // near reach.
    hand.GetComponent<GrabbablesInTrigger>()->AddValidRemoteGrabbable(far.GetComponent<engine::Collider>(),
                                                                      &far);
    scene.Step();
    scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(far.RemoteGrabbing());
    scene.StepSeconds(1.0f);
    ExpectNear(far.transform().position(), Vector3(0, 1, 2));
    // Speed zero must not put NaN or infinity into the rotation, which would then spread to
    // everything placed relative to the box.
    EXPECT_TRUE(engine::IsFinite(far.transform().rotation()));
    // Brings the total to 5.2 s. The flight was still on when it started and must have timed out
    // by now, and the hand and the object both have to forget it, or the hand would stay blocked.
    scene.StepSeconds(4.2f);
    EXPECT_FALSE(far.RemoteGrabbing());
    EXPECT_FALSE(hand.RemoteGrabbingItem());
}

}  // namespace
}  // namespace Torvik
