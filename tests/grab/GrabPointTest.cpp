/*
 * Checks how a box picks a grab point for a hand, what a grab takes over from that point, how
 * points are mirrored for the left hand, and how an updater shifts points for other hand models.
 * Each test builds its own PointScene, fills the box's GrabPoints list through AddPoint and places
 * the hands by hand. Look-ups and mirroring are called directly, without stepping the scene; the
 * grab and the updater need frames to run. The box sits at (0, 1, 0) unturned, so a point's world
 * position is its local offset plus one on y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grab/GrabPoint.h"
#include "grab/GrabTestScene.h"
#include "grab/HalvoGrabpointUpdater.h"

namespace Torvik {
namespace {

using namespace grab_test;

// A box at the origin with grab points as children.
struct PointScene {
    // Must stay the first member: the box and both hands below are made from it while the struct
    // is being initialised.
    GrabScene scene;
    Grabbable& box = scene.MakeBox("Item", Vector3(0, 1, 0));
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(0, 1, 0));

    // Adds a child of the box and enters it in the look-up list. The position and angles are local
    // to the box.
    engine::Transform& AddPoint(const std::string& name, const Vector3& local,
                                const Vector3& euler = Vector3(0.0f),
                                const std::function<void(GrabPoint&)>& configure = {}) {
        engine::GameObject& go = scene.world.CreateGameObject(name, &box.transform());
        go.transform().SetLocalPosition(local);
        go.transform().SetLocalEulerAngles(euler);
        // A GrabPoint component is added only when a callback is given. An empty lambda counts as
        // one and gives a component with default values; leaving the argument out gives a bare
        // transform.
        if (configure) configure(go.AddComponent<GrabPoint>());
        // List order is part of what is tested, because on equal distances the later entry wins.
        box.GrabPoints.emplace_back(&go.transform());
        return go.transform();
    }
};

TEST(GrabPointChoice, TheNearestPointWinsAndEqualDistancesGoToTheLaterOne) {
    PointScene p;
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.right), nullptr) << "no grab points";
    engine::Transform& nearPoint = p.AddPoint("Near", Vector3(0.1f, 0, 0));
    p.AddPoint("Far", Vector3(0.3f, 0, 0));
    // The hand is now 0.02 from Near and 0.18 from Far.
    p.right.transform().SetPosition(Vector3(0.12f, 1, 0));
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.right), &nearPoint);
    engine::Transform& twin = p.AddPoint("Twin", Vector3(-0.1f, 0, 0));
    // Back in the middle, the hand is 0.1 from both Near and Twin, so distance alone cannot
    // decide.
    p.right.transform().SetPosition(Vector3(0, 1, 0));
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.right), &twin) << "on equal distances the later entry wins";
}

TEST(GrabPointChoice, HandFlagsAndTheAngleLimitFilterPoints) {
    PointScene p;
    // At 0.01 this is the closest point to both hands, so the right hand would take it if the flag
    // were ignored.
    engine::Transform& leftOnly = p.AddPoint("LeftOnly", Vector3(0.01f, 0, 0), Vector3(0.0f),
                                             [](GrabPoint& g) { g.RightHandIsValid = false; });
    // Next closest at 0.05, but turned 90 degrees away from an unturned hand, which is beyond its
    // limit of 30.
    engine::Transform& narrow = p.AddPoint("Narrow", Vector3(0.05f, 0, 0), Vector3(0, 90, 0),
                                           [](GrabPoint& g) { g.MaxDegreeDifferenceAllowed = 30.0f; });
    // Turned just as far as Narrow, yet accepted: it is a bare transform and so carries no limit.
    engine::Transform& anyAngle = p.AddPoint("Any", Vector3(0.2f, 0, 0), Vector3(0, 90, 0));
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.right), &anyAngle) << "wrong hand, then beyond 30 degrees";
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.left), &leftOnly);
    // At 80 degrees the hand is 10 off both turned points. Narrow now passes its limit and wins
    // with 0.05 against 0.2.
    p.right.transform().SetRotation(engine::Euler(0, 80, 0));
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.right), &narrow) << "within 30 degrees now";
}

TEST(GrabPointChoice, AnyAnglePointBeatsAnEarlierBetterAngledOneAtTheSameDistance) {
    PointScene p;
    p.AddPoint("Aligned", Vector3(0.1f, 0, 0), Vector3(0.0f),
               [](GrabPoint& g) { g.MaxDegreeDifferenceAllowed = 90.0f; });
    // Same spot as Aligned, so the distances tie. Its being 60 degrees off the hand, against 0 for
    // Aligned, must not count against it.
    engine::Transform& any = p.AddPoint("Any", Vector3(0.1f, 0, 0), Vector3(0, 60, 0));
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.right), &any);
}

TEST(GrabPointChoice, AGrabTakesThePointsPoseAndTurnsTheHandToIt) {
    PointScene p;
    engine::Transform& handle =
        p.AddPoint("Handle", Vector3(0, -0.1f, 0), Vector3(0, 0, 30), [](GrabPoint& g) {
            g.HandPose = HandPoseId::PistolGrip;
            g.handPoseType = HandPoseType::AnimatorID;
        });
    p.box.GrabMechanic = GrabMechanic::Snap;
    p.scene.Step();
    p.scene.Hold(p.right, p.box);
    EXPECT_EQ(p.box.GetGrabPoint(), &handle);
    EXPECT_EQ(p.box.ActiveGrabPoint.get(), handle.GetComponent<GrabPoint>());
    EXPECT_EQ(p.box.CustomHandPose, HandPoseId::PistolGrip);
    EXPECT_EQ(p.box.handPoseType, HandPoseType::AnimatorID);
    // Both offsets are the point's own local pose: 0.1 down, and 30 degrees about z.
    ExpectNear(p.box.GrabPositionOffset(), Vector3(0, -0.1f, 0));
    EXPECT_NEAR(p.box.GrabRotationOffset().z, 30.0f, 1e-3f);
    // The hand takes the inverse of the point's turn, here -30 degrees about z.
    EXPECT_LT(engine::Angle(p.right.transform().localRotation(), engine::Inverse(engine::Euler(0, 0, 30))),
              0.01f);
    // The handle starts 0.1 below the hand, so the held box needs some frames to bring it there.
    p.scene.StepSeconds(0.5f);
    ExpectNear(handle.position(), p.right.transform().position(), 0.003f);
    p.box.DropItem(&p.right);
    EXPECT_EQ(p.right.transform().localEulerAngles(), Vector3(0.0f)) << "the hand is turned back at release";
    EXPECT_EQ(p.box.GetGrabPoint(), nullptr);
}

// ---------------------------------------------------------------- mirrors

TEST(GrabPointMirror, TheDefaultFlagsMirrorXAndTheYAndZAngles) {
    PointScene p;
    // Three different non-zero values for both position and angles, so that a wrong sign or a
    // swapped axis shows up.
    engine::Transform& source = p.AddPoint("Grip", Vector3(0.1f, 0.2f, 0.3f), Vector3(10, 20, 30),
                                           [](GrabPoint& g) { g.InvertLeftHand = true; });
    GrabPoint* mirrored = source.GetComponent<GrabPoint>()->SetupMirroredGrabPoint();
    ASSERT_NE(mirrored, nullptr);
    GrabPoint& original = *source.GetComponent<GrabPoint>();
    // Mirroring also changes the source: it becomes a right-hand point and loses its invert flag,
    // while its own pose stays as it was.
    EXPECT_TRUE(original.RightHandIsValid);
    EXPECT_FALSE(original.LeftHandIsValid);
    EXPECT_FALSE(original.InvertLeftHand);
    ExpectNear(source.localPosition(), Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(mirrored->LeftHandIsValid);
    EXPECT_FALSE(mirrored->RightHandIsValid);
    EXPECT_EQ(mirrored->transform().parent(), &p.box.transform());
    // Only x changes sign in the position, while the x angle is the one that keeps its sign.
    ExpectNear(mirrored->transform().localPosition(), Vector3(-0.1f, 0.2f, 0.3f));
    EXPECT_LT(engine::Angle(mirrored->transform().localRotation(), engine::Euler(10, -20, -30)), 0.01f);
    EXPECT_EQ(original.SetupMirroredGrabPoint(), nullptr) << "a right-hand-only point is not mirrored again";
}

TEST(GrabPointMirror, TheLeftHandsFirstLookUpAddsMirrorsOnceAndABothHandsPointServesBoth) {
    PointScene p;
    p.AddPoint("Mirrored", Vector3(0.1f, 0, 0), Vector3(0.0f), [](GrabPoint& g) { g.InvertLeftHand = true; });
    engine::Transform& shared = p.AddPoint("Shared", Vector3(0, 0.3f, 0), Vector3(0.0f), [](GrabPoint&) {});
    // Exactly on Shared: the box's height of 1 plus the local 0.3.
    p.right.transform().SetPosition(Vector3(0, 1.3f, 0));
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.right), &shared);
    EXPECT_EQ(p.box.GrabPoints.size(), 2u) << "the right hand adds no mirrors";

    // Where the mirror of (0.1, 0, 0) will lie in the world. The mirror does not exist until the
    // look-up below adds it.
    p.left.transform().SetPosition(Vector3(-0.1f, 1, 0));
    engine::Transform* chosen = p.box.GetClosestGrabPoint(&p.left);
    ASSERT_EQ(p.box.GrabPoints.size(), 3u);
    ASSERT_NE(chosen, nullptr);
    // Mirrors go to the end of the list, so the entries already there keep their indices.
    EXPECT_EQ(chosen, p.box.GrabPoints.back().get());
    ExpectNear(chosen->localPosition(), Vector3(-0.1f, 0, 0));
    p.box.GetClosestGrabPoint(&p.left);
    EXPECT_EQ(p.box.GrabPoints.size(), 3u) << "later look-ups add no more";
    p.left.transform().SetPosition(Vector3(0, 1.3f, 0));
    EXPECT_EQ(p.box.GetClosestGrabPoint(&p.left), &shared);
}

// ---------------------------------------------------------------- older hand models

TEST(HalvoGrabpointUpdater, ShiftsEachPointByItsHandsOffsetsOncePerRun) {
    PointScene p;
    // The points start with a zero pose, so after one run their local pose is the shift itself.
    engine::Transform& both = p.AddPoint("Both", Vector3(0.0f), Vector3(0.0f), [](GrabPoint&) {});
    engine::Transform& leftOnly =
        p.AddPoint("Left", Vector3(0.0f), Vector3(0.0f), [](GrabPoint& g) { g.RightHandIsValid = false; });
    engine::Transform& neither = p.AddPoint("Neither", Vector3(0.0f), Vector3(0.0f), [](GrabPoint& g) {
        g.RightHandIsValid = false;
        g.LeftHandIsValid = false;
    });
    auto& updater = p.box.gameObject().AddComponent<HalvoGrabpointUpdater>();
    p.scene.Step();  // runs once when it starts
    // The shift is prior minus new: a prior offset of 0.03 and a new one of 0.01 would move a
    // point by 0.02.
    const Vector3 rightShift = updater.PriorModelOffsetRightPosition - updater.NewModelOffsetRightPosition;
    const Vector3 leftShift = updater.PriorModelOffsetLeftPosition - updater.NewModelOffsetLeftPosition;
    // A point valid for both hands gets the right hand's offsets.
    ExpectNear(both.localPosition(), rightShift);
    ExpectNear(leftOnly.localPosition(), leftShift);
    EXPECT_EQ(neither.localPosition(), Vector3(0.0f));
    // The order of the product matters, as quaternion multiplication does not commute.
    Quaternion rightTurn = engine::Euler(updater.PriorModelOffsetRightRotation) *
                           engine::Inverse(engine::Euler(updater.NewModelOffsetRightRotation));
    EXPECT_LT(engine::Angle(both.localRotation(), rightTurn), 0.01f);

    // A run does not replace the one before. Calling this again adds the same shift and turn once
    // more, so callers must not repeat it on points already converted.
    updater.ApplyGrabPointUpdate();
    ExpectNear(both.localPosition(), rightShift * 2.0f);
    EXPECT_LT(engine::Angle(both.localRotation(), rightTurn * rightTurn), 0.01f);
}

TEST(GrabPointPreview, PreviewNamesFallBackToTheStockNames) {
    PointScene p;
    engine::Transform& point = p.AddPoint("P", Vector3(0.0f), Vector3(0.0f), [](GrabPoint&) {});
    GrabPoint& g = *point.GetComponent<GrabPoint>();
    EXPECT_EQ(g.GetRightHandPreviewName(), "RightHandModelsEditorPreview");
    EXPECT_EQ(g.GetLeftHandPreviewName(), "LeftHandModelsEditorPreview");
    // Once a preview object is set, its name takes the place of the stock one.
    g.LeftHandPreviewPrefab = &p.scene.world.CreateGameObject("MyLeftHands");
    EXPECT_EQ(g.GetLeftHandPreviewName(), "MyLeftHands");
}

}  // namespace
}  // namespace Torvik
