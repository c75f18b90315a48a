/*
 * Exercises HandPoser in two ways: through direct calls that pose or read joints at once, and
 * through world frames in which it moves the fingers towards CurrentPose. A changed CurrentPose is
 * noticed only when the world steps, and from then on doSingleAnimation stays true until the
 * transition ends. PoserScene supplies a world with one hand that has already run a frame, and
 * SaveScene adds a temporary folder for saved poses. Pose names matter throughout, since they
 * decide whether a pose counts as new and which file it is saved to.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "hands/HandPoseFile.h"
#include "hands/HandTestSupport.h"
#include "hands/PoserHandFixture.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

namespace Torvik {
namespace {

using engine::Quaternion;
using engine::Vector3;
using handtest::ExpectNear;
using handtest::ExpectSameRotation;
using handtest::kFrame;
using handtest::PoserHand;

// The world is declared before the hand, so the hand is destroyed first, while the objects it
// refers to still exist.
struct PoserScene {
    engine::World world;
    std::unique_ptr<PoserHand> hand;

    PoserScene() {
        world.Build([&] { hand = std::make_unique<PoserHand>(world); });
        world.Step(kFrame);
    }
    HandPoser& poser() { return *hand->poser; }
};

// ================================================================ UpdateJoint

struct JointCase {
    friend void PrintTo(const JointCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    float amount;
    bool position;
    bool rotation;
    // 0: unchanged, 1: exactly at the stored value, 0.5: part of the way there
    float positionReached;
    float rotationReached;
};

class HandPoserUpdateJoint : public ::testing::TestWithParam<JointCase> {};

TEST_P(HandPoserUpdateJoint, SnapsAtOneAndInterpolatesBelow) {
    const JointCase& c = GetParam();
    PoserScene scene;
    engine::Transform& joint = scene.hand->tip(1);
    // Starting at zero and at the identity makes progress readable as a fraction of the stored
    // pose: a z of 0.05 gives 0.5 along, and a turn of 45 degrees gives 0.5 turned.
    joint.SetLocalPosition(Vector3(0.0f));
    joint.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    const FingerJoint stored{"Index3", Vector3(0.0f, 0.0f, 0.1f), engine::Euler(90.0f, 0.0f, 0.0f)};
    scene.poser().UpdateJoint(stored, &joint, c.amount, c.position, c.rotation);

    const float along = joint.localPosition().z / 0.1f;
    const float turned = engine::Angle(Quaternion(1.0f, 0.0f, 0.0f, 0.0f), joint.localRotation()) / 90.0f;
    // Here 0.5 is a marker for "strictly between the ends", not an expected value. The exact
    // comparison works because the table holds the same literal.
    if (c.positionReached == 0.5f) {
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(along, 1.0f);
    } else {
        EXPECT_FLOAT_EQ(along, c.positionReached);
    }
    if (c.rotationReached == 0.5f) {
        EXPECT_GT(turned, 0.0f);
        EXPECT_LT(turned, 1.0f);
    } else {
        EXPECT_NEAR(turned, c.rotationReached, 1e-5f);
    }
}

// An amount of 1.5 has to end at 1 and not run past the stored value. In the rows with a flag
// switched off, that half of the joint must stay at its start, which reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Amounts, HandPoserUpdateJoint,
    ::testing::Values(JointCase{"OneSnapsBoth", 1.0f, true, true, 1.0f, 1.0f},
                      JointCase{"JustBelowOneInterpolates", 0.999f, true, true, 0.5f, 0.5f},
                      JointCase{"HalfInterpolates", 0.5f, true, true, 0.5f, 0.5f},
                      JointCase{"AboveOneIsClampedAndSettles", 1.5f, true, true, 1.0f, 1.0f},
                      JointCase{"RotationOnly", 1.0f, false, true, 0.0f, 1.0f},
                      JointCase{"PositionOnly", 1.0f, true, false, 1.0f, 0.0f},
                      JointCase{"PositionOnlyInterpolated", 0.5f, true, false, 0.5f, 0.0f},
                      JointCase{"NeitherFlag", 0.5f, false, false, 0.0f, 0.0f}),
    testsupport::CaseName());

TEST(HandPoser, AJointWithinTheThresholdsIsWrittenExactly) {
    PoserScene scene;
    engine::Transform& joint = scene.hand->tip(1);
    const FingerJoint stored{"Index3", Vector3(0.0f, 0.0f, 0.1f), engine::Euler(10.0f, 0.0f, 0.0f)};
    // The joint starts 0.00005 off in position and 0.005 degrees off in rotation. A plain blend by
    // 0.5 would leave half of each gap, so the exact comparisons below prove that the stored
    // values were written.
    joint.SetLocalPosition(stored.LocalPosition + Vector3(0.00005f, 0.0f, 0.0f));
    joint.SetLocalRotation(engine::Euler(10.005f, 0.0f, 0.0f));
    scene.poser().UpdateJoint(stored, &joint, 0.5f, true, true);
    EXPECT_EQ(joint.localPosition(), stored.LocalPosition);
    EXPECT_EQ(joint.localRotation(), stored.LocalRotation);

    // A missing target is no error.
    scene.poser().UpdateJoint(stored, nullptr, 0.5f, true, true);
}

// ================================================================ UpdateJoints: list matching

TEST(HandPoser, ListsOfEqualLengthPoseByIndexWhateverTheNames) {
    PoserScene scene;
    auto pose = PoserHand::Closed();
    for (FingerJoint& joint : pose->Joints.IndexJoints)
        joint.TransformName = "Renamed";
    scene.poser().UpdateJoints(pose->Joints.IndexJoints, scene.poser().IndexJoints, 1.0f);
    // The check is limited to finger 1, the index finger, because no other finger was posed.
    EXPECT_LT(scene.hand->LargestAngleTo(*pose, 1), 1e-3f);
}

TEST(HandPoser, ListsOfDifferentLengthPoseOnlyMatchingNames) {
    PoserScene scene;
    auto closed = PoserHand::Closed();
    std::vector<FingerJoint> longer = closed->Joints.IndexJoints;
    longer.push_back(FingerJoint{"Index4", Vector3(0.0f), engine::Euler(45.0f, 0.0f, 0.0f)});
    // Four records against three joints force matching by name. With the second record renamed,
    // the middle joint finds no partner and keeps its open rotation, while its neighbours turn to
    // 90 and 30 degrees.
    longer[1].TransformName = "Elsewhere";
    scene.poser().UpdateJoints(longer, scene.poser().IndexJoints, 1.0f);
    const auto& joints = scene.hand->joints[1];
    ExpectSameRotation(joints[0]->localRotation(), engine::Euler(90.0f, 0.0f, 0.0f));
    ExpectSameRotation(joints[1]->localRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));  // name differs
    ExpectSameRotation(joints[2]->localRotation(), engine::Euler(30.0f, 0.0f, 0.0f));

    // A missing transform in the list and an empty pose list are skipped.
    JointList withHole = scene.poser().MiddleJoints;
    // This empties an entry of the copied list only, so the poser's own list stays whole. The
    // lengths still agree at three, which keeps matching by index in force.
    withHole[1].reset();
    scene.poser().UpdateJoints(closed->Joints.MiddleJoints, withHole, 1.0f);
    ExpectSameRotation(scene.hand->joints[2][0]->localRotation(), engine::Euler(90.0f, 0.0f, 0.0f));
    ExpectSameRotation(scene.hand->joints[2][1]->localRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    scene.poser().UpdateJoints({}, scene.poser().RingJoints, 1.0f);
    scene.poser().UpdateJoints(closed->Joints.RingJoints, {}, 1.0f);
}

TEST(HandPoser, PosingAHandFollowsTheFlagsAndNeverTouchesTheWorldPose) {
    PoserScene scene;
    // Moving the root away from the origin lets the last position check catch a pose that is
    // written in world space.
    scene.hand->root->transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    auto pose = PoserHand::Closed();
    pose->Joints.WristJoint.LocalPosition = Vector3(0.0f, 0.01f, 0.0f);
    // The stored 0.05 differs from the hand's own 0.04, so the position shows whether the flag was
    // obeyed.
    pose->Joints.IndexJoints[1].LocalPosition = Vector3(0.0f, 0.0f, 0.05f);
    // With false the whole pose is in place when the call returns; no frame is stepped before the
    // checks.
    scene.poser().UpdateHandPose(*pose, false);
    EXPECT_EQ(scene.poser().WristJoint->localPosition(), Vector3(0.0f, 0.01f, 0.0f));  // UpdateWristPosition
    EXPECT_EQ(scene.hand->joints[1][1]->localPosition(),
              Vector3(0.0f, 0.0f, 0.04f));  // UpdateJointPositions off
    EXPECT_LT(scene.hand->LargestAngleTo(*pose), 1e-3f);
    ExpectNear(scene.hand->root->transform().position(), Vector3(1.0f, 2.0f, 3.0f));

    scene.poser().UpdateJointPositions = true;
    scene.poser().UpdateHandPose(*pose, false);
    EXPECT_EQ(scene.hand->joints[1][1]->localPosition(), Vector3(0.0f, 0.0f, 0.05f));
}

// ================================================================ one-off transitions

TEST(HandPoser, ATransitionEndsATenthOfASecondAfterTheLastMovement) {
    PoserScene scene;
    // Twenty frames, about 0.31 s, let a transition begun at start-up run out, so the one measured
    // below starts from rest.
    for (int i = 0; i < 20; ++i)
        scene.world.Step(kFrame);
    ASSERT_FALSE(scene.poser().doSingleAnimation());

    scene.poser().CurrentPose = PoserHand::Closed();
    scene.world.Step(kFrame);
    ASSERT_TRUE(scene.poser().doSingleAnimation());
    // A negative time means the fingers have not arrived yet. The loop stores only the first frame
    // at which they match the pose.
    float settledAt = -1.0f;
    for (int i = 0; i < 200 && scene.poser().doSingleAnimation(); ++i) {
        scene.world.Step(kFrame);
        // An exact zero can be expected because a joint close enough to its target receives the
        // stored values themselves.
        if (settledAt < 0.0f && scene.hand->LargestAngleTo(*scene.poser().CurrentPose) == 0.0f)
            settledAt = scene.world.time();
    }
    EXPECT_FALSE(scene.poser().doSingleAnimation());
    ASSERT_GT(settledAt, 0.0f);
    const float ended = scene.world.time();
    // The end can only fall on a frame boundary, hence the tolerance of one frame: 0.1 s is 6.4
    // frames, so the transition may run until the seventh, about 0.109 s.
    EXPECT_NEAR(ended - scene.poser().lastMovementTime(), 0.1f, kFrame + 1e-4f);
    EXPECT_LT(scene.hand->LargestAngleTo(*scene.poser().CurrentPose), 1e-4f);
}

TEST(HandPoser, ATransitionEndsAfterTwoSecondsAtTheLatest) {
    PoserScene scene;
    scene.poser().AnimationSpeed = 0.01f;  // slow enough to keep moving
    scene.poser().CurrentPose = PoserHand::Closed();
    int frames = 0;
    // The flag is still false before the first step, as the new pose has not been noticed yet.
    // Testing for frame 0 gets the loop started.
    while (scene.poser().doSingleAnimation() || frames == 0) {
        scene.world.Step(kFrame);
        // Keeps a transition that does not end from hanging the test; the count below then fails
        // instead.
        if (++frames > 500) break;
    }
    EXPECT_EQ(frames, 128);  // 2 s at 64 frames a second
    // The fingers are still more than a degree away, which shows that the time limit ended the
    // transition and not their arrival.
    EXPECT_GT(scene.hand->LargestAngleTo(*scene.poser().CurrentPose), 1.0f);
}

TEST(HandPoser, PosesAreToldApartByTheirStoredName) {
    PoserScene scene;
    scene.poser().CurrentPose = PoserHand::Closed();
    // 200 frames are about 3.1 s, longer than the two seconds a transition may take.
    for (int i = 0; i < 200; ++i)
        scene.world.Step(kFrame);
    ASSERT_FALSE(scene.poser().doSingleAnimation());

    // Another record with the same name is no change.
    scene.poser().CurrentPose = PoserHand::Pose("Closed", 10.0f, 10.0f, 10.0f);
    scene.world.Step(kFrame);
    EXPECT_FALSE(scene.poser().doSingleAnimation());

    scene.poser().CurrentPose = PoserHand::Pose("Other", 10.0f, 10.0f, 10.0f);
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.poser().doSingleAnimation());
}

TEST(HandPoser, ClearingThePoseMakesTheSamePoseAChangeAgain) {
    PoserScene scene;
    auto closed = PoserHand::Closed();
    scene.poser().CurrentPose = closed;
    for (int i = 0; i < 200; ++i)
        scene.world.Step(kFrame);
    ASSERT_FALSE(scene.poser().doSingleAnimation());

    // The fingers move elsewhere (an idle blend) while no pose is shown.
    scene.poser().CurrentPose.reset();
    // This frame is needed: the poser has to run once without a pose to forget the last name.
    // Setting the same pose again without it would look like no change.
    scene.world.Step(kFrame);
    // Moves the fingers behind the poser's back, leaving CurrentPose empty, so that the return to
    // the closed pose is real work.
    scene.poser().UpdateHandPose(*PoserHand::Open(), false);

    scene.poser().CurrentPose = closed;
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.poser().doSingleAnimation());
    for (int i = 0; i < 200; ++i)
        scene.world.Step(kFrame);
    EXPECT_LT(scene.hand->LargestAngleTo(*closed), 1e-3f);
}

TEST(HandPoser, ContinuousUpdateKeepsPosing) {
    PoserScene scene;
    scene.poser().ContinuousUpdate = true;
    scene.poser().CurrentPose = PoserHand::Closed();
    for (int i = 0; i < 200; ++i)
        scene.world.Step(kFrame);
    // The joint is disturbed after more than three seconds, when a single transition would have
    // ended. Only the continuous mode can bring it back.
    scene.hand->tip(2).SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 100; ++i)
        scene.world.Step(kFrame);
    EXPECT_LT(scene.hand->LargestAngleTo(*scene.poser().CurrentPose), 1e-3f);
}

// ================================================================ reads

TEST(HandPoser, ReadsTheJointsIntoANewDefinition) {
    PoserScene scene;
    scene.poser().UpdateHandPose(*PoserHand::Closed(), false);
    // An empty entry makes the list non-empty, so the check on OtherJoints below shows that
    // reading drops it instead of storing a blank joint.
    scene.poser().OtherJoints.push_back(nullptr);
    const HandPoseDefinition read = scene.poser().GetHandPoseDefinition();
    EXPECT_EQ(read.WristJoint.TransformName, "Wrist");
    ASSERT_EQ(read.IndexJoints.size(), 3u);
    EXPECT_EQ(read.IndexJoints[2].TransformName, "Index3");
    ExpectSameRotation(read.IndexJoints[0].LocalRotation, engine::Euler(90.0f, 0.0f, 0.0f));
    EXPECT_TRUE(read.OtherJoints.empty());  // empty entries are left out
    EXPECT_EQ(scene.poser().GetIndexTip(), &scene.hand->tip(1));
    // No transform gives an empty optional, not a joint with default values.
    EXPECT_FALSE(scene.poser().GetJointFromTransform(nullptr).has_value());
}

struct TipCase {
    friend void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int joints;        // how many of the index finger's joints the list holds (0..3)
    bool coincident;   // the last two joints at one point
    Vector3 expected;  // with the hand open at the origin, tip radius 0.01
};

class HandPoserFingerTip : public ::testing::TestWithParam<TipCase> {};

TEST_P(HandPoserFingerTip, PushesTheTipOutAlongTheLastBone) {
    const TipCase& c = GetParam();
    PoserScene scene;
    // Takes the first joints of the finger, counted from its base. With a count of 0 both
    // iterators are equal and the list is empty.
    JointList list(scene.poser().IndexJoints.begin(), scene.poser().IndexJoints.begin() + c.joints);
    // A local position of zero puts the tip on its parent, so the last bone has no length and
    // gives no direction to push along.
    if (c.coincident) scene.hand->tip(1).SetLocalPosition(Vector3(0.0f));
    ExpectNear(scene.poser().GetFingerTipPositionWithOffset(list, 0.01f), c.expected);
}

// The open finger has its joints at z 0.08, 0.12 and 0.15. Two joints give 0.12 + 0.01 = 0.13 and
// three give 0.15 + 0.01 = 0.16. A single joint and a bone of no length get no offset, which
// leaves 0.08 and 0.12.
INSTANTIATE_TEST_SUITE_P(
    Lists, HandPoserFingerTip,
    ::testing::Values(TipCase{"Empty", 0, false, Vector3(0.0f)},
                      TipCase{"SingleJointIsItsOwnPosition", 1, false, Vector3(-0.03f, 0.0f, 0.08f)},
                      TipCase{"TwoJoints", 2, false, Vector3(-0.03f, 0.0f, 0.13f)},
                      TipCase{"WholeFinger", 3, false, Vector3(-0.03f, 0.0f, 0.16f)},
                      TipCase{"CoincidentJointsGiveTheTip", 3, true, Vector3(-0.03f, 0.0f, 0.12f)}),
    testsupport::CaseName());

// ================================================================ saving poses

struct SaveScene : PoserScene {
    testsupport::TempDirectory dir{"handposes"};
    // The base part is complete before this body runs, so the poser already exists and can be
    // given its folder.
    SaveScene() { poser().ResourcePath = dir.path().string() + "/"; }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(dir.path() / (name + HandPoseFile::Extension));
    }
};

TEST(HandPoser, SavingOffTheEditorSavesNothingAndSaysSo) {
    SaveScene scene;
    // The test does not touch the editor flag itself and depends on it being off when the test
    // starts.
    EXPECT_FALSE(scene.poser().CreateUniquePose("Grip"));
    EXPECT_TRUE(std::filesystem::is_empty(scene.dir.path()));
    EXPECT_TRUE(scene.world.log().Contains("Hand poses can only be saved in the editor"));
}

TEST(HandPoser, UniquePoseNamesCountUpPastExistingFiles) {
    SaveScene scene;
    engine::Application::SetIsEditor(true);
    scene.poser().UpdateHandPose(*PoserHand::Closed(), false);
    // The first save takes the plain prefix. The second finds it in use and takes "Grip 0", the
    // third "Grip 1", so no earlier file is overwritten.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(scene.poser().CreateUniquePose("Grip"));
    EXPECT_TRUE(scene.Exists("Grip"));
    EXPECT_TRUE(scene.Exists("Grip 0"));
    EXPECT_TRUE(scene.Exists("Grip 1"));
    // An empty prefix falls back to the name "Pose".
    EXPECT_TRUE(scene.poser().CreateUniquePose(""));
    EXPECT_TRUE(scene.Exists("Pose"));

    // What was saved loads back as the pose it was.
    auto loaded = scene.poser().GetPoseAsset("Grip 0");
    ASSERT_TRUE(loaded);
    // The stored name is the full unique one, not the prefix, so poses saved in a row can be told
    // apart by name.
    EXPECT_EQ(loaded->PoseName, "Grip 0");
    // The hand is opened first, since it is still closed from before the saves and the last check
    // would otherwise pass without the loaded pose doing anything.
    scene.poser().UpdateHandPose(*PoserHand::Open(), false);
    scene.poser().UpdateHandPose(*loaded, false);
    EXPECT_LT(scene.hand->LargestAngleTo(*PoserHand::Closed()), 1e-3f);
}

}  // namespace
}  // namespace Torvik
