/*
 * Checks a lever from its bare reading, an angle about local x turned into a percentage of its
 * joint's range, up to its switching, its following of a hand and its release. The main scene
 * hangs the handle on a base that can be rotated; levers with another joint or none are built
 * straight from ControlScene. Tests set a tilt or place a hand, run frames, then read the
 * percentage, the angle or the up and down counters. Unless the lever snaps to the grabber, a grab
 * fixes the angle between the two, so the hand's position at Hold decides what its later positions
 * mean.
 */
#include <cmath>

#include "controls/ControlsTestScene.h"
#include "controls/Lever.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik::controls_test {
namespace {

// A lever handle at the pivot (0, 1, 0) reaching 0.4 m along its forward axis, on a hinge about its
// local x axis with limits -45..45, grabbed without grab physics.
struct LeverScene : ControlScene {
    // Must stay declared before handle. Members are initialised in declaration order and Build,
    // called for handle, fills this pointer; declared later, its own nullptr initialiser would run
    // afterwards and wipe it.
    GameObject* pivotParent = nullptr;
    GameObject& handle;
    Lever& lever;
    engine::HingeJoint& hinge;
    Grabbable& grabbable;
    Counter ups, downs;

    explicit LeverScene(const std::function<void(GameObject&)>& configure = {}, bool gravity = false,
                        const Quaternion& parentRotation = Quaternion(1, 0, 0, 0))
        : handle(Build(configure, gravity, parentRotation)),
          lever(*handle.GetComponent<Lever>()),
          hinge(*handle.GetComponent<engine::HingeJoint>()),
          grabbable(*handle.GetComponent<Grabbable>()) {
        // Listening starts before any frame, so a switch on the very first frame is counted.
        ups.Listen(lever.onLeverUp);
        downs.Listen(lever.onLeverDown);
    }

    // Called while the members after handle are not yet initialised, so it may touch only the base
    // class, pivotParent and its arguments.
    GameObject& Build(const std::function<void(GameObject&)>& configure, bool gravity,
                      const Quaternion& parentRotation) {
        world.Build([&] {
            pivotParent = &world.CreateGameObject("Lever base");
            pivotParent->transform().SetPositionAndRotation(Vector3(0, 1, 0), parentRotation);
        });
        return MakeBody("Lever handle", Vector3(0, 1, 0), Vector3(0.05f, 0.05f, 0.4f), [&](GameObject& go) {
            go.transform().SetParent(&pivotParent->transform(), false);
            go.transform().SetLocalPosition(Vector3(0.0f));
            // Half of the 0.4 length, so the box runs from the pivot to 0.4 forward and its weight
            // sits off the hinge axis.
            go.GetComponent<engine::BoxCollider>()->SetCenter(Vector3(0, 0, 0.2f));
            go.GetComponent<engine::Rigidbody>()->SetUseGravity(gravity);
            auto& joint = go.AddComponent<engine::HingeJoint>();
            joint.SetAxis(Vector3(1, 0, 0));
            joint.useLimits = true;
            joint.limits.min = -45.0f;
            joint.limits.max = 45.0f;
            go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
            go.AddComponent<Lever>();
            if (configure) configure(go);
        });
    }

    // Points the handle at the given angle about its local x axis (positive tips it down).
    void Tilt(float degrees) { handle.transform().SetLocalEulerAngles(Vector3(degrees, 0, 0)); }
    // Signed reading: 330 comes back as -30.
    float Angle() const {
        float x = handle.transform().localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    // A world point 0.3 m from the pivot in the direction the handle points at the given angle,
    // in the base's frame.
    Vector3 HandAt(float degrees, float sideways = 0.0f) const {
        const engine::Transform& base = pivotParent->transform();
        return base.TransformPoint(engine::Euler(degrees, 0, 0) * Vector3(0, 0, 0.3f) +
                                   Vector3(sideways, 0, 0));
    }
};

// ------------------------------------------------------------------ percentages

struct PercentCase {
    const char* name;
    float min, max;
    float localX;
    float percent;
    friend void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }
};

class LeverPercentage : public ::testing::TestWithParam<PercentCase> {};

// The percentage is (whole degrees - min) / (max - min) * 100, with ties to even. For 6.5 in
// -50..50 it is (6 + 50) / 100 = 56 percent; 40 in -20..20 gives 60 / 40 = 150 percent, which is
// kept. An angle just below zero must count as negative and not as nearly 360.
TEST_P(LeverPercentage, IsTheWholeDegreeAngleInTheHingeRange) {
    const PercentCase& c = GetParam();
    LeverScene scene([&](GameObject& go) {
        auto* hinge = go.GetComponent<engine::HingeJoint>();
        hinge->useLimits = false;  // the lever reads the limits whether the hinge uses them or not
        hinge->limits.min = c.min;
        hinge->limits.max = c.max;
        // Kinematic and left where it is put, so the angle it reads is the one set.
        go.GetComponent<Lever>()->AllowPhysicsForces = false;
        go.GetComponent<Lever>()->ReturnToCenter = false;
    });
    scene.Tilt(c.localX);
    scene.Step();
    // Guards the input: a tie that reads back slightly off would round the other way and blame the
    // lever.
    ASSERT_FLOAT_EQ(scene.Angle(), c.localX) << "the angle the lever reads";
    EXPECT_NEAR(scene.lever.LeverPercentage, c.percent, 1e-3f);
}

// Halves are picked where the rotation reads back exactly.
INSTANTIATE_TEST_SUITE_P(Angles, LeverPercentage,
                         ::testing::Values(PercentCase{"centre of -45..45", -45, 45, 0.0f, 50.0f},
                                           PercentCase{"44.6 rounds to 45", -45, 45, 44.6f, 100.0f},
                                           PercentCase{"bottom of -45..45", -45, 45, -45.0f, 0.0f},
                                           PercentCase{"6.5 rounds to even 6", -50, 50, 6.5f, 56.0f},
                                           PercentCase{"9.5 rounds to even 10", -50, 50, 9.5f, 60.0f},
                                           PercentCase{"-0.5 rounds to 0, not 360", -50, 50, -0.5f, 50.0f},
                                           PercentCase{"-2.5 rounds to even -2", -50, 50, -2.5f, 48.0f},
                                           PercentCase{"-3.5 rounds to even -4", -50, 50, -3.5f, 46.0f},
                                           PercentCase{"not clamped above the range", -20, 20, 40.0f, 150.0f},
                                           PercentCase{"not clamped below the range", 0, 40, -20.0f, -50.0f}),
                         testsupport::CaseName());

TEST(Lever, AConfigurableJointLeverDividesByItsLinearLimit) {
    ControlScene scene;
    GameObject& handle = scene.MakeBody("Slide lever", Vector3(0, 1, 0), Vector3(0.1f), [](GameObject& go) {
        auto& joint = go.AddComponent<engine::ConfigurableJoint>();
        joint.linearLimit.limit = 40.0f;
        go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
        go.AddComponent<Lever>();
    });
    handle.transform().SetLocalEulerAngles(Vector3(30, 0, 0));
    scene.Step();
    // 30 / 40 = 75 percent: the limit is taken as a range from 0, not as -40 to 40, which would
    // give 87.5.
    EXPECT_NEAR(handle.GetComponent<Lever>()->LeverPercentage, 75.0f, 1e-4f);
}

TEST(Lever, WithoutAJointItReadsZeroAndCanOnlySwitchDown) {
    ControlScene scene;
    GameObject& handle = scene.MakeBody("Loose lever", Vector3(0, 1, 0), Vector3(0.1f), [](GameObject& go) {
        go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
        go.AddComponent<Lever>();
    });
    Lever& lever = *handle.GetComponent<Lever>();
    Counter ups;
    ups.Listen(lever.onLeverUp);
    // A tilt that a joint would turn into a percentage; without one the reading stays 0, so the
    // upper edge is out of reach.
    handle.transform().SetLocalEulerAngles(Vector3(40, 0, 0));
    scene.Step(3);
    EXPECT_EQ(lever.LeverPercentage, 0.0f);
    EXPECT_EQ(ups.count, 0);
}

// Equal limits or a linear limit of 0 read 0, with one warning naming the object.
TEST(Lever, AZeroRangeReadsZeroWithOneWarning) {
    LeverScene scene([](GameObject& go) {
        auto* hinge = go.GetComponent<engine::HingeJoint>();
        hinge->useLimits = false;
        hinge->limits.min = hinge->limits.max = 10.0f;
    });
    std::vector<float> heard;
    scene.lever.onLeverChange.AddListener([&](float p) { heard.push_back(p); });
    scene.Tilt(20.0f);
    scene.Step(5);
    ASSERT_EQ(heard.size(), 5u);
    for (float p : heard)
        EXPECT_EQ(p, 0.0f);
    EXPECT_EQ(scene.Warnings("\"Lever handle\""), 1);
}

TEST(Lever, ALinearLimitOfZeroReadsZeroWithOneWarning) {
    ControlScene scene;
    GameObject& handle = scene.MakeBody("Slide lever", Vector3(0, 1, 0), Vector3(0.1f), [](GameObject& go) {
        // The linear limit is left at its default, which this test relies on being 0.
        go.AddComponent<engine::ConfigurableJoint>();
        go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
        go.AddComponent<Lever>();
    });
    handle.transform().SetLocalEulerAngles(Vector3(30, 0, 0));
    scene.Step(3);
    EXPECT_EQ(handle.GetComponent<Lever>()->LeverPercentage, 0.0f);
    EXPECT_EQ(scene.Warnings("\"Slide lever\""), 1);
}

// ------------------------------------------------------------------ switching

TEST(Lever, SwitchesOnceAtEachEdgeOfTheTolerance) {
    LeverScene scene;
    // Sets the range, then the angle, then runs one frame, so each call gives the lever one new
    // percentage. The hinge limits are switched off so that physics does not act on them.
    auto read = [&](float min, float max, float angle) {
        scene.hinge.useLimits = false;
        scene.hinge.limits.min = min;
        scene.hinge.limits.max = max;
        scene.Tilt(angle);
        scene.Step();
        return scene.lever.LeverPercentage;
    };
    // A range of 400 makes one degree a quarter of a percent: (41 + 350) / 400 = 97.75 percent and
    // 42 gives 98. With the tolerance of 1.25 these land at exactly 99 and at 99.25, on the edge
    // and just over it.
    EXPECT_NEAR(read(-350, 50, 41), 97.75f, 1e-4f);
    EXPECT_EQ(scene.ups.count, 0) << "97.75 + 1.25 is not above 99";
    EXPECT_NEAR(read(-350, 50, 42), 98.0f, 1e-4f);
    EXPECT_EQ(scene.ups.count, 1);
    read(-350, 50, 45);
    EXPECT_EQ(scene.ups.count, 1) << "up only once";

    // Mirror image at the bottom: (0 + 9) / 400 = 2.25 percent, less 1.25 is exactly 1, and one
    // degree lower gives 0.75.
    EXPECT_NEAR(read(-9, 391, 0), 2.25f, 1e-4f);
    EXPECT_EQ(scene.downs.count, 0) << "2.25 - 1.25 is not below 1";
    EXPECT_NEAR(read(-9, 391, -1), 2.0f, 1e-4f);
    EXPECT_EQ(scene.downs.count, 1);
    read(-9, 391, -5);
    EXPECT_EQ(scene.downs.count, 1) << "down only once";

    read(-45, 45, 45);
    EXPECT_EQ(scene.ups.count, 2) << "up again after a down";
}

TEST(Lever, StartingNearTheTopReportsUpOnItsFirstFrame) {
    // (44 + 45) / 90 = 98.9 percent, and with the tolerance of 1.25 added that is above 99.
    LeverScene top([](GameObject& go) { go.GetComponent<Lever>()->InitialXRotation = 44.0f; });
    top.Step();
    EXPECT_EQ(top.ups.count, 1);
}

TEST(Lever, StartingAtTheBottomReportsNothing) {
    // The lever begins as already down, so 0 percent on the first frame is no change.
    LeverScene bottom([](GameObject& go) { go.GetComponent<Lever>()->InitialXRotation = -45.0f; });
    bottom.Step(3);
    EXPECT_EQ(bottom.ups.count + bottom.downs.count, 0);
}

TEST(Lever, SwitchSoundsPlayOnASourceItAddsItself) {
    auto on = ControlScene::Clip("Click on");
    auto off = ControlScene::Clip("Click off");
    LeverScene scene([&](GameObject& go) {
        go.GetComponent<Lever>()->SwitchOnSound = on;
        go.GetComponent<Lever>()->SwitchOffSound = off;
    });
    scene.Step();
    // Nothing here adds an AudioSource, so one found after the first frame came from the lever; it
    // is silent until a switch.
    auto* audio = scene.handle.GetComponent<engine::AudioSource>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->isPlaying());
    scene.Tilt(45);
    scene.Step();
    EXPECT_EQ(audio->clip, on);
    EXPECT_TRUE(audio->isPlaying());
    scene.Tilt(-45);
    scene.Step();
    EXPECT_EQ(audio->clip, off);
}

// The hinge counts its angle from its pose at its own wake and the lever turns to its initial angle
// at its wake: with the joint added first, both read the same angle.
TEST(Lever, TheHingeAddedFirstAgreesWithTheInitialRotation) {
    LeverScene scene([](GameObject& go) { go.GetComponent<Lever>()->InitialXRotation = 30.0f; });
    scene.Step(5);
    // Had the lever turned first, the hinge would have counted from the turned pose and read about
    // 0 here.
    EXPECT_NEAR(scene.hinge.angle(), 30.0f, 0.5f);
    EXPECT_NEAR(scene.lever.LeverPercentage, (30.0f + 45.0f) / 90.0f * 100.0f, 1e-3f);
}

TEST(Lever, SetLeverAngleClampsToItsOwnBounds) {
    LeverScene scene;
    // Takes effect at once, without a frame; 80 is cut to 45, while -10 below passes unchanged.
    scene.lever.SetLeverAngle(80.0f);
    EXPECT_NEAR(scene.Angle(), 45.0f, 1e-3f);
    scene.lever.SetLeverAngle(-10.0f);
    EXPECT_NEAR(scene.Angle(), -10.0f, 1e-3f);
}

// ------------------------------------------------------------------ following the hand

TEST(Lever, TurnsTowardsTheHandKeepingTheAngleOfTheGrabAndIgnoresSidewaysMotion) {
    LeverScene scene;
    // Hand at -20, lever at 0: the grab records a lead of 20 degrees, so the hand has to move to
    // -40 before the lever goes to -20.
    Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.HandAt(-20.0f));
    scene.Hold(hand, scene.grabbable);
    scene.Step(30);
    EXPECT_NEAR(scene.Angle(), 0.0f, 0.5f) << "the lever keeps its angle to the hand from the grab";

    hand.transform().SetPosition(scene.HandAt(-20.0f, 0.25f));
    scene.Step(30);
    EXPECT_NEAR(scene.Angle(), 0.0f, 0.5f) << "moving along the lever's x does not turn it";

    hand.transform().SetPosition(scene.HandAt(-40.0f));
    scene.Step(60);
    EXPECT_NEAR(scene.Angle(), -20.0f, 0.5f);
    // Undoing the x turn must leave no rotation; anything left would be a turn about y or z.
    EXPECT_TRUE(engine::IsApproximatelyIdentity(engine::Euler(-scene.Angle(), 0, 0) *
                                                scene.handle.transform().localRotation()))
        << "it turns about its x axis only";
}

TEST(Lever, SnappedToTheGrabberItPointsStraightAtTheHand) {
    LeverScene scene([](GameObject& go) { go.GetComponent<Lever>()->SnapToGrabber = true; });
    Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.HandAt(-30.0f));
    scene.Hold(hand, scene.grabbable);
    scene.Step(60);
    EXPECT_NEAR(scene.Angle(), -30.0f, 0.5f);
}

// Under a turned parent the lever still keeps its angle to the hand (an offset taken in world
// terms would turn it off its hinge plane).
TEST(Lever, UnderARotatedParentItKeepsItsAngleToTheHand) {
    LeverScene scene({}, false, engine::Euler(0.0f, 90.0f, 30.0f));
    Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.HandAt(-15.0f));
    scene.Hold(hand, scene.grabbable);
    scene.Step(30);
    EXPECT_NEAR(scene.Angle(), 0.0f, 0.5f);
    // The hand moves 20 degrees up, from -15 to -35, so the lever follows by 20.
    hand.transform().SetPosition(scene.HandAt(-35.0f));
    scene.Step(60);
    EXPECT_NEAR(scene.Angle(), -20.0f, 0.5f);
    EXPECT_TRUE(engine::IsApproximatelyIdentity(engine::Euler(-scene.Angle(), 0, 0) *
                                                scene.handle.transform().localRotation()));
}

// A held dynamic lever whose weight hangs off the hinge settles near a still hand instead of
// gathering the spin each turned step would give it.
TEST(Lever, AHeldLeverWithItsWeightOffTheAxisSettlesOnAStillHand) {
    LeverScene scene({}, true);
    Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.HandAt(-20.0f));
    scene.Hold(hand, scene.grabbable);
    scene.Step(100);
    float settled = scene.Angle();
    // Gravity may hold the lever a little off its angle, hence the 3 degrees. The later check
    // compares against the settled angle and not 0: a lever still gaining spin would be far from
    // it 25 frames on.
    EXPECT_NEAR(settled, 0.0f, 3.0f) << "it keeps (nearly) the angle it had to the hand at the grab";
    scene.Step(25);
    EXPECT_NEAR(scene.Angle(), settled, 0.1f);
}

TEST(Lever, DropsFromTheHandAtTheMomentItSwitches) {
    LeverScene scene([](GameObject& go) { go.GetComponent<Lever>()->DropLeverOnActivation = true; });
    Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.HandAt(0.0f));
    scene.Hold(hand, scene.grabbable);
    scene.Step(5);
    // 60 lies past the 45 limit, so the top is crossed on the way there and the switch takes place
    // while the hand still holds the lever.
    hand.transform().SetPosition(scene.HandAt(60.0f));
    bool heldAtSwitch = true;
    scene.lever.onLeverUp.AddListener([&] { heldAtSwitch = scene.grabbable.BeingHeld; });
    // Runs frame by frame up to 100, since the frame of the switch is not known beforehand.
    // Checking the hold in each frame before it shows that the drop does not come early.
    for (int i = 0; i < 100 && scene.ups.count == 0; ++i) {
        scene.Step();
        if (scene.ups.count == 0) {
            ASSERT_TRUE(scene.grabbable.BeingHeld);
        }
    }
    ASSERT_EQ(scene.ups.count, 1);
    EXPECT_TRUE(heldAtSwitch) << "the callbacks run before the drop";
    EXPECT_FALSE(scene.grabbable.BeingHeld);
    EXPECT_FALSE(hand.HoldingItem());
}

// Let go without physics forces, it becomes kinematic and eases back to zero; with physics forces
// it stays where physics leaves it.
struct ReleaseCase {
    const char* name;
    bool allowPhysicsForces;
    bool kinematic;
    float finalAngle;
    friend void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }
};

class LeverRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(LeverRelease, AReleasedLever) {
    const ReleaseCase& c = GetParam();
    LeverScene scene(
        [&](GameObject& go) { go.GetComponent<Lever>()->AllowPhysicsForces = c.allowPhysicsForces; });
    // Grabbed with no lead, so lever angle and hand angle are equal.
    Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.HandAt(0.0f));
    scene.Hold(hand, scene.grabbable);
    scene.Step();
    EXPECT_FALSE(scene.handle.GetComponent<engine::Rigidbody>()->isKinematic()) << "dynamic while held";
    hand.transform().SetPosition(scene.HandAt(-30.0f));
    scene.Step(60);
    ASSERT_NEAR(scene.Angle(), -30.0f, 0.5f);
    scene.Open(ControllerHand::Right);
    ASSERT_FALSE(scene.grabbable.BeingHeld);
    // Long enough for the ease back to 0. The scene has no gravity, so with physics forces nothing
    // pulls the lever from -30.
    scene.Step(150);
    EXPECT_EQ(scene.handle.GetComponent<engine::Rigidbody>()->isKinematic(), c.kinematic);
    EXPECT_NEAR(scene.Angle(), c.finalAngle, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, LeverRelease,
                         ::testing::Values(ReleaseCase{"without physics forces", false, true, 0.0f},
                                           ReleaseCase{"with physics forces", true, false, -30.0f}),
                         testsupport::CaseName());

}  // namespace
}  // namespace Torvik::controls_test
