/*
 * Checks a trigger volume that poses an empty hand on one of its grab points by putting a hidden
 * grabbable into that hand. TriggerScene builds a hand with a model, a door and the handle volume.
 * The tests then move the hand in and out, one or more frames at a time, and look at what the hand
 * holds and which transform the model hangs under. Trigger options are set before the first Step,
 * and the hidden grabbable is looked at only after it. The later tests cover the ways a pose ends:
 * leaving, grabbing, losing a required object, or the trigger itself going away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "grab/GrabPoint.h"
#include "grab/GrabPointTrigger.h"
#include "grab/GrabTestScene.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;

const Vector3 kTriggerAt(0.0f, 1.0f, 0.0f);
// Three units along x from the handle, far beyond a volume 0.4 wide.
const Vector3 kOutside(3.0f, 1.0f, 0.0f);
// Position and angles are both non-zero, so a model merely put back under the hand with a zero
// pose would not pass as restored.
const Vector3 kModelLocal(0.0f, 0.0f, -0.05f);
const Vector3 kModelEuler(0.0f, 0.0f, 90.0f);

// A right hand with a model, a door to grab, and a handle volume with two grab points.
struct TriggerScene : GrabScene {
    // Must be declared before the hand: the callback passed to MakeHand fills it in, and a null
    // initialiser running after that would wipe it.
    engine::Transform* model = nullptr;
    Grabber& hand = MakeHand(ControllerHand::Right, kOutside, 0.05f, [this](Grabber& g) {
        engine::GameObject& m = world.CreateGameObject("Hand Model", &g.transform());
        m.transform().SetLocalPosition(kModelLocal);
        m.transform().SetLocalEulerAngles(kModelEuler);
        model = &m.transform();
        g.HandsGraphics = model;
    });
    // Two units from the handle, out of the hand's way, so a grab at the handle can reach it only
    // through the trigger's GrabObject.
    Grabbable& door = MakeBox("Door", Vector3(0, 1, 2),
                              [](engine::GameObject&, Grabbable& g) { g.GrabPhysics = GrabPhysics::None; });
    // Both points must be declared before the trigger, whose initialiser assigns them in
    // MakeTrigger.
    GrabPoint* pointA = nullptr;
    GrabPoint* pointB = nullptr;
    GrabPointTrigger& trigger = MakeTrigger();

    GrabPointTrigger& MakeTrigger() {
        GrabPointTrigger* made = nullptr;
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject("Handle");
            go.transform().SetPosition(kTriggerAt);
            auto& volume = go.AddComponent<engine::BoxCollider>();
            volume.SetIsTrigger(true);
            // The 0.4 along x leaves room for the points at -0.15 and 0.15 and for the test hands
            // at -0.1 and 0.1.
            volume.SetSize(Vector3(0.4f, 0.2f, 0.2f));
            // Each point gets a different pose type, so a test can tell from the pose grabbable
            // which point was applied.
            auto point = [&](const char* name, float x, HandPoseType pose) {
                engine::GameObject& p = world.CreateGameObject(name, &go.transform());
                p.transform().SetLocalPosition(Vector3(x, 0, 0));
                auto& gp = p.AddComponent<GrabPoint>();
                gp.handPoseType = pose;
                return &gp;
            };
            pointA = point("Point A", -0.15f, HandPoseType::AnimatorID);
            pointB = point("Point B", 0.15f, HandPoseType::AutoPoseOnce);
            made = &go.AddComponent<GrabPointTrigger>();
            made->GrabPoints = {pointA, pointB};
            made->GrabObject = &door;
        });
        return *made;
    }

    Grabbable* Pose() const { return trigger.PoseGrabbable(); }
    // The null check matters: an empty hand holds null, which would equal a pose grabbable that
    // has not been made yet.
    bool Posed() const { return hand.HeldGrabbable == Pose() && Pose() != nullptr; }
    // The hand jumps to the place and the frames then let the trigger react. Nothing is noticed
    // without at least one step.
    void MoveHand(const Vector3& to, int frames = 1) {
        hand.transform().SetPosition(to);
        Step(frames);
    }
    bool ModelOn(const GrabPoint* point) const { return model->parent() == &point->transform(); }
    // Compares parent and position only. Tests that care about the model's turn check its angles
    // themselves.
    bool ModelHome() const {
        return model->parent() == &hand.transform() &&
               engine::Distance(model->localPosition(), kModelLocal) < 1e-4f;
    }
};

TEST(GrabPointTrigger, AnEmptyHandEnteringIsPosedOnTheNearestPointByTheHiddenPoseGrabbable) {
    TriggerScene scene;
    scene.Step();
    Grabbable* pose = scene.Pose();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->gameObject().name(), "Dummy Grabbable");
    EXPECT_EQ(pose->transform().parent(), &scene.trigger.transform());
    EXPECT_EQ(pose->GrabMechanic, GrabMechanic::Snap);
    EXPECT_FALSE(pose->ParentHandModel);
    EXPECT_EQ(pose->GrabPoints.size(), 2u);

    // The hand is 0.05 from point A and 0.25 from point B.
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    ASSERT_TRUE(scene.Posed());
    // While posing, the grabbable is locked against being dropped. The lock has to be lifted when
    // the pose ends.
    EXPECT_FALSE(pose->CanBeDropped);
    EXPECT_EQ(pose->ActiveGrabPoint.get(), scene.pointA);
    EXPECT_EQ(pose->handPoseType, HandPoseType::AnimatorID);
    EXPECT_TRUE(scene.ModelOn(scene.pointA));
    ExpectNear(scene.model->localPosition(), scene.hand.handsGraphicsGrabberOffset());
    // The model's own 90 degree turn is gone, as it now lines up with the point.
    ExpectNear(scene.model->localEulerAngles(), Vector3(0.0f));

    // The grab core runs its held-frame step on the pose grabbable: no holder list, no callbacks,
    // no release; an open grip does not drop a pose.
    scene.SetGrip(ControllerHand::Right, 0.0f);
    scene.Step(5);
    EXPECT_TRUE(scene.Posed());
    EXPECT_TRUE(pose->HeldByGrabbers().empty());
}

TEST(GrabPointTrigger, ThePoseFollowsTheHandFromPointToPointOnlyWhenLive) {
    for (bool live : {true, false}) {
        TriggerScene scene;
        scene.trigger.LiveUpdateNearestGrabPoint = live;
        scene.Step();
        scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
        ASSERT_EQ(scene.trigger.CurrentGrabPoint(), scene.pointA);
        // The hand goes from -0.1 to 0.1 without leaving the volume, which makes B the nearer
        // point at 0.05 against 0.25. Without live updates the point chosen on entry stays.
        scene.MoveHand(kTriggerAt + Vector3(0.1f, 0, 0));
        GrabPoint* expected = live ? scene.pointB : scene.pointA;
        EXPECT_EQ(scene.trigger.CurrentGrabPoint(), expected) << (live ? "live" : "not live");
        EXPECT_TRUE(scene.ModelOn(expected));
        EXPECT_EQ(scene.Pose()->handPoseType, expected->handPoseType);
    }
}

struct StyleCase {
    std::string name;
    HandMoveStyle in, out;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the case.
    friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
};

class HandMoveStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(HandMoveStyleTest, TheModelMovesOntoThePointAndBackAsTheStylesSay) {
    const StyleCase& c = GetParam();
    TriggerScene scene;
    scene.trigger.MoveInStyle = c.in;
    scene.trigger.MoveOutStyle = c.out;
    scene.Step();
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    ASSERT_TRUE(scene.Posed());
    const Vector3 offset = scene.hand.handsGraphicsGrabberOffset();
    switch (c.in) {
        case HandMoveStyle::Instant:
            EXPECT_TRUE(scene.ModelOn(scene.pointA));
            ExpectNear(scene.model->localPosition(), offset);
            break;
        // The model is put under the point at once; what takes time is its local pose there.
        case HandMoveStyle::Lerp: {
            EXPECT_TRUE(scene.ModelOn(scene.pointA));
            const Vector3 before = scene.model->localPosition();
            scene.Step();  // HandSpeed x the frame time of the way
            // One frame covers 20 times the frame time of the way that is left. A frame of 0.01 s,
            // for example, would cover a fifth of it.
            ExpectNear(scene.model->localPosition(), before + (offset - before) * (20.0f * kFrame));
            // Each step shortens the rest by the same factor, so the end is approached and not hit
            // exactly. At a fifth per frame, 31 frames would leave about a thousandth of the way.
            scene.Step(30);
            ExpectNear(scene.model->localPosition(), offset);
            EXPECT_LT(engine::Angle(scene.model->localRotation(), Quaternion(1, 0, 0, 0)), 0.05f);
            break;
        }
        // The hand is posed all the same; its model just never leaves it.
        case HandMoveStyle::None:
            EXPECT_TRUE(scene.ModelHome());
            break;
    }
    // Read before the hand leaves, since leaving may change the parent.
    const engine::Transform* parentWhenPosed = scene.model->parent();
    scene.MoveHand(kOutside);
    EXPECT_FALSE(scene.Posed());
    if (c.out == HandMoveStyle::None) {
        EXPECT_EQ(scene.model->parent(), parentWhenPosed) << "left where it was";
    } else {
        // This holds for the lerp case too: the model is home after the single frame that MoveHand
        // steps.
        EXPECT_TRUE(scene.ModelHome());
        ExpectNear(scene.model->localEulerAngles(), kModelEuler);
    }
}

// Moving out with None is paired with an instant move in, so that there is a model on the point to
// leave behind.
INSTANTIATE_TEST_SUITE_P(
    Styles, HandMoveStyleTest,
    ::testing::Values(StyleCase{"instant in instant out", HandMoveStyle::Instant, HandMoveStyle::Instant},
                      StyleCase{"lerp in lerp out", HandMoveStyle::Lerp, HandMoveStyle::Lerp},
                      StyleCase{"instant in none out", HandMoveStyle::Instant, HandMoveStyle::None},
                      StyleCase{"none in instant out", HandMoveStyle::None, HandMoveStyle::Instant}),
    testsupport::CaseName());

TEST(GrabPointTrigger, TheGrabInputTradesThePoseForTheRealObjectAndAfterItThePoseComesBack) {
    TriggerScene scene;
    scene.Step();
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    ASSERT_TRUE(scene.Posed());
    scene.Squeeze(ControllerHand::Right);
    EXPECT_EQ(scene.hand.HeldGrabbable.get(), &scene.door);
    EXPECT_TRUE(scene.door.BeingHeld);
    EXPECT_FALSE(scene.Pose()->BeingHeld);
    // The drop lock set by the pose is lifted again when the real object takes over.
    EXPECT_TRUE(scene.Pose()->CanBeDropped);

    scene.Open(ControllerHand::Right);  // the door leaves the hand while it stays inside
    EXPECT_FALSE(scene.door.BeingHeld);
    scene.Step();
    EXPECT_TRUE(scene.Posed()) << "posed again in the next frame";
}

TEST(GrabPointTrigger, WithoutAGrabObjectTheGrabInputKeepsThePose) {
    TriggerScene scene;
    // With nothing to trade the pose for, the squeeze and the frames after it must leave the hand
    // as it is.
    scene.trigger.GrabObject = nullptr;
    scene.Step();
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    scene.Squeeze(ControllerHand::Right);
    scene.Step(3);
    EXPECT_TRUE(scene.Posed());
    EXPECT_FALSE(scene.door.BeingHeld);
}

TEST(GrabPointTrigger, WorksOnlyWhileTheRequiredObjectIsHeld) {
    TriggerScene scene;
    // The second hand and the key are three units away on the other side, so neither touches the
    // volume.
    Grabber& other = scene.MakeHand(ControllerHand::Left, Vector3(-3, 1, 0));
    Grabbable& key = scene.MakeBox("Key", Vector3(-3, 1, 0));
    scene.trigger.OtherGrabbableMustBeHeld = &key;
    scene.Step();
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0), 3);
    EXPECT_FALSE(scene.Posed()) << "refused while the key is not held";
    // The hand goes out before the key is picked up, so the next pose comes from a fresh entry.
    // The end of the test covers the other way, where the key is picked up with the hand already
    // inside.
    scene.MoveHand(kOutside);
    scene.Hold(other, key);
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    EXPECT_TRUE(scene.Posed());
    scene.Open(ControllerHand::Left);
    scene.Step();  // the trigger's frame step comes before the left hand's
    EXPECT_FALSE(scene.Posed()) << "the key let go ends the pose";
    EXPECT_TRUE(scene.ModelHome());
    // More frames with the key still loose must not bring the pose back.
    scene.Step(3);
    EXPECT_FALSE(scene.Posed());
    scene.Hold(other, key);
    scene.Step();
    EXPECT_TRUE(scene.Posed()) << "the hand still inside is posed again";
}

TEST(GrabPointTrigger, AHandThatEnteredFullIsIgnoredUntilItComesBack) {
    TriggerScene scene;
    Grabbable& cup = scene.MakeBox(
        "Cup", kOutside, [](engine::GameObject&, Grabbable& g) { g.GrabPhysics = GrabPhysics::None; });
    scene.Step();
    // The cup has to be in the hand before it enters, as the state at entry is what counts.
    scene.Hold(scene.hand, cup);
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    EXPECT_EQ(scene.hand.HeldGrabbable.get(), &cup);
    scene.Open(ControllerHand::Right);
    // Unlike a hand that entered empty and then let go of the door, this one is not posed after it
    // opens. It has to go out and come in again.
    scene.Step(3);
    EXPECT_FALSE(scene.Posed()) << "emptied inside, still ignored";
    scene.MoveHand(kOutside);
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    EXPECT_TRUE(scene.Posed());
}

struct GoneCase {
    std::string name;
    // Takes the scene as a parameter because the cases are built before any scene exists.
    std::function<void(TriggerScene&)> remove;
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }
};

class PoseEndTest : public ::testing::TestWithParam<GoneCase> {};

TEST_P(PoseEndTest, ATriggerThatGoesEndsThePoseAndGivesTheModelBackWhateverTheStyle) {
    TriggerScene scene;
    // On a normal exit this style leaves the model on the point, so getting it back here must come
    // from the trigger's ending.
    scene.trigger.MoveOutStyle = HandMoveStyle::None;
    scene.Step();
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    ASSERT_TRUE(scene.Posed());
    // Tells whether the model still exists. The raw pointer in the scene cannot, and would dangle
    // if the model went down with the handle.
    const engine::Ref<engine::Transform> model(scene.model);
    GetParam().remove(scene);
    scene.Step();
    EXPECT_FALSE(scene.hand.HoldingItem());
    ASSERT_TRUE(model);
    EXPECT_TRUE(scene.ModelHome());
    // A model still hanging under a deactivated handle would be inactive with it.
    EXPECT_TRUE(scene.model->gameObject().activeInHierarchy());
}

// The three removals differ in what remains: the object with its component off, the object
// inactive, or nothing, as destroying the handle takes its points along.
INSTANTIATE_TEST_SUITE_P(
    Removals, PoseEndTest,
    ::testing::Values(
        GoneCase{"switched off", [](TriggerScene& s) { s.trigger.SetEnabled(false); }},
        GoneCase{"deactivated", [](TriggerScene& s) { s.trigger.gameObject().SetActive(false); }},
        GoneCase{"destroyed", [](TriggerScene& s) { s.world.Destroy(&s.trigger.gameObject()); }}),
    testsupport::CaseName());

TEST(GrabPointTrigger, AModelLeftOnAPointIsNotLostWithTheTrigger) {
    TriggerScene scene;
    scene.trigger.MoveOutStyle = HandMoveStyle::None;
    scene.trigger.GrabObject = nullptr;
    scene.Step();
    scene.MoveHand(kTriggerAt + Vector3(-0.1f, 0, 0));
    // The pose is over before the trigger goes, so returning the model cannot depend on a hand
    // still being posed.
    scene.MoveHand(kOutside);
    ASSERT_TRUE(scene.ModelOn(scene.pointA)) << "the pose ended with the model left on the point";
    const engine::Ref<engine::Transform> model(scene.model);
    // Point A is a child of the handle and the model a child of point A, so the model would be
    // destroyed along with them unless it is moved out first.
    scene.world.Destroy(&scene.trigger.gameObject());
    scene.Step();
    ASSERT_TRUE(model);
    EXPECT_TRUE(scene.ModelHome());
}

}  // namespace
}  // namespace Torvik
