/*
 * Exercises HandController from its inputs to the pose the model ends up in. Tests write bridge
 * values or hand objects to the grabber, step the scene, and then read the controller's amounts
 * and the state of the blender, hand poser, auto-poser or animator. They cover mounting, idle
 * posing, holding, swapping and dropping, blending on grab points, and a hand with no partners.
 * Several run for a fraction of a second first, because poses and amounts move at a limited rate
 * rather than jumping.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "grab/GrabPoint.h"
#include "hands/HandControllerFixture.h"
#include "input/ControllerOffsetHelper.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using handtest::ExpectNear;
using handtest::HandScene;
using handtest::kFrame;
using handtest::PoserHand;

// ================================================================ amounts from the input bridge

struct AmountCase {
    friend void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    XRInputSource source;
    bool indexTouch;  // the controller reports index touch support
    bool triggerNear;
    float trigger;
    bool thumbNear;
    float point;
    float thumb;
};

class HandControllerAmounts : public ::testing::TestWithParam<AmountCase> {};

// One frame is enough here because these amounts follow the input directly; the smoothing is
// applied later, where the blender and animator are driven.
TEST_P(HandControllerAmounts, FollowTheSourceAndTouchSupport) {
    const AmountCase& c = GetParam();
    HandScene scene;
    scene.bridge->InputSource = c.source;
    scene.bridge->SupportsIndexTouch = c.indexTouch;
    scene.bridge->RightTriggerNear = c.triggerNear;
    scene.bridge->RightTrigger = c.trigger;
    scene.bridge->RightThumbNear = c.thumbNear;
    scene.bridge->RightGrip = 0.6f;
    // The left hand gets a different value, so a controller reading the wrong side would report
    // 0.1 instead of 0.6.
    scene.bridge->LeftGrip = 0.1f;
    scene.world.Step(kFrame);
    EXPECT_FLOAT_EQ(scene.hand->PointAmount, c.point);
    EXPECT_FLOAT_EQ(scene.hand->ThumbAmount, c.thumb);
    EXPECT_FLOAT_EQ(scene.hand->GripAmount, 0.6f);
}

// With the finger near the trigger, the expected point amount is half of what the trigger has left
// to travel: (1 - 0.4) * 0.5 = 0.3. For SteamVR it is a quarter, 0.6 * 0.25 = 0.15. A finger off
// the trigger points fully, even at a trigger value of 0.4, but a fully pressed trigger gives 0
// whatever the touch sensor says.
INSTANTIATE_TEST_SUITE_P(
    Sources, HandControllerAmounts,
    ::testing::Values(
        AmountCase{"TriggerAtFourTenths", XRInputSource::None, false, true, 0.4f, false, 0.3f, 1.0f},
        AmountCase{"SteamAtFourTenths", XRInputSource::SteamVR, false, true, 0.4f, false, 0.15f, 1.0f},
        AmountCase{"ReleasedTriggerPoints", XRInputSource::None, false, false, 0.0f, false, 1.0f, 1.0f},
        AmountCase{"TouchOffTriggerPoints", XRInputSource::None, true, false, 0.4f, false, 1.0f, 1.0f},
        AmountCase{"TouchOnTriggerCurls", XRInputSource::None, true, true, 0.4f, false, 0.3f, 1.0f},
        AmountCase{"TouchFullyPressedStaysCurled", XRInputSource::None, true, false, 1.0f, false, 0.0f, 1.0f},
        AmountCase{"ThumbResting", XRInputSource::None, false, true, 0.5f, true, 0.25f, 0.0f}),
    testsupport::CaseName());

TEST(HandController, AGrabberOfNoSideKeepsThePreviousValues) {
    HandScene scene;
    scene.bridge->RightGrip = 0.7f;
    scene.world.Step(kFrame);
    scene.grabber->HandSide = ControllerHand::None;
    // Changed after the side is cleared, so a controller that still read the bridge would show
    // 0.1.
    scene.bridge->RightGrip = 0.1f;
    scene.world.Step(kFrame);
    EXPECT_FLOAT_EQ(scene.hand->GripAmount, 0.7f);
}

// Unlike a grabber without a side, which freezes the amounts, a disabled grabber resets them: the
// 0.7 from the first frame must not linger.
TEST(HandController, WithoutAnActiveGrabberTheAmountsAreZero) {
    HandScene scene;
    scene.bridge->RightGrip = 0.7f;
    scene.world.Step(kFrame);
    scene.grabber->SetEnabled(false);
    scene.world.Step(kFrame);
    EXPECT_EQ(scene.hand->GripAmount, 0.0f);
    EXPECT_EQ(scene.hand->PointAmount, 0.0f);
    EXPECT_EQ(scene.hand->ThumbAmount, 0.0f);
}

// ================================================================ set-up

TEST(HandController, MountsUnderItsAnchorWithTheControllerOffset) {
    // The helper is added during the build, so its offset is known when the hand mounts. The hand
    // starts at the top level, and its offset must end up as its local position and rotation under
    // the anchor.
    HandScene scene(HandPoserType::HandPoser, [](HandScene& s) {
        auto& offset = s.handObject->AddComponent<ControllerOffsetHelper>();
        offset.OffsetPosition = Vector3(-0.002f, -0.02f, 0.04f);
        offset.OffsetRotation = Vector3(60.0f, 0.0f, 0.0f);
    });
    engine::Transform& hand = scene.handObject->transform();
    EXPECT_EQ(hand.parent(), &scene.anchor.transform());
    ExpectNear(hand.localPosition(), Vector3(-0.002f, -0.02f, 0.04f));
    ExpectNear(hand.localEulerAngles(), Vector3(60.0f, 0.0f, 0.0f), 1e-3f);
    EXPECT_NE(scene.anchor.transform().Find("OffsetHelper"), nullptr);
    // The fixture does not assign this animator to the controller, so the controller has to find
    // it on the model below the hand.
    EXPECT_EQ(scene.hand->HandAnimator.get(), scene.animator);
}

// ================================================================ idle posing

TEST(HandController, IdleFingersStepTowardsTheInputsByAtMostTheRate) {
    HandScene scene;
    scene.bridge->RightThumbNear = true;
    scene.bridge->RightGrip = 1.0f;
    scene.bridge->RightTriggerNear = true;
    scene.bridge->RightTrigger = 0.05f;
    scene.world.Step(kFrame);
    // The idle blend moves by at most 15 per second, so one frame covers this much of the range
    // from 0 to 1.
    const float step = kFrame * 15.0f;
    EXPECT_TRUE(scene.blender->UpdatePose);
    EXPECT_FALSE(scene.animator->enabled());
    EXPECT_NEAR(scene.blender->ThumbValue, step, 1e-6f);
    EXPECT_NEAR(scene.blender->GripValue, step, 1e-6f);
    EXPECT_NEAR(scene.blender->IndexValue, 0.1f, 1e-6f);  // a resting finger's target is raised to 0.1
    scene.world.Step(kFrame);
    EXPECT_NEAR(scene.blender->ThumbValue, 2.0f * step, 1e-6f);
    // Going from 0 to 1 at 15 per second takes about 0.07 s, so 0.2 s is ample.
    scene.Run(0.2f);
    EXPECT_FLOAT_EQ(scene.blender->GripValue, 1.0f);
    // The index finger rests at 0.1 rather than closed, so the comparison starts at the finger
    // after it.
    EXPECT_LT(scene.model->LargestAngleTo(*PoserHand::Closed(), 2), 1e-3f);
}

TEST(HandController, AddsABlenderOnThePosersObjectWhenThereIsNone) {
    HandScene scene(HandPoserType::HandPoser, [](HandScene& s) {
        // Removed during the build, so the controller finds no blender when it sets itself up. The
        // scene's pointer is cleared because its target is gone.
        s.world.DestroyImmediate(s.blender);
        s.blender = nullptr;
    });
    ASSERT_TRUE(scene.hand->poseBlender());
    EXPECT_EQ(&scene.hand->poseBlender()->gameObject(), scene.model->root);
    EXPECT_EQ(scene.hand->poseBlender()->Pose2, scene.hand->DefaultClosePose);
}

// ================================================================ grab, swap, drop, override

TEST(HandController, AStoredPoseIsShownWhileHeldAndTheIdleBlendReturnsOnDrop) {
    HandScene scene;
    auto grip = PoserHand::Pose("Grip", 50.0f, 30.0f, 10.0f);
    Grabbable& box = scene.MakeGrabbable("Box", HandPoseType::HandPose, grip);
    scene.Grab(box);
    scene.Run(0.5f);
    EXPECT_EQ(scene.model->poser->CurrentPose, grip);
    // The blender has to stop while a stored pose is shown, or it would write the same joints as
    // the hand poser.
    EXPECT_FALSE(scene.blender->UpdatePose);
    EXPECT_EQ(scene.hand->PreviousHeldObject.get(), &box.gameObject());
    EXPECT_LT(scene.model->LargestAngleTo(*grip), 1e-3f);

    scene.Drop();
    // Grip, trigger and thumb are all at rest after the drop, so the idle blend settles on the
    // fully open pose.
    scene.Run(0.2f);
    EXPECT_TRUE(scene.blender->UpdatePose);
    EXPECT_FALSE(scene.hand->PreviousHeldObject);
    EXPECT_LT(scene.model->LargestAngleTo(*PoserHand::Open()), 1e-3f);
}

TEST(HandController, ASwapWithoutAnEmptyFrameChangesThePose) {
    HandScene scene;
    auto first = PoserHand::Pose("First", 50.0f, 30.0f, 10.0f);
    auto second = PoserHand::Pose("Second", 10.0f, 60.0f, 30.0f);
    Grabbable& a = scene.MakeGrabbable("A", HandPoseType::HandPose, first);
    Grabbable& b = scene.MakeGrabbable("B", HandPoseType::HandPose, second);
    scene.Grab(a);
    scene.Run(0.3f);
    // Writing the field directly means no frame sees an empty hand. The controller has to notice
    // that the object differs from the previous one instead of waiting for a release.
    scene.grabber->HeldGrabbable = &b;  // held by the same hand from one frame to the next
    scene.Run(0.5f);
    EXPECT_EQ(scene.hand->PreviousHeldObject.get(), &b.gameObject());
    EXPECT_LT(scene.model->LargestAngleTo(*second), 1e-3f);
}

TEST(HandController, APoseTypeWithoutAPoseTakesTheClosedPose) {
    HandScene scene;
    Grabbable& box = scene.MakeGrabbable("Box", HandPoseType::HandPose);
    scene.Grab(box);
    // Checked before any frame passes: the missing pose is already filled in when the grab
    // returns, and it is stored on the grabbable itself.
    EXPECT_EQ(box.SelectedHandPose, scene.hand->DefaultClosePose);
    scene.Run(0.5f);
    EXPECT_LT(scene.model->LargestAngleTo(*PoserHand::Closed()), 1e-3f);
}

TEST(HandController, AnOverrideIsShownWhateverIsHeld) {
    HandScene scene;
    auto fist = PoserHand::Pose("Fist", 80.0f, 80.0f, 40.0f);
    scene.hand->HandPoseOverride = fist;
    // The override is in force before anything is held, so the grab has to leave it in place, and
    // so does the drop further down.
    scene.world.Step(kFrame);
    Grabbable& box =
        scene.MakeGrabbable("Box", HandPoseType::HandPose, PoserHand::Pose("Grip", 20.0f, 20.0f, 0.0f));
    scene.Grab(box);
    scene.Run(0.5f);
    EXPECT_EQ(scene.model->poser->CurrentPose, fist);
    EXPECT_LT(scene.model->LargestAngleTo(*fist), 1e-3f);
    scene.Drop();
    scene.Run(0.2f);
    EXPECT_EQ(scene.model->poser->CurrentPose, fist);
}

// Both types switch the auto-poser on at the grab. After 0.3 s the one-time type, which runs for
// 0.2 s, has switched itself off while the continuous one still runs. A drop ends either of them
// by the next frame and hands the fingers back to the idle blend.
TEST(HandController, AutoPosingOnceRunsAFifthOfASecondAndContinuousUntilTheDrop) {
    struct Case {
        HandPoseType type;
        bool onAfterAWhile;
    };
    for (const Case c :
         {Case{HandPoseType::AutoPoseOnce, false}, Case{HandPoseType::AutoPoseContinuous, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        HandScene scene;
        Grabbable& ball = scene.MakeGrabbable("Ball", c.type);
        scene.Grab(ball);
        scene.world.Step(kFrame);
        EXPECT_TRUE(scene.autoPoser->UpdateContinuously);
        EXPECT_FALSE(scene.blender->UpdatePose);
        EXPECT_FALSE(scene.animator->enabled());
        scene.Run(0.3f);
        EXPECT_EQ(scene.autoPoser->UpdateContinuously, c.onAfterAWhile);
        scene.Drop();
        scene.world.Step(kFrame);
        EXPECT_FALSE(scene.autoPoser->UpdateContinuously);
        EXPECT_TRUE(scene.blender->UpdatePose);
    }
}

// Here the auto-poser is the idle pose, so holding an object with a stored pose must not leave it
// switched off after the drop.
TEST(HandController, AnAutoPoserIdleKeepsPosingContinuously) {
    HandScene scene(HandPoserType::AutoPoser);
    EXPECT_TRUE(scene.autoPoser->UpdateContinuously);
    Grabbable& box = scene.MakeGrabbable("Box", HandPoseType::HandPose, PoserHand::Closed());
    scene.Grab(box);
    scene.Run(0.1f);
    scene.Drop();
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.autoPoser->UpdateContinuously);
}

// ================================================================ blending on grab points

// A grabbable whose only grab point carries the pose and the finger ranges.
Grabbable& MakeGrabPointGrabbable(HandScene& scene, const std::string& name, std::shared_ptr<HandPose> pose,
                                  float indexMin, float indexMax, float thumbMax = 0.0f) {
    // The pose is passed on as a copy because the lambda captures it by reference and reads it
    // later; moving it here would give the grab point a null pose. The lambda runs inside the
    // build, so the grab point is already listed when the grabbable wakes.
    return scene.MakeGrabbable(name, HandPoseType::HandPose, pose, [&](Grabbable& g) {
        auto& point = scene.world.CreateGameObject(name + "GrabPoint", &g.transform());
        auto& grabPoint = point.AddComponent<GrabPoint>();
        grabPoint.handPoseType = HandPoseType::HandPose;
        grabPoint.SelectedHandPose = pose;
        grabPoint.IndexBlendMin = indexMin;
        grabPoint.IndexBlendMax = indexMax;
        grabPoint.ThumbBlendMax = thumbMax;
        g.GrabPoints.push_back(&point.transform());
    });
}

// While such a grab point is active, the blender runs from the held pose to the closed pose, but
// the index finger is limited to the grab point's range. The range bounds the blend and the
// trigger moves the finger between its ends.
TEST(HandController, AGrabPointWithAnIndexRangeBlendsTheTriggerFingerWithinIt) {
    HandScene scene;
    auto grip = PoserHand::Pose("PistolGrip", 60.0f, 60.0f, 20.0f);
    Grabbable& pistol = MakeGrabPointGrabbable(scene, "Pistol", grip, 0.2f, 0.6f);
    scene.Grab(pistol);
    scene.world.Step(kFrame);
    ASSERT_TRUE(pistol.ActiveGrabPoint);
    EXPECT_TRUE(scene.hand->UseBlending);
    EXPECT_TRUE(scene.blender->UpdatePose);
    EXPECT_EQ(scene.blender->Pose1, grip);
    EXPECT_EQ(scene.blender->Pose2, scene.hand->DefaultClosePose);
    EXPECT_FLOAT_EQ(scene.blender->indexBlendMin(), 0.2f);
    EXPECT_FLOAT_EQ(scene.blender->indexBlendMax(), 0.6f);
    // The grip is fully closed, yet this stays at 0; otherwise the remaining fingers would blend
    // away from the held pose.
    EXPECT_EQ(scene.blender->GripValue, 0.0f);

    // The index finger blends from the held pose (60 degrees) towards the fist (90) within the range.
    auto indexRoot = [&] {
        return engine::Angle(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                             scene.model->joints[1][0]->localRotation());
    };
    scene.Run(0.5f);
    // With the trigger released the finger sits at the lower end of the range: 60 + 30 * 0.2 = 66
    // degrees. A full press takes it to the upper end, 60 + 30 * 0.6 = 78 degrees.
    EXPECT_NEAR(indexRoot(), 60.0f + 30.0f * 0.2f, 0.05f);
    scene.bridge->RightTrigger = 1.0f;
    scene.Run(0.5f);
    EXPECT_NEAR(indexRoot(), 60.0f + 30.0f * 0.6f, 0.05f);
    EXPECT_LT(scene.model->LargestAngleTo(*grip, 2), 1e-3f);  // the other fingers keep the held pose

    scene.Drop();
    scene.world.Step(kFrame);
    EXPECT_FALSE(scene.hand->UseBlending);
    // The grab replaced the blender's first pose and narrowed its range; both have to be restored,
    // or the idle hand would open into the pistol pose.
    EXPECT_EQ(scene.blender->Pose1, scene.hand->DefaultOpenPose);
    EXPECT_FLOAT_EQ(scene.blender->indexBlendMax(), 1.0f);
}

TEST(HandController, AGrabPointWithoutAnIndexRangeShowsItsPoseUnblended) {
    HandScene scene;
    auto grip = PoserHand::Pose("Handle", 45.0f, 45.0f, 10.0f);
    Grabbable& handle = MakeGrabPointGrabbable(scene, "Handle", grip, 0.0f, 0.0f);
    scene.Grab(handle);
    // The trigger is fully pressed, so any blending would bend the index finger away from the
    // stored pose. A range from 0 to 0 means no blending at all.
    scene.bridge->RightTrigger = 1.0f;
    scene.Run(0.5f);
    EXPECT_FALSE(scene.hand->UseBlending);
    EXPECT_FALSE(scene.blender->UpdatePose);
    EXPECT_LT(scene.model->LargestAngleTo(*grip), 1e-3f);
}

// The plain box has no grab point to set up blending, so the state left by the pistol has to be
// cleared by the swap itself; no drop happens in between.
TEST(HandController, ASwapNeverKeepsTheLastObjectsBlending) {
    HandScene scene;
    Grabbable& pistol = MakeGrabPointGrabbable(
        scene, "Pistol", PoserHand::Pose("PistolGrip", 60.0f, 60.0f, 20.0f), 0.2f, 0.6f);
    auto plain = PoserHand::Pose("Plain", 30.0f, 30.0f, 30.0f);
    Grabbable& box = scene.MakeGrabbable("Box", HandPoseType::HandPose, plain);
    scene.Grab(pistol);
    scene.world.Step(kFrame);
    ASSERT_TRUE(scene.hand->UseBlending);
    scene.grabber->GrabGrabbable(&box);  // straight from one to the other
    scene.Run(0.5f);
    EXPECT_FALSE(scene.hand->UseBlending);
    EXPECT_LT(scene.model->LargestAngleTo(*plain), 1e-3f);
}

TEST(HandController, AGrabPointGoneWhileBlendingStopsTheBlendWithoutHarm) {
    HandScene scene;
    auto grip = PoserHand::Pose("PistolGrip", 60.0f, 60.0f, 20.0f);
    Grabbable& pistol = MakeGrabPointGrabbable(scene, "Pistol", grip, 0.2f, 0.6f);
    scene.Grab(pistol);
    scene.world.Step(kFrame);
    ASSERT_TRUE(scene.hand->UseBlending);
    // The object stays held and loses just its grab point. The index finger must go back from 66
    // degrees, the lower end of the blend, to the 60 degrees of the stored pose, and the
    // controller must not use the destroyed point.
    scene.world.Destroy(pistol.ActiveGrabPoint.get());
    scene.Run(0.5f);
    EXPECT_FALSE(pistol.ActiveGrabPoint);
    EXPECT_LT(scene.model->LargestAngleTo(*grip), 1e-3f);
}

// ================================================================ animator

TEST(HandController, AnimatorValuesFollowTheSmoothedAmounts) {
    HandScene scene(HandPoserType::Animator);
    scene.bridge->RightGrip = 1.0f;
    scene.bridge->RightThumbNear = false;
    scene.bridge->RightTrigger = 0.0f;
    scene.world.Step(kFrame);
    // The animator values move by at most 20 per second. Flex has moved for one frame because the
    // grip was still open during the scene's first frame.
    const float step = kFrame * 20.0f;
    EXPECT_TRUE(scene.animator->enabled());
    EXPECT_NEAR(scene.animator->GetFloat("Flex"), step, 1e-6f);
    // Thumb up and index out since the scene's first frame: two steps so far.
    EXPECT_NEAR(scene.animator->GetLayerWeight(1), 2.0f * step, 1e-6f);
    EXPECT_NEAR(scene.animator->GetLayerWeight(2), 2.0f * step, 1e-6f);
    scene.Run(0.2f);
    EXPECT_FLOAT_EQ(scene.animator->GetFloat("Flex"), 1.0f);
    EXPECT_EQ(scene.animator->GetInteger("Pose"), 0);
}

// The pose number takes over from the inputs: the amounts read as a closed fist with index and
// thumb in, although the trigger is pressed to just 0.3.
TEST(HandController, AnAnimatorGrabbableWithoutAGrabPointShowsItsPoseNumberAsAFist) {
    HandScene scene(HandPoserType::Animator);
    Grabbable& pistol = scene.MakeGrabbable("Pistol", HandPoseType::AnimatorID, nullptr,
                                            [](Grabbable& g) { g.CustomHandPose = HandPoseId::PistolGrip; });
    scene.bridge->RightTrigger = 0.3f;
    scene.Grab(pistol);
    scene.world.Step(kFrame);
    scene.world.Step(kFrame);
    EXPECT_EQ(scene.animator->GetInteger("Pose"), 50);
    EXPECT_EQ(scene.hand->PoseId, 50);
    EXPECT_EQ(scene.animator->GetLayerWeight(0), 0.0f);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(scene.hand->GripAmount, 1.0f);
    EXPECT_EQ(scene.hand->PointAmount, 0.0f);
    EXPECT_EQ(scene.hand->ThumbAmount, 0.0f);
    scene.Drop();
    scene.world.Step(kFrame);
    EXPECT_EQ(scene.animator->GetInteger("Pose"), 0);
}

TEST(HandController, AnimatorUpdatesCanBeSwitchedOff) {
    HandScene scene(HandPoserType::Animator);
    scene.hand->DoUpdateAnimationStates = false;
    scene.bridge->RightGrip = 1.0f;
    // Long enough for Flex to reach 1 if updates were on. The frame stepped by the constructor
    // leaves Flex at 0 too, since the grip was open then.
    scene.Run(0.2f);
    EXPECT_EQ(scene.animator->GetFloat("Flex"), 0.0f);
}

// ================================================================ missing partners

TEST(HandController, AHandWithoutPartnersIsHarmless) {
    engine::World world;
    HandController* hand = nullptr;
    world.Build([&] { hand = &world.CreateGameObject("Bare").AddComponent<HandController>(); });
    for (HandPoserType idle : {HandPoserType::HandPoser, HandPoserType::Animator, HandPoserType::AutoPoser}) {
        hand->IdlePoseType = idle;
        world.Run(0.1f, kFrame);
    }
    EXPECT_FALSE(hand->HoldingObject());
    EXPECT_EQ(hand->GripAmount, 0.0f);
}

}  // namespace
}  // namespace Torvik
