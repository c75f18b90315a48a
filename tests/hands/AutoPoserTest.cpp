/*
 * Checks how AutoPoser finds a grip by closing the fingers step by step from an open to a closed
 * pose until the fingertips touch a collider. AutoScene builds a hand and, if wanted, a handle
 * below its fingers, and runs one frame before a test begins. GetAutoPose returns the pose it
 * found and must leave the hand as it was, so tests take a Snapshot before and after and then show
 * the result with SetJointsExactly. The last tests let the component pose the hand itself over
 * many frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "hands/FingerTipCollider.h"
#include "hands/HandTestSupport.h"
#include "hands/PoserHandFixture.h"

namespace Torvik {
namespace {

using engine::Quaternion;
using engine::Vector3;
using handtest::kFrame;
using handtest::PoserHand;

// Height of the handle's upper face. The box is 0.1 m high and centred 0.05 m lower, so it spans y
// from -0.12 to -0.02.
constexpr float kHandleTop = -0.02f;
// A layer of its own lets a mask leave out the handle and nothing else.
constexpr int kHandleLayer = 9;

// A hand at the origin with its fingers along +z, and optionally a handle just under them.
struct AutoScene {
    // Declared before the hand so that it is destroyed after it; the raw pointers below refer to
    // components on objects in this world.
    engine::World world;
    std::unique_ptr<PoserHand> hand;
    AutoPoser* autoPoser = nullptr;
    engine::BoxCollider* handle = nullptr;

    explicit AutoScene(bool withHandle) {
        if (withHandle) {
            auto& box = world.CreateGameObject("Handle");
            box.SetLayer(kHandleLayer);
            box.transform().SetPosition(Vector3(0.0f, kHandleTop - 0.05f, 0.18f));
            handle = &box.AddComponent<engine::BoxCollider>();
            handle->SetSize(Vector3(0.3f, 0.1f, 0.24f));
        }
        // The hand and both poses are set up inside one Build, so the poser already has its poses
        // when the first frame runs.
        world.Build([&] {
            hand = std::make_unique<PoserHand>(world);
            autoPoser = &hand->root->AddComponent<AutoPoser>();
            autoPoser->OpenHandPose = PoserHand::Open();
            autoPoser->ClosedHandPose = PoserHand::Closed();
        });
        world.Step(kFrame);
    }
    HandPoser& poser() { return *hand->poser; }

    // Every joint's local pose, to compare before and after.
    std::vector<std::pair<Vector3, Quaternion>> Snapshot() const {
        // The wrist comes first, then the joints finger by finger. The order is fixed, so two
        // snapshots can be compared element by element with exact equality.
        std::vector<std::pair<Vector3, Quaternion>> out;
        out.emplace_back(hand->poser->WristJoint->localPosition(), hand->poser->WristJoint->localRotation());
        for (const auto& finger : hand->joints)
            for (const engine::Transform* joint : finger)
                out.emplace_back(joint->localPosition(), joint->localRotation());
        return out;
    }
};

TEST(AutoPoser, WrapsTheFingersAroundAHandleWithoutMovingTheHand) {
    AutoScene scene(/*withHandle=*/true);
    // Starts from a half-bent hand. If the search left the fingers open or closed, or put back one
    // of its own poses, the snapshot would differ.
    scene.poser().UpdateHandPose(*PoserHand::Pose("Half", 20.0f, 10.0f, 0.0f), false);
    const auto before = scene.Snapshot();

    auto result = scene.autoPoser->GetAutoPose();
    ASSERT_TRUE(result);
    EXPECT_EQ(scene.Snapshot(), before);
    for (int f = 0; f < 5; ++f)
        EXPECT_TRUE(scene.autoPoser->fingerHits()[f]) << f;
    EXPECT_TRUE(scene.autoPoser->CollisionDetected());
    // Once every finger has touched, the search stops early, before the step limit.
    EXPECT_LT(scene.autoPoser->stepCount(), AutoPoser::MaxSteps);

    // Shown on the hand, every tip touches the handle and none sinks into it.
    scene.poser().SetJointsExactly(*result);
    const float radius = scene.autoPoser->FingerTipRadius;
    for (int f = 0; f < 5; ++f) {
        const Vector3 tip =
            scene.poser().GetFingerTipPositionWithOffset(PoserHand::ListOf(scene.poser(), f), radius);
        // The tip's centre must be above the handle's top face, and the lowest point of its sphere
        // at most 3 mm above that face. Together they bound the error both ways: a finger that
        // stops too early fails the second check, one that stops too late the first.
        EXPECT_GT(tip.y, kHandleTop) << f;
        EXPECT_LT(tip.y - radius, kHandleTop + 0.003f) << f;
    }
}

// Without a hit nothing ends the search early, so it uses up its steps, and the last step has to
// land on the closed pose itself, not just short of it.
TEST(AutoPoser, NothingToTouchClosesTheHandFullyInThreeHundredSteps) {
    AutoScene scene(/*withHandle=*/false);
    const auto before = scene.Snapshot();
    auto result = scene.autoPoser->GetAutoPose();
    ASSERT_TRUE(result);
    EXPECT_EQ(scene.autoPoser->stepCount(), AutoPoser::MaxSteps);
    EXPECT_FALSE(scene.autoPoser->CollisionDetected());
    EXPECT_EQ(scene.Snapshot(), before);
    scene.poser().SetJointsExactly(*result);
    EXPECT_LT(scene.hand->LargestAngleTo(*PoserHand::Closed()), 1e-3f);
}

// Trying out poses can move joints as well as turn them, here because the closed pose puts the
// second index joint at 0.035 while the hand has it at 0.041. The restore must therefore write
// positions back even though the poser's own position updates are switched off.
TEST(AutoPoser, PutsEveryJointBackWhateverTheUpdateFlags) {
    AutoScene scene(/*withHandle=*/true);
    scene.poser().UpdateJointPositions = false;
    scene.poser().UpdateWristPosition = false;
    scene.hand->joints[1][1]->SetLocalPosition(Vector3(0.001f, 0.0f, 0.041f));
    scene.poser().WristJoint->SetLocalPosition(Vector3(0.0f, 0.002f, 0.0f));
    auto closed = PoserHand::Closed();
    closed->Joints.IndexJoints[1].LocalPosition = Vector3(0.0f, 0.0f, 0.035f);
    scene.autoPoser->ClosedHandPose = closed;
    const auto before = scene.Snapshot();
    ASSERT_TRUE(scene.autoPoser->GetAutoPose());
    EXPECT_EQ(scene.Snapshot(), before);
}

// Each case places the same box where the fingers would meet it, and changes one property that
// should make the search ignore it. The full step count confirms that nothing stopped a finger on
// the way.
TEST(AutoPoser, TriggersOwnCollidersAndMaskedLayersAreNotTouched) {
    struct Case {
        const char* name;
        bool trigger;
        bool onHand;
        int mask;
    };
    for (const Case c : {Case{"Trigger", true, false, ~0}, Case{"OnTheHandItself", false, true, ~0},
                         Case{"MaskedOut", false, false, ~(1 << kHandleLayer)}}) {
        SCOPED_TRACE(c.name);
        // For the hand's own collider the separate handle is left out, otherwise it would be hit
        // and hide the result. The root is at the origin, so the same numbers put the box in the
        // same place.
        AutoScene scene(/*withHandle=*/!c.onHand);
        if (c.onHand) {
            auto& box = scene.hand->root->AddComponent<engine::BoxCollider>();
            box.SetCenter(Vector3(0.0f, kHandleTop - 0.05f, 0.18f));
            box.SetSize(Vector3(0.3f, 0.1f, 0.24f));
        }
        if (scene.handle) scene.handle->SetIsTrigger(c.trigger);
        scene.autoPoser->CollisionLayerMask = c.mask;
        ASSERT_TRUE(scene.autoPoser->GetAutoPose());
        EXPECT_FALSE(scene.autoPoser->CollisionDetected());
        EXPECT_EQ(scene.autoPoser->stepCount(), AutoPoser::MaxSteps);
    }
}

TEST(AutoPoser, AFingerTipColliderSetsItsFingersTestPoint) {
    AutoScene scene(/*withHandle=*/true);
    // A marker far above the index tip never reaches the handle, so that finger closes fully.
    auto& marker = scene.world.CreateGameObject("IndexTipMarker", &scene.hand->tip(1));
    marker.transform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    auto& tip = marker.AddComponent<FingerTipCollider>();
    tip.Radius = 0.001f;
    scene.autoPoser->IndexFingerCollider = &tip;
    auto result = scene.autoPoser->GetAutoPose();
    ASSERT_TRUE(result);
    EXPECT_FALSE(scene.autoPoser->fingerHits()[1]);
    // The middle finger has no marker and still meets the handle, so the override stays with the
    // index finger.
    EXPECT_TRUE(scene.autoPoser->fingerHits()[2]);
    scene.poser().SetJointsExactly(*result);
    EXPECT_LT(scene.hand->LargestAngleTo(*PoserHand::Closed(), 1), 1e-3f);
}

TEST(AutoPoser, MissingPoserOrPosesGiveNoResult) {
    AutoScene scene(/*withHandle=*/true);
    scene.autoPoser->OpenHandPose.reset();
    EXPECT_FALSE(scene.autoPoser->GetAutoPose());
    // The open pose is put back first, so that the next failure can come only from the missing
    // poser.
    scene.autoPoser->OpenHandPose = PoserHand::Open();
    scene.autoPoser->InspectedPose.reset();
    EXPECT_FALSE(scene.autoPoser->GetAutoPose());
    scene.autoPoser->UpdateContinuously = true;
    scene.world.Step(kFrame);  // no poser: nothing to pose, no crash
    EXPECT_FALSE(scene.autoPoser->CollisionPose());
}

TEST(AutoPoser, PosingOnceRunsForAFifthOfASecondAndRestartsWhenAskedAgain) {
    AutoScene scene(/*withHandle=*/true);
    scene.autoPoser->UpdateAutoPoseOnce();
    EXPECT_TRUE(scene.autoPoser->UpdateContinuously);
    scene.world.Run(0.1f, kFrame);
    // Asked again at 0.1 s, which restarts the 0.2 s period. At 0.25 s it is still running, 0.15 s
    // into the new period; at 0.35 s, 0.25 s after the second request, it has ended.
    scene.autoPoser->UpdateAutoPoseOnce();
    scene.world.Run(0.15f, kFrame);
    EXPECT_TRUE(scene.autoPoser->UpdateContinuously);  // 0.25 s after the first request
    scene.world.Run(0.1f, kFrame);
    EXPECT_FALSE(scene.autoPoser->UpdateContinuously);
    // It posed the hand around the handle meanwhile.
    ASSERT_TRUE(scene.autoPoser->CollisionPose());
    // The middle finger's first joint has to be bent by more than 5 degrees from its unrotated
    // state.
    EXPECT_GT(engine::Angle(scene.hand->joints[2][0]->localRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)),
              5.0f);
}

// GetAutoPose alone would return the closed fist here. In continuous mode a search without a hit
// must show the idle pose instead, so an empty hand does not clench.
TEST(AutoPoser, ContinuousPosingWithNothingToTouchShowsTheIdlePose) {
    AutoScene scene(/*withHandle=*/false);
    auto idle = PoserHand::Pose("Idle", 15.0f, 15.0f, 15.0f);
    scene.autoPoser->IdleHandPose = idle;
    scene.autoPoser->UpdateContinuously = true;
    scene.world.Run(1.0f, kFrame);
    EXPECT_LT(scene.hand->LargestAngleTo(*idle), 0.05f);
}

}  // namespace
}  // namespace Torvik
