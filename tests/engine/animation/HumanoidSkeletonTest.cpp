/*
 * Checks the bone hierarchy that HumanoidSkeleton::Build creates for a given height, and a
 * skeleton mapped by hand onto existing objects. Each test makes a root in the World, builds or
 * maps the bones, and then compares transforms with fractions of the height, disturbs a bone and
 * writes the rest pose back, or instantiates the root and inspects the copy's bones. The world is
 * never stepped here, so every result is read directly after the call that produced it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"

using namespace engine;
using B = HumanBodyBones;

namespace {

// Each test gets its own World, so the log holds messages from that test alone.
struct HumanoidSkeletonTest : ::testing::Test {
    World world;
};

// Bones the game looks up; each must exist in a built skeleton.
constexpr B kGameBones[] = {
    B::Hips,         B::LeftUpperLeg,  B::RightUpperLeg, B::LeftLowerLeg,  B::RightLowerLeg, B::LeftFoot,
    B::RightFoot,    B::Spine,         B::Chest,         B::UpperChest,    B::Neck,          B::Head,
    B::LeftShoulder, B::RightShoulder, B::LeftUpperArm,  B::RightUpperArm, B::LeftLowerArm,  B::RightLowerArm,
    B::LeftHand,     B::RightHand,     B::LeftToes,      B::RightToes,     B::LeftEye,       B::RightEye};

// Limits scale with the height: at 1.65 the eyes must be at 0.93 * 1.65 = 1.53, give or take
// 0.017. The root stands away from the origin, so bone positions have to be brought into its frame
// first.
TEST_F(HumanoidSkeletonTest, ProportionsFollowTheHeight) {
    for (float height : {1.0f, 1.65f, 1.8f}) {
        SCOPED_TRACE(height);
        GameObject& root = world.CreateGameObject("Avatar");
        root.transform().SetPosition({2, 0, -1});
        HumanoidSkeleton skeleton = HumanoidSkeleton::Build(root, height);
        ASSERT_TRUE(skeleton.valid());
        EXPECT_FLOAT_EQ(skeleton.height(), height);
        for (B bone : kGameBones) {
            // Must be an ASSERT, because the next lines dereference the bone.
            ASSERT_NE(skeleton.GetBone(bone), nullptr) << HumanBoneName(bone);
            EXPECT_EQ(skeleton.GetBone(bone)->gameObject().name(), HumanBoneName(bone));
            EXPECT_TRUE(skeleton.GetBone(bone)->IsChildOf(root.transform()));
        }
        auto local = [&](B bone) {
            return root.transform().InverseTransformPoint(skeleton.GetBone(bone)->position());
        };
        EXPECT_NEAR(local(B::LeftEye).y, 0.93f * height, 0.01f * height);
        EXPECT_NEAR(local(B::RightEye).y, 0.93f * height, 0.01f * height);
        EXPECT_NEAR(local(B::Hips).y, 0.53f * height, 0.01f * height);
        // The head bone sits lower than the eyes, and the hands hang below the hips, so the rest
        // pose has the arms down.
        EXPECT_LT(local(B::Head).y, local(B::LeftEye).y);
        EXPECT_LT(local(B::LeftFoot).y, 0.06f * height);
        EXPECT_LT(local(B::LeftHand).y, local(B::Hips).y);
        // Left is -X, the eyes look along +Z.
        EXPECT_LT(local(B::LeftHand).x, 0.0f);
        EXPECT_GT(local(B::RightHand).x, 0.0f);
        EXPECT_GT(local(B::LeftEye).z, local(B::Head).z);
        world.DestroyImmediate(&root);
    }
}

// NaN is tested next to zero and a negative height because every ordered comparison with NaN is
// false, so a plain "height <= 0" check would let it through.
TEST_F(HumanoidSkeletonTest, BadHeightIsLoggedAndReplaced) {
    for (float height : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        GameObject& root = world.CreateGameObject("Avatar");
        HumanoidSkeleton skeleton = HumanoidSkeleton::Build(root, height);
        EXPECT_FLOAT_EQ(skeleton.height(), HumanoidSkeleton::DefaultHeight);
        // The root was not moved, so the world y is the height above the root.
        EXPECT_NEAR(skeleton.GetBone(B::LeftEye)->position().y, 0.93f * HumanoidSkeleton::DefaultHeight,
                    0.02f);
        world.DestroyImmediate(&root);
    }
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "is not a positive number"));
}

// Position, rotation and scale are all disturbed, but scale must stay as it was set: the animator
// writes this pose each frame, and a bone hidden by zero scale would otherwise reappear.
TEST_F(HumanoidSkeletonTest, RestPoseRestoresPositionAndRotationButNotScale) {
    GameObject& root = world.CreateGameObject("Avatar");
    HumanoidSkeleton skeleton = HumanoidSkeleton::Build(root, 1.65f);
    Transform& arm = *skeleton.GetBone(B::LeftUpperArm);
    Vector3 restPosition = arm.localPosition();
    Quaternion restRotation = arm.localRotation();
    arm.SetLocalPosition({1, 2, 3});
    arm.SetLocalRotation(Euler(40, 10, 0));
    arm.SetLocalScale(Vec3::zero);

    skeleton.WriteRestPose();
    EXPECT_EQ(arm.localPosition(), restPosition);
    EXPECT_EQ(arm.localRotation(), restRotation);
    EXPECT_EQ(arm.localScale(), Vec3::zero);
}

// A skeleton can be put together bone by bone. It becomes valid once the hips are mapped; root and
// head alone are not enough. Unmapped bones give null, and so does LastBone.
TEST_F(HumanoidSkeletonTest, HandMappedRigTakesItsRestPoseWhenCaptured) {
    GameObject& root = world.CreateGameObject("Rig");
    GameObject& hips = world.CreateGameObject("pelvis", &root.transform());
    GameObject& head = world.CreateGameObject("skull", &hips.transform());
    HumanoidSkeleton skeleton;
    skeleton.SetRoot(&root.transform());
    skeleton.SetBone(B::Head, &head.transform());
    EXPECT_FALSE(skeleton.valid());  // no hips
    skeleton.SetBone(B::Hips, &hips.transform());
    EXPECT_TRUE(skeleton.valid());
    EXPECT_EQ(skeleton.GetBone(B::Jaw), nullptr);
    EXPECT_EQ(skeleton.GetBone(B::LastBone), nullptr);

    // The head moves after it was mapped and before the capture. Getting 0.4 back shows that the
    // rest pose comes from CaptureRestPose and not from the moment of SetBone.
    head.transform().SetLocalPosition({0, 0.4f, 0});
    skeleton.CaptureRestPose();
    head.transform().SetLocalPosition({5, 5, 5});
    skeleton.WriteRestPose();
    EXPECT_EQ(head.transform().localPosition(), Vector3(0, 0.4f, 0));
}

// The copied animator must refer to bones below its own root. If it kept the source's pointers,
// animating the copy would move the original.
TEST_F(HumanoidSkeletonTest, CopiedAvatarUsesItsOwnBones) {
    GameObject& root = world.CreateGameObject("Avatar");
    Animator& animator = root.AddComponent<Animator>();
    animator.avatar = HumanoidSkeleton::Build(root, 1.65f);

    GameObject& copy = world.Instantiate(root, Vector3(3, 0, 0), Quaternion());
    Animator* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->isHuman());
    Transform* head = copied->GetBoneTransform(B::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head, animator.GetBoneTransform(B::Head));
    EXPECT_TRUE(head->IsChildOf(copy.transform()));
    EXPECT_EQ(copied->avatar.root(), &copy.transform());
}

}  // namespace
