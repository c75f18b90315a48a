/*
 * Checks how HandPoseBlender turns finger values from 0 to 1 into joint rotations between an open
 * and a closed pose. Tests write values or blend ranges to the blender, step the world and mostly
 * read the outcome back as a curl, the share of the closed pose's turn. A parameterised table
 * covers clamping and range mapping. The remaining tests cover the grip's hold over the last three
 * fingers, the return to the base pose in each frame, the poser's transition, and inputs that are
 * missing or not numbers.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <string>

#include "hands/HandTestSupport.h"
#include "hands/PoserHandFixture.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Quaternion;
using handtest::kFrame;
using handtest::PoserHand;

// A hand whose blender mixes the open (Pose1) and closed (Pose2) poses of the fixture.
struct BlendScene {
    // Declared before the hand, which is built from it; members are destroyed in reverse order, so
    // the hand also goes first.
    engine::World world;
    std::unique_ptr<PoserHand> hand;
    HandPoseBlender* blender = nullptr;

    // UpdatePose is set inside Build, so a scene built with false never has its pose updated by
    // the first step.
    explicit BlendScene(bool updatePose = true) {
        world.Build([&] {
            hand = std::make_unique<PoserHand>(world);
            blender = &hand->root->AddComponent<HandPoseBlender>();
            blender->Pose1 = PoserHand::Open();
            blender->Pose2 = PoserHand::Closed();
            blender->UpdatePose = updatePose;
        });
        world.Step(kFrame);
    }
    // How far the finger's root joint is turned towards the closed pose, 0..1.
    float Curl(int finger) const {
        // The closed pose turns a root joint by 90 degrees, so 45 degrees reads as 0.5. The angle
        // has no sign, so a turn the wrong way would read as positive too. Finger 0 is the thumb,
        // 1 the index, and 2 to 4 are the ones the grip drives.
        return engine::Angle(Quaternion(1.0f, 0.0f, 0.0f, 0.0f), hand->joints[finger][0]->localRotation()) /
               90.0f;
    }
};

struct RangeCase {
    // GoogleTest finds this overload by argument lookup and prints the case's name in its messages
    // instead of raw bytes.
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    bool index;  // the index finger, else the thumb
    float value;
    float min, max;
    // The expected result is min + clamp(value) * (max - min): a value of 0.5 in the range 0.2 to
    // 0.6 gives 0.2 + 0.5 * 0.4 = 0.4.
    float curl;
};

class HandPoseBlenderRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(HandPoseBlenderRanges, ClampsTheValueAndMapsItIntoTheRange) {
    const RangeCase& c = GetParam();
    BlendScene scene;
    if (c.index) {
        scene.blender->SetIndexBlend(c.min, c.max);
        scene.blender->IndexValue = c.value;
    } else {
        scene.blender->SetThumbBlend(c.min, c.max);
        scene.blender->ThumbValue = c.value;
    }
    scene.world.Step(kFrame);
    EXPECT_NEAR(scene.Curl(c.index ? 1 : 0), c.curl, 1e-4f);
    EXPECT_NEAR(scene.Curl(c.index ? 0 : 1), 0.0f, 1e-4f);  // the other finger stays open
}

// The value is clamped before it is mapped, so 3.0 in the range 0 to 0.5 ends at 0.5. A minimum
// above zero keeps the finger bent even at value 0, as in the case that expects 0.2.
INSTANTIATE_TEST_SUITE_P(
    Fingers, HandPoseBlenderRanges,
    ::testing::Values(RangeCase{"ThumbHalf", false, 0.5f, 0.0f, 1.0f, 0.5f},
                      RangeCase{"ThumbAboveOneIsClamped", false, 2.0f, 0.0f, 1.0f, 1.0f},
                      RangeCase{"ThumbBelowZeroIsClamped", false, -1.0f, 0.0f, 1.0f, 0.0f},
                      RangeCase{"ThumbNarrowRange", false, 0.5f, 0.2f, 0.6f, 0.4f},
                      RangeCase{"IndexHalf", true, 0.5f, 0.0f, 1.0f, 0.5f},
                      RangeCase{"IndexNarrowRangeAtZero", true, 0.0f, 0.2f, 0.6f, 0.2f},
                      RangeCase{"IndexNarrowRangeAtOne", true, 1.0f, 0.2f, 0.6f, 0.6f},
                      RangeCase{"IndexAboveOneStaysInTheRange", true, 3.0f, 0.0f, 0.5f, 0.5f}),
    testsupport::CaseName());

TEST(HandPoseBlender, ResetBlendRatiosRestoresTheFullRanges) {
    BlendScene scene;
    scene.blender->SetIndexBlend(0.3f, 0.4f);
    scene.blender->SetThumbBlend(0.1f, 0.2f);
    scene.blender->ResetBlendRatios();
    EXPECT_EQ(scene.blender->indexBlendMin(), 0.0f);
    EXPECT_EQ(scene.blender->indexBlendMax(), 1.0f);
    EXPECT_EQ(scene.blender->thumbBlendMin(), 0.0f);
    EXPECT_EQ(scene.blender->thumbBlendMax(), 1.0f);
}

TEST(HandPoseBlender, ANewGripOverridesTheLastThreeFingers) {
    BlendScene scene;
    // Set before the same step as the new grip, so the 0.2 must lose. The grip is also written
    // back into the finger's own value, not just into the joints.
    scene.blender->MiddleValue = 0.2f;
    scene.blender->GripValue = 0.7f;
    scene.world.Step(kFrame);
    for (int finger : {2, 3, 4})
        EXPECT_NEAR(scene.Curl(finger), 0.7f, 1e-4f) << finger;
    EXPECT_EQ(scene.blender->MiddleValue, 0.7f);

    // With the grip unchanged, each follows its own value, outside the index range too.
    scene.blender->SetIndexBlend(0.0f, 0.1f);
    scene.blender->MiddleValue = 0.2f;
    scene.blender->PinkyValue = 1.0f;
    scene.world.Step(kFrame);
    // Finger 3 was given no value of its own, so it keeps the 0.7 that the earlier grip wrote into
    // it. Finger 4 reaches 1.0 although the index range ends at 0.1.
    EXPECT_NEAR(scene.Curl(2), 0.2f, 1e-4f);
    EXPECT_NEAR(scene.Curl(3), 0.7f, 1e-4f);
    EXPECT_NEAR(scene.Curl(4), 1.0f, 1e-4f);
}

TEST(HandPoseBlender, SnapsToTheBasePoseEveryFrame) {
    BlendScene scene;
    scene.blender->IndexValue = 0.25f;
    scene.world.Step(kFrame);
    // Both joints are bent behind the blender's back. If blending began from the current rotation,
    // the 70 degrees would leak into the index finger's result, which must be 0.25 * 90 = 22.5
    // degrees again.
    scene.hand->joints[1][0]->SetLocalRotation(engine::Euler(70.0f, 0.0f, 0.0f));
    scene.hand->joints[2][1]->SetLocalRotation(engine::Euler(-40.0f, 0.0f, 0.0f));
    scene.world.Step(kFrame);
    EXPECT_NEAR(scene.Curl(1), 0.25f, 1e-4f);
    EXPECT_LT(engine::Angle(scene.hand->joints[2][1]->localRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)),
              1e-3f);
}

TEST(HandPoseBlender, StopsThePosersTransitionWhileGripAndIndexAreZero) {
    struct Case {
        float grip;
        bool transitionRuns;
    };
    for (const Case c : {Case{0.0f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.grip);
        BlendScene scene;
        scene.blender->GripValue = c.grip;
        // A new pose makes the poser start a transition of its own. The index value is not set in
        // either case, so the grip alone decides whether the transition goes on.
        scene.hand->poser->CurrentPose = PoserHand::Pose("Held", 20.0f, 20.0f, 20.0f);
        scene.world.Step(kFrame);
        scene.world.Step(kFrame);
        EXPECT_EQ(scene.hand->poser->doSingleAnimation(), c.transitionRuns);
    }
}

TEST(HandPoseBlender, UpdatePoseOffLeavesTheHandToItsCaller) {
    BlendScene scene(/*updatePose=*/false);
    scene.blender->GripValue = 1.0f;
    scene.world.Step(kFrame);
    EXPECT_NEAR(scene.Curl(2), 0.0f, 1e-4f);
    // The explicit call poses the hand at once, without another step, even though UpdatePose is
    // off.
    scene.blender->UpdatePoseFromInputs();
    EXPECT_NEAR(scene.Curl(2), 1.0f, 1e-4f);
}

TEST(HandPoseBlender, ValuesThatAreNotNumbersNeverSpoilAJoint) {
    BlendScene scene;
    // A base pose turned by 18 degrees reads as 18 / 90 = 0.2, which sets it apart from an
    // untouched joint at 0.
    scene.blender->Pose1 = PoserHand::Pose("Base", 18.0f, 18.0f, 18.0f);
    scene.blender->GripValue = 0.5f;
    scene.world.Step(kFrame);
    const float nan = std::nanf("");
    scene.blender->ThumbValue = nan;
    scene.blender->IndexValue = nan;
    scene.blender->GripValue = nan;
    // NaN compares unequal even to itself, so it looks like a new grip in each frame. Several
    // steps show that nothing bad builds up from one frame to the next.
    for (int i = 0; i < 3; ++i)
        scene.world.Step(kFrame);
    for (const auto& finger : scene.hand->joints)
        for (const engine::Transform* joint : finger) {
            EXPECT_TRUE(engine::IsFinite(joint->localRotation()));
            EXPECT_TRUE(engine::IsFinite(joint->localPosition()));
        }
    EXPECT_NEAR(scene.Curl(0), 0.2f, 1e-4f);  // the thumb keeps the base pose
}

TEST(HandPoseBlender, MissingPosesOrPoserSkipTheirSteps) {
    {
        BlendScene scene;
        // Without Pose2 the blend is skipped but the base pose is still applied, so the joint bent
        // to 50 degrees returns to 0 despite the full grip. Without Pose1 as well, the 45 degrees
        // set below stay.
        scene.blender->Pose2.reset();
        scene.blender->GripValue = 1.0f;
        scene.hand->joints[2][0]->SetLocalRotation(engine::Euler(50.0f, 0.0f, 0.0f));
        scene.world.Step(kFrame);
        EXPECT_NEAR(scene.Curl(2), 0.0f, 1e-4f);  // at Pose1
        scene.blender->Pose1.reset();
        scene.hand->joints[2][0]->SetLocalRotation(engine::Euler(45.0f, 0.0f, 0.0f));
        scene.world.Step(kFrame);
        EXPECT_NEAR(scene.Curl(2), 0.5f, 1e-4f);  // untouched
    }
    engine::World world;
    HandPoseBlender* lone = nullptr;
    world.Build([&] {
        lone = &world.CreateGameObject("NoPoser").AddComponent<HandPoseBlender>();
        lone->Pose1 = PoserHand::Open();
        lone->Pose2 = PoserHand::Closed();
        lone->GripValue = 1.0f;
    });
    // With no poser on the object there are no joints to drive, and the step has to pass over that
    // even with both poses and a full grip set.
    world.Step(kFrame);
    EXPECT_EQ(lone->handPoser(), nullptr);
}

}  // namespace
}  // namespace Torvik
