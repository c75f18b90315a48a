/*
 * Checks the transform hierarchy: world poses derived through a parent, reparenting, inverse
 * transforms, looking at a point, pose versions and Euler read-back. The fixture starts with a
 * child already under a parent, and the tests change one of them and read the other or the same
 * one back.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

using namespace engine;

namespace {

// Compares each component by absolute difference, because rotations leave small rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct TransformTest : ::testing::Test {
    World world;
    // Members are initialised in declaration order, so the world must come before parent, and
    // parent before child.
    Transform& parent = world.CreateGameObject("parent").transform();
    Transform& child = world.CreateGameObject("child", &parent).transform();
};

TEST_F(TransformTest, WorldPoseFollowsTheChain) {
    parent.SetPosition({1, 2, 3});
    parent.SetRotation(Euler(0, 90, 0));  // +Z turns towards +X
    parent.SetLocalScale({2, 2, 2});
    // Scale, then rotate, then translate: (0,0,1) becomes (0,0,2), then (2,0,0), then (3,2,3).
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {3, 2, 3});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    // A direction is only rotated and keeps its length, while a vector also takes the scale and
    // comes out as 2.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent.InverseTransformVector({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    parent.SetPosition({10, 0, 0});
    auto& other = world.CreateGameObject("other").transform();
    other.SetPosition({1, 1, 1});
    // True keeps the world position, so the local x becomes 1 - 10 = -9. False, used further down,
    // keeps the local position, so the world x becomes 10 + 1 = 11.
    other.SetParent(&parent, true);
    ExpectNear(other.position(), {1, 1, 1});
    ExpectNear(other.localPosition(), {-9, 1, 1});
    other.SetParent(nullptr, true);
    ExpectNear(other.position(), {1, 1, 1});
    other.SetParent(&parent, false);
    ExpectNear(other.localPosition(), {1, 1, 1});
    ExpectNear(other.position(), {11, 1, 1});
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.Find("other"), &other);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(world.log().Contains(LogType::Error, "descendant"));
}

TEST_F(TransformTest, InverseTransformsSurviveAZeroScale) {
    // A zero scale on z flattens the child's 3 to 0. It cannot be recovered, so the inverse must
    // give 0 there and not divide by zero.
    parent.SetLocalScale({1, 1, 0});
    child.SetLocalPosition({1, 2, 3});
    Vector3 local = parent.InverseTransformPoint(child.position());
    EXPECT_TRUE(IsFinite(local));
    ExpectNear(local, {1, 2, 0});
    EXPECT_TRUE(IsFinite(parent.InverseTransformVector({1, 1, 1})));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTargetAndIgnoresItsOwnPosition) {
    child.SetParent(nullptr);
    child.SetPosition({0, 0, 0});
    child.LookAt(Vector3(5, 0, 0));
    ExpectNear(child.forward(), {1, 0, 0});
    Quaternion before = child.rotation();
    child.LookAt(Vector3(0, 0, 0));  // along a zero direction: unchanged
    EXPECT_NEAR(Angle(before, child.rotation()), 0.0f, 1e-3f);
}

TEST_F(TransformTest, PoseVersionChangesWhenThePoseChangesAlsoThroughAParent) {
    (void)child.position();
    // The version stays equal while nothing moves, so a caller can compare it to tell whether a
    // cached pose still holds.
    uint64_t v0 = child.worldPoseVersion();
    (void)child.position();
    EXPECT_EQ(child.worldPoseVersion(), v0);
    parent.SetPosition({0, 1, 0});
    uint64_t v1 = child.worldPoseVersion();
    EXPECT_NE(v1, v0);
    (void)child.position();
    child.SetLocalRotation(Euler(0, 10, 0));
    EXPECT_NE(child.worldPoseVersion(), v1);
}

TEST_F(TransformTest, LocalEulerAnglesReadBackInZeroTo360) {
    // Negative angles come back a full turn higher: -10 as 350 and -90 as 270.
    child.SetLocalEulerAngles({-10, -90, 0});
    Vector3 e = child.localEulerAngles();
    EXPECT_NEAR(e.x, 350, 1e-3);
    EXPECT_NEAR(e.y, 270, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
}

}  // namespace
