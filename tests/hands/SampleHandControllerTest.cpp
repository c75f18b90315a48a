/*
 * Drives a hand from simulated controllers and checks which component moves its fingers: the
 * blender while the hand is idle, the poser or the auto-poser while something is held. SampleScene
 * builds the hand with all of these on one object and runs a first frame, so the tests begin with
 * a started controller. A test then sets device features or a held object, steps the world and
 * reads the blender's values, the poser's pose or the joint angles. Timing matters throughout,
 * because finger values blend over frames and automatic posing stops after a duration.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/xr/XRDevices.h"
#include "hands/HandTestSupport.h"
#include "hands/PoseableObject.h"
#include "hands/PoserHandFixture.h"
#include "hands/SampleHandController.h"
#include "input/InputBridgeFixture.h"
#include "support/CaseNames.h"

// No test of this program registers the stock poses "Open" and "Closed", so their absence is the
// same for every test whatever the order.

namespace Torvik {
namespace {

using handtest::kFrame;
using handtest::PoserHand;
using testing_support::kLeftHand;
using testing_support::kRightHand;
namespace Usages = engine::CommonUsages;

// A right controller, and a hand with a poser, a blender, an auto-poser and an animator.
struct SampleScene {
    // The order of these members counts: the device service comes from the world and the
    // controller from the service, so each needs the one above it.
    engine::World world;
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    std::shared_ptr<engine::XRDevice> right = xr.AddDevice({.name = "Right", .characteristics = kRightHand});
    std::unique_ptr<PoserHand> hand;
    SampleHandController* sample = nullptr;
    HandPoseBlender* blender = nullptr;
    AutoPoser* autoPoser = nullptr;
    engine::Animator* animator = nullptr;

    // With withBlender false no blender is put on the hand, and the pointer is taken from the
    // sample controller instead.
    explicit SampleScene(bool withBlender = true) {
        world.Build([&] {
            hand = std::make_unique<PoserHand>(world);
            if (withBlender) {
                blender = &hand->root->AddComponent<HandPoseBlender>();
                blender->Pose1 = PoserHand::Open();
                blender->Pose2 = PoserHand::Closed();
            }
            autoPoser = &hand->root->AddComponent<AutoPoser>();
            autoPoser->OpenHandPose = PoserHand::Open();
            autoPoser->ClosedHandPose = PoserHand::Closed();
            animator = &hand->root->AddComponent<engine::Animator>();
            sample = &hand->root->AddComponent<SampleHandController>();
        });
        // Start-up work has to be over before the next line, which reads the blender that the
        // sample controller holds by then.
        world.Step(kFrame);
        if (!blender) blender = sample->poseBlender.get();
    }

    // The world owns the object and the reference stays usable while it lives. The type and pose
    // are filled in after creation, so call this before handing the object to the sample
    // controller.
    PoseableObject& MakeHoldable(PoseableObject::PoseType type, std::shared_ptr<HandPose> pose = nullptr) {
        auto& go = world.CreateGameObject("Holdable");
        auto& poseable = go.AddComponent<PoseableObject>();
        poseable.poseType = type;
        poseable.EquipHandPose = std::move(pose);
        return poseable;
    }
};

// ================================================================ finger values

TEST(SampleHandController, CorrectValueRoundsToThousandthsHalfToEven) {
    struct Case {
        float in, out;
    };
    // 0.0125 is 12.5 thousandths and goes down to the even 12, while 0.0135 is 13.5 and goes up to
    // the even 14. Plain half-up rounding would turn the first into 0.013.
    for (const Case c : {Case{0.0125f, 0.012f}, Case{0.0135f, 0.014f}, Case{0.12345f, 0.123f},
                         Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(SampleHandController::correctValue(c.in), c.out);
    }
}

struct FingerCase {
    friend void PrintTo(const FingerCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    float trigger;
    float grip;
    float indexTouch;
    float thumbTouch;
    const char* thumbButton;  // a bool touch feature set true, or null
    float thumb, index, gripValue;
};

class SampleHandControllerFingers : public ::testing::TestWithParam<FingerCase> {};

// A frame of 0.1 s clamps the blend to 1, so the values land on their targets at once.
TEST_P(SampleHandControllerFingers, ReadTheControllerIntoTheBlender) {
    const FingerCase& c = GetParam();
    SampleScene scene;
    scene.right->SetFeatureValue(Usages::trigger, c.trigger);
    scene.right->SetFeatureValue(Usages::grip, c.grip);
    scene.right->SetFeatureValue(Usages::indexTouch, c.indexTouch);
    scene.right->SetFeatureValue(Usages::thumbTouch, c.thumbTouch);
    // The feature is looked up by its name, so a case can switch on a touch or, as a
    // counter-example, a button that must not count as a thumb touch.
    if (c.thumbButton) scene.right->SetFeatureValue(engine::FeatureUsage<bool>{c.thumbButton}, true);
    scene.world.Step(0.1f);
    EXPECT_FLOAT_EQ(scene.blender->ThumbValue, c.thumb);
    EXPECT_FLOAT_EQ(scene.blender->IndexValue, c.index);
    EXPECT_FLOAT_EQ(scene.blender->GripValue, c.gripValue);
}

// A touched trigger at 0.05 reads as 0.1, but the same value untouched stays 0.05. A thumb touch
// of 0.2 counts as a full 1. Grip 1.7 is clamped to 1, and a value that is not a number must come
// out as 0 so that it cannot spread into the joint rotations.
INSTANTIATE_TEST_SUITE_P(
    Controllers, SampleHandControllerFingers,
    ::testing::Values(
        FingerCase{"RestingIndexIsRaisedToATenth", 0.05f, 0.0f, 1.0f, 0.0f, nullptr, 0.0f, 0.1f, 0.0f},
        FingerCase{"UntouchedTriggerStaysLow", 0.05f, 0.0f, 0.0f, 0.0f, nullptr, 0.0f, 0.05f, 0.0f},
        FingerCase{"PressedTriggerIsRounded", 0.73456f, 0.0f, 1.0f, 0.0f, nullptr, 0.0f, 0.735f, 0.0f},
        FingerCase{"GripIsClampedAndRounded", 0.0f, 1.7f, 0.0f, 0.0f, nullptr, 0.0f, 0.0f, 1.0f},
        FingerCase{"ThumbTouch", 0.0f, 0.3333f, 0.0f, 0.2f, nullptr, 1.0f, 0.0f, 0.333f},
        FingerCase{"PrimaryTouch", 0.0f, 0.0f, 0.0f, 0.0f, "primaryTouch", 1.0f, 0.0f, 0.0f},
        FingerCase{"SecondaryTouch", 0.0f, 0.0f, 0.0f, 0.0f, "secondaryTouch", 1.0f, 0.0f, 0.0f},
        FingerCase{"StickTouch", 0.0f, 0.0f, 0.0f, 0.0f, "primary2DAxisTouch", 1.0f, 0.0f, 0.0f},
        FingerCase{"NotATouchFeature", 0.0f, 0.0f, 0.0f, 0.0f, "primaryButton", 0.0f, 0.0f, 0.0f},
        FingerCase{"NotANumber", std::nanf(""), std::nanf(""), 0.0f, 0.0f, nullptr, 0.0f, 0.0f, 0.0f}),
    testsupport::CaseName());

TEST(SampleHandController, ThumbAndIndexBlendByFrameTimeTimesSpeed) {
    SampleScene scene;
    scene.right->SetFeatureValue(Usages::thumbTouch, 1.0f);
    scene.right->SetFeatureValue(Usages::trigger, 1.0f);
    scene.world.Step(kFrame);
    // The share of the remaining distance covered in one frame, at a speed of 15 per second. At
    // 0.1 s this would be 1.5, hence the clamp in the finger cases above.
    const float blend = kFrame * 15.0f;
    EXPECT_NEAR(scene.blender->ThumbValue, blend, 1e-6f);
    EXPECT_NEAR(scene.blender->IndexValue, blend, 1e-6f);
    scene.world.Step(kFrame);
    // The second frame covers the same share of what is left, not of the whole. With a share of
    // 0.25 the values would run 0.25, then 0.25 + 0.75 * 0.25 = 0.4375.
    EXPECT_NEAR(scene.blender->ThumbValue, blend + (1.0f - blend) * blend, 1e-6f);
}

TEST(SampleHandController, ReadsTheControllerOfItsSide) {
    struct Case {
        ControllerHandedness side;
        float expected;
    };
    // A side of None reads the left controller, so it expects 0.75 like Left.
    for (const Case c : {Case{ControllerHandedness::Right, 0.25f}, Case{ControllerHandedness::Left, 0.75f},
                         Case{ControllerHandedness::None, 0.75f}}) {
        SCOPED_TRACE(static_cast<int>(c.side));
        SampleScene scene;
        auto left = scene.xr.AddDevice({.name = "Left", .characteristics = kLeftHand});
        left->SetFeatureValue(Usages::grip, 0.75f);
        scene.right->SetFeatureValue(Usages::grip, 0.25f);
        scene.sample->ControllerSide = c.side;
        scene.world.Step(kFrame);
        // One short frame is enough for an exact match because the grip value is not blended over
        // time as thumb and index are.
        EXPECT_FLOAT_EQ(scene.blender->GripValue, c.expected);
        // The list is reached through the class and not through one hand. It must hold both
        // controllers, and a lower bound leaves room for further devices.
        EXPECT_GE(SampleHandController::devices->size(), 2u);
    }
}

// The grip is closed first, so the zero and the open fingers at the end come from losing the
// device and not from the starting state.
TEST(SampleHandController, WithoutAControllerTheHandOpens) {
    SampleScene scene;
    scene.right->SetFeatureValue(Usages::grip, 1.0f);
    scene.world.Step(0.1f);
    scene.xr.RemoveDevice(*scene.right);
    scene.world.Step(0.1f);
    EXPECT_FALSE(scene.sample->controller.isValid());
    EXPECT_EQ(scene.blender->GripValue, 0.0f);
    EXPECT_LT(scene.hand->LargestAngleTo(*PoserHand::Open()), 1e-3f);
}

// ================================================================ holding

TEST(SampleHandController, AHeldPoseIsSetOncePerHold) {
    SampleScene scene;
    // Angles that differ from both Open and Closed, so reaching them cannot be the blender's
    // doing.
    auto grip = PoserHand::Pose("Grip", 60.0f, 40.0f, 10.0f);
    PoseableObject& first = scene.MakeHoldable(PoseableObject::PoseType::HandPose, grip);
    PoseableObject& second = scene.MakeHoldable(PoseableObject::PoseType::HandPose, PoserHand::Closed());
    scene.sample->SetCurrentlyHeldObject(&first.gameObject());
    // A pose is approached over several frames; a full second lets the fingers arrive before the
    // angles are measured.
    scene.world.Run(1.0f, kFrame);
    EXPECT_EQ(scene.hand->poser->CurrentPose, grip);
    // The animator and the auto-poser are switched off during the hold, so neither can write to
    // the joints that the poser is moving.
    EXPECT_FALSE(scene.animator->enabled());
    EXPECT_FALSE(scene.autoPoser->enabled());
    EXPECT_LT(scene.hand->LargestAngleTo(*grip), 1e-3f);

    // Another object taken during the same hold keeps the first pose.
    scene.sample->SetCurrentlyHeldObject(&second.gameObject());
    scene.world.Run(0.5f, kFrame);
    EXPECT_EQ(scene.hand->poser->CurrentPose, grip);

    // Releasing takes effect inside the call: the flag, the poser and its cleared pose are checked
    // before another frame runs.
    scene.sample->ClearCurrentlyHeldObject();
    EXPECT_FALSE(scene.sample->wasHoldingObject);
    EXPECT_TRUE(scene.hand->poser->enabled());
    EXPECT_FALSE(scene.hand->poser->CurrentPose);
    scene.world.Step(kFrame);
    EXPECT_LT(scene.hand->LargestAngleTo(*PoserHand::Open()), 1e-3f);  // the idle blend again

    // The same pose held again moves the fingers there again.
    scene.sample->SetCurrentlyHeldObject(&first.gameObject());
    scene.world.Run(1.0f, kFrame);
    EXPECT_LT(scene.hand->LargestAngleTo(*grip), 1e-3f);
}

// Both a plain object and null are refused at once, without a frame in between, so HoldingObject
// stays false.
TEST(SampleHandController, AnObjectWithoutPoseInformationIsNotHeld) {
    SampleScene scene;
    auto& plain = scene.world.CreateGameObject("Plain");
    scene.sample->SetCurrentlyHeldObject(&plain);
    EXPECT_FALSE(scene.sample->HoldingObject());
    scene.sample->SetCurrentlyHeldObject(nullptr);
    EXPECT_FALSE(scene.sample->HoldingObject());
}

struct AutoPoseKind {
    friend void PrintTo(const AutoPoseKind& c, std::ostream* os) { *os << c.name; }
    std::string name;
    PoseableObject::PoseType type;
};

class SampleHandControllerAutoPose : public ::testing::TestWithParam<AutoPoseKind> {};

TEST_P(SampleHandControllerAutoPose, RunsForTheObjectsDurationThenStops) {
    SampleScene scene;
    // The auto-poser is switched off and a pose is left on the poser beforehand. The checks after
    // the first frame then prove that the hold itself turns the one on and clears the other.
    scene.autoPoser->SetEnabled(false);
    scene.hand->poser->CurrentPose = PoserHand::Closed();
    PoseableObject& held = scene.MakeHoldable(GetParam().type);
    scene.sample->SetCurrentlyHeldObject(&held.gameObject());
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.autoPoser->enabled());
    EXPECT_TRUE(scene.autoPoser->UpdateContinuously);
    EXPECT_FALSE(scene.animator->enabled());
    EXPECT_FALSE(scene.hand->poser->CurrentPose);
    // The holdable keeps its default duration of 0.15 s. One frame plus 0.13 s stays just short of
    // it, and the further 0.03 s below goes past it.
    scene.world.Run(0.13f, kFrame);
    EXPECT_TRUE(scene.autoPoser->UpdateContinuously);
    scene.world.Run(0.03f, kFrame);
    EXPECT_FALSE(scene.autoPoser->UpdateContinuously);
}

// Both kinds must stop after the duration, so Continuous gets the same expectations as Once.
INSTANTIATE_TEST_SUITE_P(Kinds, SampleHandControllerAutoPose,
                         ::testing::Values(AutoPoseKind{"Once", PoseableObject::PoseType::AutoPoseOnce},
                                           AutoPoseKind{"Continuous",
                                                        PoseableObject::PoseType::AutoPoseContinuous}),
                         testsupport::CaseName());

TEST(SampleHandController, ANewAutoPoseHoldCancelsTheLastHoldsPendingStop) {
    SampleScene scene;
    PoseableObject& first = scene.MakeHoldable(PoseableObject::PoseType::AutoPoseOnce);
    PoseableObject& second = scene.MakeHoldable(PoseableObject::PoseType::AutoPoseOnce);
    second.AutoPoseDuration = 0.3f;
    scene.sample->SetCurrentlyHeldObject(&first.gameObject());
    scene.world.Run(0.05f, kFrame);
    scene.sample->ClearCurrentlyHeldObject();
    scene.sample->SetCurrentlyHeldObject(&second.gameObject());
    scene.world.Run(0.2f, kFrame);  // past the first hold's 0.15 s
    EXPECT_TRUE(scene.autoPoser->UpdateContinuously);
    scene.world.Run(0.15f, kFrame);
    EXPECT_FALSE(scene.autoPoser->UpdateContinuously);
}

TEST(SampleHandController, OtherPoseKindsLeaveTheHandAlone) {
    for (auto type : {PoseableObject::PoseType::Animator, PoseableObject::PoseType::Other,
                      PoseableObject::PoseType::None}) {
        SCOPED_TRACE(static_cast<int>(type));
        SampleScene scene;
        // A hand pose is attached although the type does not ask for one, to show that the type
        // decides and not the presence of a pose.
        PoseableObject& held = scene.MakeHoldable(type, PoserHand::Closed());
        scene.sample->SetCurrentlyHeldObject(&held.gameObject());
        scene.world.Run(0.5f, kFrame);
        // The hold is still recorded, even though the animator, the poser and the auto-poser are
        // left as they were.
        EXPECT_TRUE(scene.sample->wasHoldingObject);
        EXPECT_TRUE(scene.animator->enabled());
        EXPECT_FALSE(scene.hand->poser->CurrentPose);
        EXPECT_FALSE(scene.autoPoser->UpdateContinuously);
    }
}

// ================================================================ set-up

TEST(SampleHandController, ABlenderAddedAtStartGoesOnThePosersObject) {
    engine::World world;
    std::unique_ptr<PoserHand> hand;
    SampleHandController* sample = nullptr;
    // The sample controller sits on the rig and the poser on a child, so a blender put on the
    // controller's own object would be on the wrong one.
    world.Build([&] {
        auto& rig = world.CreateGameObject("HandRig");
        sample = &rig.AddComponent<SampleHandController>();
        hand = std::make_unique<PoserHand>(world, &rig.transform());
    });
    world.Step(kFrame);
    // A second frame gives any repeated warning the chance to show up in the counts below.
    world.Step(kFrame);
    // A fatal check, because the lines after it dereference the blender.
    ASSERT_TRUE(sample->poseBlender);
    EXPECT_EQ(&sample->poseBlender->gameObject(), hand->root);
    EXPECT_EQ(sample->poseBlender->handPoser(), hand->poser);
    EXPECT_FALSE(sample->poseBlender->UpdatePose);
    // Without the stock poses registered the blender has nothing to show, warned about once each.
    EXPECT_FALSE(sample->poseBlender->Pose1);
    EXPECT_EQ(world.log().Count("\"Open\""), 1);
    EXPECT_EQ(world.log().Count("\"Closed\""), 1);
}

TEST(SampleHandController, NoPoserIsOneErrorAndAnIdleHand) {
    engine::World world;
    SampleHandController* sample = nullptr;
    world.Build([&] { sample = &world.CreateGameObject("Bare").AddComponent<SampleHandController>(); });
    auto& held = world.CreateGameObject("Held").AddComponent<PoseableObject>();
    // A valid poseable object is offered before the first frame, yet without a poser the hold must
    // never start.
    sample->SetCurrentlyHeldObject(&held.gameObject());
    // Many frames run, so an error logged per frame would push the count above one.
    world.Run(0.5f, kFrame);
    EXPECT_EQ(world.log().Count("found no HandPoser"), 1);
    EXPECT_FALSE(sample->wasHoldingObject);
}

}  // namespace
}  // namespace Torvik
