/*
 * Drives a real grab scene and checks where a held object ends up when the rig under the hand
 * moves. The parameterized test records the object's pose relative to the hand, raises a before
 * event, moves the rig, raises the after event and compares poses with no scene step in between,
 * so the result comes from the event callbacks and the transforms, not from physics catching up.
 * The other tests count listeners on the same static events and request the lock by hand. Those
 * events outlive a scene, so the counts expect that earlier scenes left no listener behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "grab/GrabTestScene.h"
#include "player/PlayerRotation.h"
#include "player/PlayerTeleport.h"
#include "player/SmoothLocomotion.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;

enum class RigMove { Teleport, SnapTurn, SmoothMove };

// One row of the table. A false followsPosition means the object must still be at its old world
// position, whereas a false followsRotation leaves the rotation unchecked.
struct LockCase {
    const char* name;
    GrabPhysics physics;
    bool parentToHands;
    RigMove move;
    bool followsPosition;  // the object arrives where the hand took it
    bool followsRotation;  // ... turned with it
    // gtest finds this friend by argument-dependent lookup and prints the row's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};

class GrabLockTest : public ::testing::TestWithParam<LockCase> {};

// The hand rides on a rig that teleports 5 m and turns 90 degrees, or walks 0.3 m, between the
// rig's before and after callbacks; a held object is locked to the hand across the move.
TEST_P(GrabLockTest, AHeldObjectArrivesWithTheHandAcrossTheRigsMove) {
    const LockCase& c = GetParam();
    GrabScene scene;
    engine::GameObject& rig = scene.world.CreateGameObject("Rig");
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    hand.transform().SetParent(&rig.transform(), true);
    engine::GameObject& shelf = scene.world.CreateGameObject("Shelf");
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0.05f), [&](engine::GameObject& go, Grabbable& g) {
        // A parent other than null lets the last check tell a restored parent from one that was
        // merely cleared.
        go.transform().SetParent(&shelf.transform(), true);
        g.GrabPhysics = c.physics;
        g.ParentToHands = c.parentToHands;
    });
    scene.Step();
    scene.Hold(hand, box);
    scene.StepSeconds(0.3f);  // settled in the hand
    const Vector3 localBefore = hand.transform().InverseTransformPoint(box.transform().position());
    const Quaternion turnBefore = engine::Inverse(hand.transform().rotation()) * box.transform().rotation();
    const Vector3 worldBefore = box.transform().position();
    // Read after the grab, so in the parented row this is whatever parent the hold itself has set,
    // not necessarily the shelf.
    engine::Transform* parentBefore = box.transform().parent();

    switch (c.move) {
        case RigMove::Teleport:
            PlayerTeleport::OnBeforeTeleport.Invoke();
            // The hand goes from (0, 1, 0) to (5, 1, 0). A box 0.05 m ahead of it on z then
            // belongs at (5.05, 1, 0), because the quarter turn swings z onto x.
            rig.transform().SetPositionAndRotation(Vector3(5, 0, 0), engine::Euler(0, 90, 0));
            PlayerTeleport::OnAfterTeleport.Invoke();
            break;
        case RigMove::SnapTurn:
            PlayerRotation::OnBeforeRotate.Invoke();
            // The hand sits on the rig's turning axis, so it turns without changing place and just
            // the box's small offset swings round.
            rig.transform().SetRotation(engine::Euler(0, 90, 0));
            PlayerRotation::OnAfterRotate.Invoke();
            break;
        case RigMove::SmoothMove:
            SmoothLocomotion::OnBeforeMove.Invoke();
            rig.transform().SetPosition(Vector3(0.3f, 0, 0));
            SmoothLocomotion::OnAfterMove.Invoke();
            break;
    }

    // TransformPoint uses the hand's pose after the move, so the saved local offset yields the new
    // world position.
    Vector3 expected = c.followsPosition ? hand.transform().TransformPoint(localBefore) : worldBefore;
    ExpectNear(box.transform().position(), expected, 0.002f);
    if (c.followsRotation) {
        Quaternion turnAfter = engine::Inverse(hand.transform().rotation()) * box.transform().rotation();
        EXPECT_LT(engine::Angle(turnAfter, turnBefore), 0.1f);
    }
    EXPECT_EQ(box.transform().parent(), parentBefore) << "the lock gives the object back to its parent";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GrabLockTest,
    ::testing::Values(
        LockCase{"VelocityTeleport", GrabPhysics::Velocity, false, RigMove::Teleport, true, true},
        LockCase{"VelocitySnapTurn", GrabPhysics::Velocity, false, RigMove::SnapTurn, true, true},
        LockCase{"VelocitySmoothMove", GrabPhysics::Velocity, false, RigMove::SmoothMove, true, false},
        LockCase{"JointTeleport", GrabPhysics::PhysicsJoint, false, RigMove::Teleport, true, true},
        LockCase{"JointSmoothMove", GrabPhysics::PhysicsJoint, false, RigMove::SmoothMove, true, false},
        LockCase{"KinematicTeleport", GrabPhysics::Kinematic, false, RigMove::Teleport, true, true},
        LockCase{"KinematicSmoothMove", GrabPhysics::Kinematic, false, RigMove::SmoothMove, true, false},
        LockCase{"KinematicParentedSmoothMove", GrabPhysics::Kinematic, true, RigMove::SmoothMove, true,
                 true},
        LockCase{"FixedJointTeleport", GrabPhysics::FixedJoint, false, RigMove::Teleport, true, true},
        LockCase{"FixedJointIgnoresSmoothMoves", GrabPhysics::FixedJoint, false, RigMove::SmoothMove, false,
                 false},
        LockCase{"NoneIsNeverLocked", GrabPhysics::None, false, RigMove::Teleport, false, false}),
    testsupport::CaseName());

// The lever is held first and must add no listener. The hand then takes the box, and a count of 1
// instead of 2 shows that the lever still contributes nothing.
TEST(GrabLock, AnObjectThatCannotBeMovedIsNeverSubscribedAndAReleaseUnsubscribes) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& lever = scene.MakeBox("Lever", Vector3(0, 1, 0), [](engine::GameObject& go, Grabbable&) {
        go.AddComponent<engine::ConfigurableJoint>();  // jointed to the world: not free to move
    });
    Grabbable& box = scene.MakeBox("Box", Vector3(0.05f, 1, 0));
    scene.Step();
    EXPECT_FALSE(lever.CanBeMoved());
    scene.Hold(hand, lever);
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.GetListenerCount(), 0);
    hand.GrabGrabbable(&box);
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.GetListenerCount(), 1);
    EXPECT_EQ(SmoothLocomotion::OnAfterMove.GetListenerCount(), 1);
    box.DropItem(&hand);
    // One event from each of the three pairs is sampled after the release, mixing before and after
    // halves.
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.GetListenerCount(), 0);
    EXPECT_EQ(PlayerRotation::OnAfterRotate.GetListenerCount(), 0);
    EXPECT_EQ(SmoothLocomotion::OnBeforeMove.GetListenerCount(), 0);
}

TEST(GrabLock, RequestedLocksParentTheObjectToTheHandUntilUnlockedUnlessItTouchesSomething) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [](engine::GameObject&, Grabbable& g) {
        // With no grab physics, a change of parent below can be put down to the lock requests
        // alone.
        g.GrabPhysics = GrabPhysics::None;
    });
    scene.Step();
    scene.Hold(hand, box);
    scene.StepSeconds(0.2f);
    box.RequestLockGrabbable();
    EXPECT_EQ(box.transform().parent(), &hand.transform());
    box.RequestLockGrabbable();
    box.RequestUnlockGrabbable();
    EXPECT_EQ(box.transform().parent(), nullptr) << "one unlock clears every request";

    engine::GameObject& wall = scene.world.CreateGameObject("Wall");
    // The wall is 0.1 m thick around z = 0.09, so its near face lies at z = 0.04, close enough to
    // reach into the box at z = 0. The assertion below stops the test if no contact was
    // registered, since the ignored request would then prove nothing.
    wall.transform().SetPosition(Vector3(0, 1, 0.09f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
    scene.Step();
    ASSERT_TRUE(box.RecentlyCollided());
    box.RequestLockGrabbable();
    EXPECT_EQ(box.transform().parent(), nullptr) << "ignored while touching";
}

}  // namespace
}  // namespace Torvik
