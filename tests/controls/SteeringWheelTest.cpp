/*
 * Drives a steering wheel with simulated hands and checks the angle, the scaled value, the
 * callbacks and the debug label it produces. WheelScene builds the wheel and its rim object, and a
 * test then grabs with HoldAt and moves the hand along the rim, stepping the world after each
 * move. The wheel adds up the hands' turning from frame to frame, so a hand has to be held for a
 * step before it moves and its path has to be cut into small moves.
 */
#include <cmath>
#include <vector>

#include "controls/ControlsTestScene.h"
#include "controls/SteeringWheel.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik::controls_test {
namespace {

// A wheel at (0, 1, 0) whose axle (local z) is the world z, held without grab physics by up to two
// hands on a 0.2 m rim.
struct WheelScene : ControlScene {
    // Must stay declared before wheelObject. The callback in wheelObject's initialiser assigns it,
    // and if it came later its own nullptr initialiser would run afterwards and wipe the pointer.
    GameObject* rotator = nullptr;  // set while the wheel is built
    GameObject& wheelObject;
    SteeringWheel& wheel;
    Grabbable& grabbable;
    int valueCalls = 0;
    std::vector<float> angleCalls;

    explicit WheelScene(const std::function<void(SteeringWheel&)>& configure = {})
        : wheelObject(MakeBody("Wheel", Vector3(0, 1, 0), Vector3(0.4f, 0.4f, 0.05f),
                               [&](GameObject& go) {
                                   auto& g = go.AddComponent<Grabbable>();
                                   g.GrabPhysics = GrabPhysics::None;
                                   g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
                                   rotator = &world.CreateGameObject("Rim", &go.transform());
                                   auto& w = go.AddComponent<SteeringWheel>();
                                   w.RotatorObject = &rotator->transform();
                                   // Runs last in the callback, so a test can override what was
                                   // set above, and before the constructor attaches its listeners.
                                   if (configure) configure(w);
                               })),
          wheel(*wheelObject.GetComponent<SteeringWheel>()),
          grabbable(*wheelObject.GetComponent<Grabbable>()) {
        // The listeners capture this, so the scene must stay where it was constructed and not be
        // copied or moved.
        wheel.onValueChange.AddListener([this](float) { ++valueCalls; });
        wheel.onAngleChange.AddListener([this](float a) { angleCalls.push_back(a); });
    }

    // Gives the point on the rim at an angle measured from +x towards +y: 0 is (0.2, 1, 0) and 90
    // is (0, 1.2, 0). Angles beyond a full turn are allowed but land on the same points, so 370
    // equals 10.
    static Vector3 Rim(float degrees) {
        float r = degrees * engine::Deg2Rad;
        return Vector3(0.2f * std::cos(r), 1.0f + 0.2f * std::sin(r), 0.0f);
    }
    // Moves a hand round the rim from one angle to another in steps of at most 10 degrees a frame.
    void Sweep(Grabber& hand, float from, float to) {
        // Rounding up keeps each move at 10 degrees or less, and the minimum of one means a sweep
        // of no length still steps a frame. From 0 to 90 takes 9 frames, and from 90 to 500 takes
        // 41. Small moves matter because a rim position alone cannot tell how many turns led to
        // it.
        int steps = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / 10.0f)));
        for (int i = 1; i <= steps; ++i) {
            hand.transform().SetPosition(Rim(from + (to - from) * static_cast<float>(i) / steps));
            Step();
        }
    }
    // The step after the grab lets the wheel record where the hand starts. Turning is measured
    // from there, so a hand taking hold at 180 degrees does not turn the wheel by itself.
    Grabber& HoldAt(ControllerHand side, float degrees) {
        Grabber& hand = MakeHand(side, Rim(degrees), 0.05f);
        Hold(hand, grabbable);
        Step();
        return hand;
    }
};

// The expected values follow from limits of -360 and 360: 90 / 360 gives 0.25, and the sweep to
// 500 stops at 360. The way back covers 1080 degrees, more than the 720 between the limits, so it
// is certain to reach the lower end.
TEST(SteeringWheel, TurnsTwoFullTurnsEndToEndAndScalesThemToMinusOneOne) {
    WheelScene scene;
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    scene.Sweep(right, 0.0f, 90.0f);
    EXPECT_NEAR(scene.wheel.Angle(), 90.0f, 0.01f) << "counter-clockwise, from +x towards +y, is positive";
    EXPECT_NEAR(scene.wheel.ScaleValue(), 0.25f, 1e-4f);
    EXPECT_NEAR(scene.rotator->transform().localEulerAngles().z, 90.0f, 0.01f);
    scene.Sweep(right, 90.0f, 500.0f);
    EXPECT_FLOAT_EQ(scene.wheel.Angle(), 360.0f);
    EXPECT_FLOAT_EQ(scene.wheel.RawAngle(), 360.0f) << "the accumulated angle is limited too";
    EXPECT_FLOAT_EQ(scene.wheel.ScaleValue(), 1.0f);
    scene.Sweep(right, 500.0f, 500.0f - 360.0f - 720.0f);
    EXPECT_FLOAT_EQ(scene.wheel.Angle(), -360.0f);
    EXPECT_FLOAT_EQ(scene.wheel.ScaleValue(), -1.0f);
    EXPECT_FLOAT_EQ(scene.wheel.ScaleValueInverted(), 1.0f);
    EXPECT_FLOAT_EQ(scene.wheel.AngleInverted(), 360.0f);
}

// Two hands: the wheel turns by their mean, so opposite turns cancel.
struct TwoHandCase {
    const char* name;
    float rightTurn, leftTurn;
    bool allowTwoHanded;
    float expected;
    friend void PrintTo(const TwoHandCase& c, std::ostream* os) { *os << c.name; }
};

class SteeringWheelTwoHands : public ::testing::TestWithParam<TwoHandCase> {};

// Both hands move before each step, so the wheel sees their turns in the same frame. Turns of 30
// and 0 average to 15, and 30 and -30 to 0. In the one-handed case both hands still hold the
// grabbable, which stays on DualGrab, so it is the wheel that has to ignore the left one and reach
// 30.
TEST_P(SteeringWheelTwoHands, TurnByTheirMean) {
    const TwoHandCase& c = GetParam();
    WheelScene scene([&](SteeringWheel& w) { w.AllowTwoHanded = c.allowTwoHanded; });
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    Grabber& left = scene.HoldAt(ControllerHand::Left, 180.0f);
    for (int i = 1; i <= 4; ++i) {
        right.transform().SetPosition(WheelScene::Rim(c.rightTurn * i / 4.0f));
        left.transform().SetPosition(WheelScene::Rim(180.0f + c.leftTurn * i / 4.0f));
        scene.Step();
    }
    EXPECT_NEAR(scene.wheel.Angle(), c.expected, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, SteeringWheelTwoHands,
    ::testing::Values(TwoHandCase{"opposite turns cancel", 30.0f, -30.0f, true, 0.0f},
                      TwoHandCase{"the same turn", 30.0f, 30.0f, true, 30.0f},
                      TwoHandCase{"one still hand halves the turn", 30.0f, 0.0f, true, 15.0f},
                      TwoHandCase{"only the right hand counts when one-handed", 30.0f, -30.0f, false, 30.0f}),
    testsupport::CaseName());

TEST(SteeringWheel, OneHandedALeftHandAloneDoesNotTurnIt) {
    WheelScene scene([](SteeringWheel& w) { w.AllowTwoHanded = false; });
    Grabber& left = scene.HoldAt(ControllerHand::Left, 0.0f);
    scene.Sweep(left, 0.0f, 60.0f);
    // An exact comparison, since an ignored hand must add nothing at all, not just a little.
    EXPECT_EQ(scene.wheel.Angle(), 0.0f);
}

// A second hand arrives without a grab callback: its first frame on the wheel is its start, not
// the place where it last held the wheel.
TEST(SteeringWheel, ASecondHandDoesNotJumpTheWheelOnItsFirstFrame) {
    WheelScene scene;
    Grabber& left = scene.HoldAt(ControllerHand::Left, 0.0f);  // alone, so it gets the grab callback
    scene.Open(ControllerHand::Left);
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    // The left hand last held the wheel at 0 degrees and moves to 90 while it is open. If the old
    // place still counted as its start, the mean of 90 and 0 would throw the wheel to 45.
    left.transform().SetPosition(WheelScene::Rim(90.0f));
    scene.Hold(left, scene.grabbable);
    ASSERT_EQ(scene.grabbable.HeldByGrabbers().size(), 2u);
    scene.Step(3);
    EXPECT_NEAR(scene.wheel.Angle(), 0.0f, 0.01f);
    scene.Sweep(right, 0.0f, 20.0f);
    // The right hand turned 20 and the left stayed still, so the mean is 10.
    EXPECT_NEAR(scene.wheel.Angle(), 10.0f, 0.01f) << "and from then on both hands count";
}

TEST(SteeringWheel, AHandNeitherRightNorLeftTurnsNothing) {
    WheelScene scene;
    Grabber& odd = scene.HoldAt(ControllerHand::None, 0.0f);
    scene.Sweep(odd, 0.0f, 45.0f);
    EXPECT_EQ(scene.wheel.Angle(), 0.0f);
}

// With a minimum of 0 the accumulated angle is not cut off even at the upper limit, unlike in the
// full-turn test: after 180 degrees RawAngle is 180 while Angle stops at 90. The rim object and
// the scaled value follow the limited angle.
TEST(SteeringWheel, WithAZeroLimitTheRawAngleRunsOnButTheAngleIsLimited) {
    WheelScene scene([](SteeringWheel& w) {
        w.MinAngle = 0.0f;
        w.MaxAngle = 90.0f;
    });
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    scene.Sweep(right, 0.0f, 180.0f);
    EXPECT_NEAR(scene.wheel.RawAngle(), 180.0f, 0.01f);
    EXPECT_FLOAT_EQ(scene.wheel.Angle(), 90.0f);
    EXPECT_FLOAT_EQ(scene.wheel.ScaleValue(), 1.0f);
    EXPECT_NEAR(scene.rotator->transform().localEulerAngles().z, 90.0f, 0.01f);
}

TEST(SteeringWheel, SmoothingFollowsTheRawAngleAtItsRate) {
    WheelScene scene([](SteeringWheel& w) { w.RotationSpeed = 10.0f; });
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    right.transform().SetPosition(WheelScene::Rim(40.0f));
    scene.Step();
    EXPECT_NEAR(scene.wheel.RawAngle(), 40.0f, 0.01f);
    // One frame closes the fraction 10 * kFrame of the gap between the shown angle and the raw
    // one. The shown angle starts at 0, so the gap is the whole 40 degrees.
    EXPECT_NEAR(scene.wheel.Angle(), 40.0f * 10.0f * kFrame, 0.01f);
}

TEST(SteeringWheel, ReleasedAtTenDegreesItReturnsToExactlyZeroInAboutAFifthOfASecond) {
    WheelScene scene([](SteeringWheel& w) { w.ReturnToCenter = true; });
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    scene.Sweep(right, 0.0f, 10.0f);
    ASSERT_NEAR(scene.wheel.Angle(), 10.0f, 0.01f);
    scene.Open(ControllerHand::Right);  // this frame already returns one step
    int frames = 1;
    // The loop waits for an exact 0, so the last step has to land on the centre and not merely
    // near it. The cap of 100 frames turns a wheel that never arrives into a failed check instead
    // of a hang.
    while (scene.wheel.Angle() != 0.0f && frames < 100) {
        EXPECT_GT(scene.wheel.Angle(), 0.0f) << "it never passes the centre";
        scene.Step();
        ++frames;
    }
    // At 45 degrees a second, 10 degrees take about 0.222 s. The tolerance is one frame, because
    // the return can only finish on a whole frame.
    EXPECT_NEAR(frames * kFrame, 10.0f / 45.0f, kFrame + 1e-4f);
    scene.Step(5);
    EXPECT_EQ(scene.wheel.Angle(), 0.0f);
    EXPECT_EQ(scene.wheel.RawAngle(), 0.0f) << "the raw angle follows";
}

TEST(SteeringWheel, TheAngleCallbackFiresOnChangesTheValueCallbackEveryFrame) {
    WheelScene scene;
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    // HoldAt has already stepped the world, so both records are reset to count just the frames
    // below.
    scene.valueCalls = 0;
    scene.angleCalls.clear();
    scene.Step(3);
    scene.Sweep(right, 0.0f, 20.0f);  // two frames of turning
    scene.Step(3);
    // Three still frames, two turning and three still make eight value calls. The angle callback
    // fires for the two turning frames alone, at 10 and then 20 degrees.
    EXPECT_EQ(scene.valueCalls, 8);
    ASSERT_EQ(scene.angleCalls.size(), 2u);
    EXPECT_NEAR(scene.angleCalls[1], 20.0f, 0.01f);
}

TEST(SteeringWheel, ThePreviewShowsTheNegatedWholeAngleAndValue) {
    WheelScene scene;
    engine::Text* label = nullptr;
    scene.world.Build([&] { label = &scene.world.CreateGameObject("Label").AddComponent<engine::Text>(); });
    scene.wheel.DebugText = label;
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    scene.Sweep(right, 0.0f, 90.7f);
    // The angle is cut towards zero and not rounded: 90.7 shows as -90, where rounding would give
    // -91. The value is 90.7 / 360, about 0.252, shown negated with two decimals.
    EXPECT_EQ(label->text, "-90\n-0.25");
}

// Equal limits leave a range of zero width, so scaling by it would divide by zero. The value must
// be 0 in each frame, which a NaN would also fail, and the warning must appear once although
// several frames run.
TEST(SteeringWheel, EqualLimitsScaleToZeroWithOneWarning) {
    WheelScene scene([](SteeringWheel& w) { w.MinAngle = w.MaxAngle = 30.0f; });
    std::vector<float> values;
    scene.wheel.onValueChange.AddListener([&](float v) { values.push_back(v); });
    Grabber& right = scene.HoldAt(ControllerHand::Right, 0.0f);
    scene.Sweep(right, 0.0f, 40.0f);
    for (float v : values)
        EXPECT_EQ(v, 0.0f);
    // Without this check the loop above would pass even if the callback had never fired.
    EXPECT_FALSE(values.empty());
    EXPECT_EQ(scene.Warnings("\"Wheel\""), 1);
}

}  // namespace
}  // namespace Torvik::controls_test
