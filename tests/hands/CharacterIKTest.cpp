/*
 * Covers the three parts that make an avatar follow the player: CharacterIKFollow scales the body
 * and stands it under the headset, CharacterIK sets bones, walk speed and IK goals on the
 * animator, and IKDummy mirrors the player's hands on a second figure. Each part has scenes that
 * build a small world, change a setting or move a transform, and step a frame before reading the
 * result. Settings made inside World::Build are in place before the components' first frame.
 * Several tests also count log lines, since the warnings and messages are part of the expected
 * behaviour.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "grab/VelocityTracker.h"
#include "hands/CharacterIK.h"
#include "hands/CharacterIKFollow.h"
#include "hands/HandTestSupport.h"
#include "hands/IKDummy.h"

namespace Torvik {
namespace {

using engine::AvatarIKGoal;
using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Vector3;

using handtest::ExpectNear;
using handtest::kFrame;

// Callers pass just the opening words of a message, so that lines with different numbers are
// counted together.
int CountLines(engine::World& world, const std::string& text) {
    return world.log().Count(text);
}

// ================================================================ CharacterIKFollow

struct FollowScene {
    // The references below are created from this world, and the head from the rig, so the
    // declaration order matters.
    engine::World world;
    engine::GameObject& rig = world.CreateGameObject("Rig");
    engine::GameObject& head = world.CreateGameObject("Head", &rig.transform());
    engine::GameObject& holder = world.CreateGameObject("AvatarHolder");
    CharacterIKFollow* follow = nullptr;

    explicit FollowScene(float height = 1.65f, bool useLerp = false) {
        world.SetFixedDeltaTime(kFrame);
        // The head stays at 1.8 m whatever player height is passed in, so a test can let the two
        // differ and see the body leave the floor.
        head.transform().SetLocalPosition(Vector3(0.0f, 1.8f, 0.0f));
        world.Build([&] {
            auto& avatar = world.CreateGameObject("Avatar", &holder.transform());
            follow = &avatar.AddComponent<CharacterIKFollow>();
            follow->FollowTransform = &head.transform();
            follow->PlayerTransform = &rig.transform();
            follow->UseLerp = useLerp;
            // Called before the component has started: the height is stored here and takes effect
            // in the first frame.
            follow->SetPlayerHeight(height);
        });
    }
    engine::Transform& avatar() { return follow->transform(); }
};

// The scale is the player's height divided by the model's 1.65 m: 1.80 / 1.65 = 1.0909, 1.65 /
// 1.65 = 1 and 1.20 / 1.65 = 0.727. The message gives the factor in full but the applied vector
// with two decimals, so both formats are fixed by this test.
TEST(CharacterIKFollow, ScaleFollowsThePlayerHeight) {
    struct Case {
        float height;
        float scale;
        const char* line;
    };
    const Case cases[] = {
        {1.80f, 1.0909091f,
         "Player scale adjusted. New scale factor: 1.0909091. Applied scale: (1.09, 1.09, 1.09)"},
        {1.65f, 1.0f, "Player scale adjusted. New scale factor: 1. Applied scale: (1.00, 1.00, 1.00)"},
        {1.20f, 0.72727275f,
         "Player scale adjusted. New scale factor: 0.72727275. Applied scale: (0.73, 0.73, 0.73)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        FollowScene scene(c.height);
        scene.world.Step(kFrame);
        ExpectNear(scene.avatar().localScale(), Vector3(c.scale), 1e-5f);
        EXPECT_TRUE(scene.world.log().Contains(engine::LogType::Log, c.line));
    }
}

TEST(CharacterIKFollow, HeightSetAfterStartRescalesAndLogsAgain) {
    FollowScene scene(1.65f);
    scene.world.Step(kFrame);
    ASSERT_EQ(CountLines(scene.world, "Player scale adjusted."), 1);
    scene.follow->SetPlayerHeight(1.80f);
    // No frame is run in between: once the component has started, a new height is applied within
    // the call.
    ExpectNear(scene.avatar().localScale(), Vector3(1.0909091f), 1e-5f);
    EXPECT_EQ(CountLines(scene.world, "Player scale adjusted."), 2);
    // Despite its name this sets the player's height, not the model's: PlayerHeight reads 1.65
    // afterwards and the scale returns to 1.
    scene.follow->UpdateBasePlayerHeight(1.65f);
    ExpectNear(scene.avatar().localScale(), Vector3(1.0f), 1e-5f);
    EXPECT_FLOAT_EQ(scene.follow->PlayerHeight(), 1.65f);
}

// Setting the height early must neither log nor scale at once, and the start must not apply it
// twice.
TEST(CharacterIKFollow, HeightSetBeforeStartIsAppliedOnceAtStart) {
    FollowScene scene(1.80f);
    EXPECT_EQ(CountLines(scene.world, "Player scale adjusted."), 0);
    scene.world.Step(kFrame);
    EXPECT_EQ(CountLines(scene.world, "Player scale adjusted."), 1);
}

// A height of zero would shrink the avatar to nothing, a negative one would turn it inside out,
// and NaN would spread through its transform. NaN also fails every ordered comparison, so a plain
// test for "zero or less" does not catch it. The last good scale stays, with one warning per
// attempt.
TEST(CharacterIKFollow, UnusableHeightKeepsTheScaleWithAWarning) {
    FollowScene scene(1.80f);
    scene.world.Step(kFrame);
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        scene.follow->SetPlayerHeight(bad);
        ExpectNear(scene.avatar().localScale(), Vector3(1.0909091f), 1e-5f);
    }
    EXPECT_EQ(CountLines(scene.world, "Player scale not adjusted"), 3);
}

TEST(CharacterIKFollow, RootStandsUnderTheHeadsetAtThePlayersHeight) {
    FollowScene scene(1.80f);
    scene.world.Step(kFrame);
    // The avatar starts as a child of the holder. Detached, it no longer inherits the holder's
    // movement or scale, and its position is set in world space alone.
    EXPECT_EQ(scene.avatar().parent(), nullptr);  // unparented at start
    // Head at 1.8 m; the scaled model is 1.8 m tall; the offset puts it 0.1 m behind.
    ExpectNear(scene.avatar().position(), Vector3(0.0f, 0.0f, -0.1f));

    scene.rig.transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    scene.world.Step(kFrame);
    // The offset turns with the rig: behind is now -x.
    ExpectNear(scene.avatar().position(), Vector3(-0.1f, 0.0f, 0.0f));
}

// The offset behind the head goes from 0.1 m to 0.2 m as the pitch goes from 45 to 90 degrees, and
// is constant below 45. At 67.5 the blend is (67.5 - 45) / 45 = 0.5, which gives 0.15 m. Moving
// the body back keeps it from under the eyes of a player who looks down.
TEST(CharacterIKFollow, LookingDownBlendsTheOffset) {
    struct Case {
        float pitch;
        float z;
    };
    const Case cases[] = {{0.0f, -0.1f}, {45.0f, -0.1f}, {67.5f, -0.15f}, {90.0f, -0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        FollowScene scene;
        scene.head.transform().SetLocalRotation(engine::Euler(c.pitch, 0.0f, 0.0f));
        scene.world.Step(kFrame);
        EXPECT_NEAR(scene.follow->currentLookAngle(), c.pitch, 1e-2f);
        // The default height of 1.65 m leaves the model unscaled, so its root hangs 1.8 - 1.65 =
        // 0.15 m above the floor.
        ExpectNear(scene.avatar().position(), Vector3(0.0f, 1.8f - 1.65f, c.z), 1e-3f);
    }
}

// With the upper angle equal to the lower one, the blend would divide by 45 - 45 = 0. The
// component has to treat this as no blend, so even at 60 degrees the offset remains 0.1 m.
TEST(CharacterIKFollow, EqualLookAnglesUseNoBlend) {
    FollowScene scene;
    scene.follow->MaxLookAngle = 45.0f;
    scene.head.transform().SetLocalRotation(engine::Euler(60.0f, 0.0f, 0.0f));
    scene.world.Step(kFrame);
    ExpectNear(scene.avatar().position(), Vector3(0.0f, 0.15f, -0.1f), 1e-3f);
}

// The body starts to turn only when the rig has moved away from it by more than a threshold that
// lies between 4 and 6 degrees. Once started, the turn runs on until the body is nearly aligned;
// it does not stop as soon as the remaining angle is back under the threshold.
TEST(CharacterIKFollow, SmallRigTurnsLeaveTheBodyStill) {
    FollowScene scene(1.65f, /*useLerp=*/true);
    scene.world.Step(kFrame);
    scene.rig.transform().SetRotation(engine::Euler(0.0f, 4.0f, 0.0f));
    // Thirty frames, so that a slow drift towards the rig would show up as well as a jump.
    for (int i = 0; i < 30; ++i)
        scene.world.Step(kFrame);
    EXPECT_NEAR(engine::Angle(scene.avatar().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_FALSE(scene.follow->isTurning());

    scene.rig.transform().SetRotation(engine::Euler(0.0f, 6.0f, 0.0f));
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.follow->isTurning());
    // The limit of 200 frames turns a body that never arrives into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && scene.follow->isTurning(); ++i)
        scene.world.Step(kFrame);
    EXPECT_FALSE(scene.follow->isTurning());
    EXPECT_LT(engine::Angle(scene.avatar().rotation(), engine::Euler(0.0f, 6.0f, 0.0f)), 0.1f);
}

// Neither reference is set. Both warnings must appear, and the transform has to stay where it was
// placed through a second frame too.
TEST(CharacterIKFollow, MissingReferencesWarnAndSkip) {
    engine::World world;
    CharacterIKFollow* follow = nullptr;
    world.Build([&] { follow = &world.CreateGameObject("Avatar").AddComponent<CharacterIKFollow>(); });
    follow->transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(
        world.log().Contains(engine::LogType::Warning,
                             "FollowTransform is not assigned. Please assign a camera or reference point."));
    EXPECT_TRUE(
        world.log().Contains(engine::LogType::Warning,
                             "PlayerTransform is not assigned. Please assign the player's reference point."));
    ExpectNear(follow->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
}

// ================================================================ CharacterIK

struct AvatarScene {
    // World first, as the objects below are created from it; the three pointers are filled in by
    // the constructor.
    engine::World world;
    engine::GameObject& player = world.CreateGameObject("Player");
    engine::GameObject& leftHand = world.CreateGameObject("LeftController");
    engine::GameObject& rightHand = world.CreateGameObject("RightController");
    engine::GameObject& headTarget = world.CreateGameObject("HeadTarget");
    engine::GameObject* avatar = nullptr;
    engine::Animator* animator = nullptr;
    CharacterIK* ik = nullptr;

    AvatarScene() {
        world.SetFixedDeltaTime(kFrame);
        leftHand.transform().SetPosition(Vector3(-0.3f, 1.2f, 0.3f));
        rightHand.transform().SetPosition(Vector3(0.3f, 1.2f, 0.3f));
        headTarget.transform().SetPosition(Vector3(0.0f, 1.6f, 2.0f));
        world.Build([&] {
            avatar = &world.CreateGameObject("Avatar");
            animator = &avatar->AddComponent<engine::Animator>();
            // The skeleton is built and handed to the animator before CharacterIK is added, so its
            // bones can be looked up from the start.
            animator->avatar = engine::HumanoidSkeleton::Build(*avatar, 1.65f);
            ik = &avatar->AddComponent<CharacterIK>();
            ik->PlayerTransform = &player.transform();
            // A bit mask: bit 0 stands for layer 0, which is where objects such as the ground box
            // are left.
            ik->GroundedLayers = 1;  // "Default"
        });
    }
    // Dereferences the lookup directly, so it may be used only for bones that the built skeleton
    // has.
    engine::Transform& Bone(HumanBodyBones bone) { return *animator->GetBoneTransform(bone); }
    void AddGround(float height) {
        auto& ground = world.CreateGameObject("Ground");
        // The box is 0.1 m thick, so its centre goes 0.05 m below the wanted height and its upper
        // face ends up at that height.
        ground.transform().SetPosition(Vector3(0.0f, height - 0.05f, 0.0f));
        ground.AddComponent<engine::BoxCollider>().SetSize(Vector3(10.0f, 0.1f, 10.0f));
    }
    // Moves the avatar (and with it the tracker) at the given speed for a few frames.
    void Walk(const Vector3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Moved before the step, so that the step measures it: velocity * kFrame covered in a
            // time of kFrame reads as the given velocity.
            avatar->transform().SetPosition(avatar->transform().position() + velocity * kFrame);
            world.Step(kFrame);
        }
    }
};

// Head is hidden without being asked for, so HideHead is on by default. An arm is hidden at the
// shoulder, by a scale of 0.0001 and not zero, while a hand is hidden at its own bone. The two are
// independent: the left hand keeps a scale of 1 although its arm is shrunk.
TEST(CharacterIK, HidesTheChosenBones) {
    AvatarScene scene;
    scene.ik->HideLeftArm = true;
    scene.ik->HideRightHand = true;
    scene.ik->HideLegs = true;
    // The legs are hidden through this joint, which the test assigns by hand.
    scene.ik->HipsJoint = &scene.Bone(HumanBodyBones::Hips);
    scene.world.Step(kFrame);
    EXPECT_EQ(scene.Bone(HumanBodyBones::Head).localScale(), Vector3(0.0f));
    EXPECT_EQ(scene.Bone(HumanBodyBones::LeftShoulder).localScale(), Vector3(0.0001f));
    EXPECT_EQ(scene.Bone(HumanBodyBones::RightShoulder).localScale(), Vector3(1.0f));
    EXPECT_EQ(scene.Bone(HumanBodyBones::LeftHand).localScale(), Vector3(1.0f));
    EXPECT_EQ(scene.Bone(HumanBodyBones::RightHand).localScale(), Vector3(0.0f));
    EXPECT_EQ(scene.Bone(HumanBodyBones::Hips).localScale(), Vector3(0.0f));

    // Clearing a flag must bring the bone back to full scale in the next frame, so the scales are
    // written in both directions.
    scene.ik->HideHead = false;
    scene.ik->HideLegs = false;
    scene.world.Step(kFrame);
    EXPECT_EQ(scene.Bone(HumanBodyBones::Head).localScale(), Vector3(1.0f));
    EXPECT_EQ(scene.Bone(HumanBodyBones::Hips).localScale(), Vector3(1.0f));
}

TEST(CharacterIK, AddsAPerFrameVelocityTrackerWhenItDrivesTheAnimator) {
    // The scene itself adds no tracker; the one found below was put there by CharacterIK.
    AvatarScene scene;
    scene.world.Step(kFrame);
    auto* tracker = scene.avatar->GetComponent<VelocityTracker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->trackingType, VelocityTrackingType::PerFrame);
}

// The animator gets 0.4 for a walk at 1 m/s and 0 below 0.1 m/s, so that slight swaying does not
// start the walk animation. A player transform at its parent's origin also gives 0, even though
// the avatar moves at full walking speed.
TEST(CharacterIK, ForwardVelocityFollowsTheWalk) {
    struct Case {
        const char* name;
        Vector3 velocity;
        bool playerAtParentOrigin;
        float expected;
    };
    const Case cases[] = {
        {"standing still", Vector3(0.0f), false, 0.0f},
        {"slower than 0.1 m/s", Vector3(0.0f, 0.0f, 0.05f), false, 0.0f},
        {"walking", Vector3(0.0f, 0.0f, 1.0f), false, 0.4f},
        {"walking, rig at its parent's origin", Vector3(0.0f, 0.0f, 1.0f), true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarScene scene;
        if (c.playerAtParentOrigin) {
            auto& parent = scene.world.CreateGameObject("PlayerParent");
            // With false the local position is kept, which leaves the player at zero relative to
            // its new parent.
            scene.player.transform().SetParent(&parent.transform(), false);
        } else {
            // Away from the origin, so that the walking cases do not fall under the rule for a rig
            // at its parent's origin.
            scene.player.transform().SetPosition(Vector3(0.0f, 0.0f, 0.5f));
        }
        scene.world.Step(kFrame);
        // Several frames at a steady speed, so the result does not hang on the single sample taken
        // while standing.
        scene.Walk(c.velocity, 6);
        EXPECT_FLOAT_EQ(scene.animator->GetFloat("ForwardVelocity"), c.expected);
    }
}

// When no player transform is given, the one on the character controller's object is taken over
// during the first frame, and the walk is then judged as usual. The body is placed 0.5 m out for
// the same reason as in the walking cases.
TEST(CharacterIK, TakesThePlayerFromTheCharacterController) {
    AvatarScene scene;
    scene.ik->PlayerTransform = nullptr;
    auto& body = scene.world.CreateGameObject("Body");
    body.transform().SetPosition(Vector3(0.0f, 0.0f, 0.5f));
    scene.ik->FollowPlayer = &body.AddComponent<engine::CharacterController>();
    scene.world.Step(kFrame);
    EXPECT_EQ(scene.ik->PlayerTransform.get(), &body.transform());
    scene.Walk(Vector3(0.0f, 0.0f, 1.0f), 6);
    EXPECT_FLOAT_EQ(scene.animator->GetFloat("ForwardVelocity"), 0.4f);
}

TEST(CharacterIK, WithoutAPlayerTheWalkIsNotJudged) {
    AvatarScene scene;
    scene.ik->PlayerTransform = nullptr;
    // A value that the walk logic does not produce in these tests, which uses 0 and 0.4. If it is
    // still there at the end, the parameter was not written at all, not even reset.
    scene.animator->SetFloat("ForwardVelocity", 0.7f);
    scene.world.Step(kFrame);
    scene.Walk(Vector3(0.0f, 0.0f, 1.0f), 6);
    EXPECT_FLOAT_EQ(scene.animator->GetFloat("ForwardVelocity"), 0.7f);
}

TEST(CharacterIK, HandsAndHeadFollowTheirTargets) {
    AvatarScene scene;
    scene.ik->FollowLeftController = &scene.leftHand.transform();
    scene.ik->FollowRightController = &scene.rightHand.transform();
    scene.ik->FollowHead = &scene.headTarget.transform();
    // Keeps the ground ray out of a test that is about hands and head.
    scene.ik->RaycastFeetPosition = false;
    scene.world.Step(kFrame);
    for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        EXPECT_FLOAT_EQ(scene.animator->GetIKPositionWeight(hand), 1.0f);
        EXPECT_FLOAT_EQ(scene.animator->GetIKRotationWeight(hand), 1.0f);
    }
    ExpectNear(scene.animator->GetIKPosition(AvatarIKGoal::LeftHand), scene.leftHand.transform().position());
    ExpectNear(scene.animator->GetIKPosition(AvatarIKGoal::RightHand),
               scene.rightHand.transform().position());
    EXPECT_FLOAT_EQ(scene.animator->lookAtWeight(), 1.0f);
    ExpectNear(scene.animator->lookAtPosition(), scene.headTarget.transform().position());

    // Switching IK off has to write zero weights. Weights left at 1 from the frame before would
    // keep the hands and head tied to their last targets.
    scene.ik->IKActive = false;
    scene.world.Step(kFrame);
    EXPECT_FLOAT_EQ(scene.animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_FLOAT_EQ(scene.animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FLOAT_EQ(scene.animator->lookAtWeight(), 0.0f);
}

// The goal lies 0.1 m above the point the ray hits, since the goal is at the ankle and not the
// sole: 0.2 + 0.1 = 0.3.
TEST(CharacterIK, FeetArePlantedOnTheGround) {
    AvatarScene scene;
    scene.AddGround(0.2f);
    scene.world.Step(kFrame);
    for (AvatarIKGoal foot : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
        EXPECT_FLOAT_EQ(scene.animator->GetIKPositionWeight(foot), 1.0f);
        EXPECT_NEAR(scene.animator->GetIKPosition(foot).y, 0.2f + 0.1f, 1e-3f);
    }
}

// Two ways to end up without a hit: ground 2 m down is out of the ray's reach, and with the ray
// switched off even ground at 0.2 m, which plants the feet in the test above, must not count. Zero
// weight leaves the foot to the animation.
TEST(CharacterIK, FeetWithoutGroundInReachAreLeftToTheAnimation) {
    struct Case {
        const char* name;
        float groundHeight;
        bool raycast;
    };
    const Case cases[] = {{"ground far below", -2.0f, true}, {"ground ray switched off", 0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarScene scene;
        scene.AddGround(c.groundHeight);
        scene.ik->RaycastFeetPosition = c.raycast;
        scene.world.Step(kFrame);
        EXPECT_FLOAT_EQ(scene.animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);
        EXPECT_FLOAT_EQ(scene.animator->GetIKRotationWeight(AvatarIKGoal::RightFoot), 0.0f);
    }
}

// Pins the position weight of a foot that has a follow target at 0 for both values of
// IKFeetActive. The ground ray is off, so it cannot add a weight of its own.
TEST(CharacterIK, AFootWithATargetGetsNoWeightOfItsOwn) {
    AvatarScene scene;
    auto& footTarget = scene.world.CreateGameObject("FootTarget");
    scene.ik->FollowLeftFoot = &footTarget.transform();
    scene.ik->RaycastFeetPosition = false;
    for (bool feetActive : {true, false}) {
        scene.ik->IKFeetActive = feetActive;
        scene.world.Step(kFrame);
        EXPECT_FLOAT_EQ(scene.animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);
    }
}

// ================================================================ IKDummy

TEST(IKDummy, CopiesThePlayersHandsAndFacesTheCamera) {
    engine::World world;
    auto& camera = world.CreateGameObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // At eye height, while the mirror figure stands at y = 0. Looking straight at the camera would
    // tilt the figure upwards, so this height is what puts the turn about the vertical to the
    // test.
    camera.transform().SetPosition(Vector3(0.0f, 1.6f, 0.0f));
    // The dummy is given no reference to the rig or its anchors. It has to find them itself, so
    // the tags and object names used here must match what it searches for.
    auto& player = world.CreateGameObject("PlayerRig");
    player.SetTag("Player");
    auto& eye = world.CreateGameObject("CenterEyeAnchor", &player.transform());
    auto& left = world.CreateGameObject("LeftControllerAnchor", &player.transform());
    world.CreateGameObject("RightControllerAnchor", &player.transform());
    // Set relative to the player, because the hand's place within the rig is what gets carried
    // over to the dummy.
    left.transform().SetLocalPosition(Vector3(-0.2f, 1.0f, 0.3f));
    eye.transform().SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));

    IKDummy* dummy = nullptr;
    engine::Animator* animator = nullptr;
    world.Build([&] {
        auto& mirror = world.CreateGameObject("Mirror");
        mirror.transform().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
        animator = &mirror.AddComponent<engine::Animator>();
        animator->avatar = engine::HumanoidSkeleton::Build(mirror, 1.65f);
        dummy = &mirror.AddComponent<IKDummy>();
        dummy->ThisEyeBone = &mirror.transform();
    });
    // Two frames, so that the dummy has both started and gone through a later frame before
    // anything is read.
    world.Step(kFrame);
    world.Step(kFrame);

    EXPECT_EQ(dummy->PlayerTransform.get(), &player.transform());
    EXPECT_EQ(dummy->HeadFollow.get(), &eye.transform());
    // Facing the camera at -z, turned about the vertical only.
    ExpectNear(dummy->transform().forward(), Vector3(0.0f, 0.0f, -1.0f), 1e-3f);
    // A helper object under the player and one under the dummy: the hand's local pose is read from
    // the first and repeated on the second.
    ASSERT_NE(player.transform().Find("leftHandOnPlayer"), nullptr);
    ASSERT_NE(dummy->transform().Find("leftDummy"), nullptr);
    // The figure stands at z = 3 and is turned by 180 degrees, so the local point (-0.2, 1.0, 0.3)
    // ends up at (0.2, 1.0, 2.7) in the world.
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::LeftHand),
               dummy->transform().TransformPoint(Vector3(-0.2f, 1.0f, 0.3f)), 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
}

// The rig has an eye anchor but no hand anchors, and there is no camera. The missing hand must
// stay null, and with nothing to face the rotation must remain exactly identity over both frames.
TEST(IKDummy, WithoutCameraOrHandsItSkips) {
    engine::World world;
    auto& player = world.CreateGameObject("PlayerRig");
    player.SetTag("Player");
    world.CreateGameObject("CenterEyeAnchor", &player.transform());
    IKDummy* dummy = nullptr;
    world.Build([&] {
        auto& mirror = world.CreateGameObject("Mirror");
        mirror.AddComponent<engine::Animator>().avatar = engine::HumanoidSkeleton::Build(mirror, 1.65f);
        dummy = &mirror.AddComponent<IKDummy>();
    });
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(dummy->LeftHandFollow.get(), nullptr);
    EXPECT_EQ(engine::Angle(dummy->transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), 0.0f);
}

}  // namespace
}  // namespace Torvik
