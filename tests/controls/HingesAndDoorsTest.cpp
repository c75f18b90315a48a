/*
 * Checks dials, locked and breakable joints, a hinged door, a sliding door and a drawer against
 * set angles, distances and thresholds. Each scene struct extends ControlScene and assembles its
 * objects inside world.Build; a test then poses a transform or body by hand, advances frames with
 * Step and reads fields, recorded events or clip counts. A new pose reaches a control when a frame
 * runs, while the drawer is driven by direct calls. Several tests need a first step before they
 * disturb anything, because start values are taken from the undisturbed pose.
 */
#include <vector>

#include "controls/ControlsTestScene.h"
#include "controls/DoorHelper.h"
#include "controls/DrawerSound.h"
#include "controls/HingeHelper.h"
#include "controls/JointBreaker.h"
#include "controls/JointHelper.h"
#include "controls/SlidingDoorMover.h"
#include "engine/Text.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik::controls_test {
namespace {

using engine::InputDeviceCharacteristics;

// ------------------------------------------------------------------ dial

// A dial turning about its local y axis, kinematic so that only the test turns it, with a step
// sound, an indicator and a label; the right controller can take haptic ticks.
struct DialScene : ControlScene {
    GameObject* dial = nullptr;
    GameObject* indicator = nullptr;
    HingeHelper* hinge = nullptr;
    Grabbable* grabbable = nullptr;
    engine::Text* label = nullptr;
    // world belongs to the ControlScene base, which is constructed before this member, so the
    // service can be bound here and is ready when the constructor body adds a device.
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    std::vector<float> steps;

    explicit DialScene(bool snap = true, float snapDegrees = 5.0f) {
        using C = InputDeviceCharacteristics;
        xr.AddDevice({.name = "Right",
                      .characteristics = C::Right | C::Controller | C::HeldInHand,
                      .haptics = engine::HapticCapabilities{1, true}});
        world.Build([&] {
            dial = &world.CreateGameObject("Dial");
            dial->transform().SetPosition(Vector3(0, 1, 0));
            dial->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f, 0.02f, 0.1f));
            dial->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            grabbable = &dial->AddComponent<Grabbable>();
            grabbable->GrabPhysics = GrabPhysics::None;
            // A root object, not a child of the dial: its local y angle then shows only what the
            // hinge wrote to it, without the dial's own turn added.
            indicator = &world.CreateGameObject("Indicator");
            label = &world.CreateGameObject("Dial label").AddComponent<engine::Text>();
            hinge = &dial->AddComponent<HingeHelper>();
            hinge->SnapToDegrees = snap;
            hinge->SnapDegrees = snapDegrees;
            hinge->SnapGraphics = &indicator->transform();
            hinge->SnapSound = Clip("Tick");
            hinge->LabelToUpdate = label;
        });
        hinge->onHingeSnapChange.AddListener([this](float s) { steps.push_back(s); });
    }
    void Turn(float y) {
        dial->transform().SetLocalEulerAngles(Vector3(0, y, 0));
        Step();
    }
};

// The step is the angle divided by 5, rounded with ties to even, and multiplied back. 12.5 / 5 =
// 2.5 goes to 2, so 10; 27.5 / 5 = 5.5 goes to 6, so 30; 357.5 / 5 = 71.5 goes to 72, so 360,
// which is reported as 0.
struct StepCase {
    const char* name;
    float set;    // the local y turned to
    float reads;  // the angle the dial reads back from its rotation
    float step;
    // GoogleTest finds this friend by argument-dependent lookup and uses it to print the
    // parameter, so a failure shows the case's name instead of its bytes.
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class DialSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(DialSteps, RoundHalvesToTheEvenStepAndWrap360ToZero) {
    DialScene scene;
    // Moves off zero first. A step is reported only when it changes, so from rest the cases that
    // expect 0 would record nothing; none of the cases expects 20, so the last entry must come
    // from the second turn.
    scene.Turn(20.0f);
    scene.Turn(GetParam().set);
    // Checked exactly, because the cases sit on ties: a reading a hair above 2.5 would round to 5
    // instead of 0, and the failure would then lie in the input, not in the rounding.
    ASSERT_EQ(scene.dial->transform().localEulerAngles().y, GetParam().reads) << "the angle the dial reads";
    ASSERT_FALSE(scene.steps.empty());
    EXPECT_EQ(scene.steps.back(), GetParam().step);
    EXPECT_EQ(scene.label->text, engine::FormatN0(GetParam().step));
    EXPECT_NEAR(scene.indicator->transform().localEulerAngles().y, GetParam().step, 1e-3f);
}

// The rotation's euler round trip is exact for these; 2.5 itself reads back a hair above, so the dial
// is turned to the float just below it, which reads 2.5.
INSTANTIATE_TEST_SUITE_P(Angles, DialSteps,
                         ::testing::Values(StepCase{"2.5 goes to the even step 0", 2.49999976f, 2.5f, 0.0f},
                                           StepCase{"12.5 goes to the even step 10", 12.5f, 12.5f, 10.0f},
                                           StepCase{"27.5 goes to the even step 30", 27.5f, 27.5f, 30.0f},
                                           StepCase{"32.5 goes to the even step 30", 32.5f, 32.5f, 30.0f},
                                           StepCase{"357.5 is 0, not 360", 357.5f, 357.5f, 0.0f},
                                           StepCase{"352.5 goes to the even step 350", 352.5f, 352.5f,
                                                    350.0f}),
                         testsupport::CaseName());

TEST(HingeHelper, AStepTicksTheGrabbingHandOnlyWhileHeldAndClicksEitherWay) {
    DialScene scene;
    scene.Turn(10.0f);
    EXPECT_EQ(scene.SpatialClipCount("Tick"), 1);
    EXPECT_TRUE(scene.xr.HapticImpulses().empty()) << "nobody holds the dial";

    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    scene.Hold(hand, *scene.grabbable);
    scene.Turn(20.0f);
    ASSERT_EQ(scene.xr.HapticImpulses().size(), 1u);
    EXPECT_EQ(scene.xr.HapticImpulses()[0].amplitude, 0.5f);
    EXPECT_EQ(scene.xr.HapticImpulses()[0].duration, 0.01f);
    // 21 / 5 = 4.2 rounds to 4, which is step 20 again.
    scene.Turn(21.0f);
    EXPECT_EQ(scene.xr.HapticImpulses().size(), 1u) << "no new step, no tick";
    EXPECT_EQ(scene.steps, (std::vector<float>{10.0f, 20.0f}));
}

TEST(HingeHelper, ReportsChangedAnglesAndWithoutStepsLabelsTheAngle) {
    DialScene scene(false);
    std::vector<float> angles;
    scene.hinge->onHingeChange.AddListener([&](float a) { angles.push_back(a); });
    scene.Turn(33.0f);
    // Two frames with the dial at rest: the size check below fails if the hinge reports an
    // unchanged angle.
    scene.Step(2);
    scene.Turn(40.0f);
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_NEAR(angles[1], 40.0f, 1e-3f);
    EXPECT_EQ(scene.label->text, "40");
    EXPECT_TRUE(scene.steps.empty());
}

TEST(HingeHelper, LetGoTheDialStopsWhereItIs) {
    DialScene scene;
    auto& body = *scene.dial->GetComponent<engine::Rigidbody>();
    body.SetIsKinematic(false);
    body.SetUseGravity(false);
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    scene.Hold(hand, *scene.grabbable);
    scene.Step();
    body.SetAngularVelocity(Vector3(0, 3, 0));
    scene.Open(ControllerHand::Right);
    // Exact zero: the release clears the spin in one go, where damping would leave a remainder.
    EXPECT_EQ(body.angularVelocity(), Vector3(0.0f));
}

TEST(HingeHelper, AStepOfZeroReadsZeroWithOneWarning) {
    // A step size of 0 cannot be divided by, so the step stays 0 whatever the angle: no change is
    // reported at 30 or 60, the label shows 0, and the second turn adds no second warning.
    DialScene scene(true, 0.0f);
    scene.Turn(30.0f);
    scene.Turn(60.0f);
    EXPECT_TRUE(scene.steps.empty());
    EXPECT_EQ(scene.label->text, "0");
    EXPECT_EQ(scene.Warnings("\"Dial\""), 1);
}

// ------------------------------------------------------------------ joint helper and breaker

struct LockCase {
    const char* name;
    void (*configure)(JointHelper&);
    // Expected local pose after everything has been moved: a locked axis shows its start, a free
    // one the moved value.
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};

class JointHelperLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(JointHelperLocks, HoldTheLockedAxesAtTheirStart) {
    ControlScene scene;
    GameObject* go = nullptr;
    scene.world.Build([&] {
        go = &scene.world.CreateGameObject("Jointed");
        go->transform().SetLocalPosition(Vector3(1, 2, 3));
        GetParam().configure(go->AddComponent<JointHelper>());
    });
    // Runs before the move, while the pose is still position (1, 2, 3), no rotation and scale 1;
    // those are the values a lock returns to. Without this step the helper could take the moved
    // pose as its start.
    scene.Step();
    go->transform().SetLocalPosition(Vector3(4, 5, 6));
    go->transform().SetLocalEulerAngles(Vector3(10, 20, 30));
    go->transform().SetLocalScale(Vector3(2, 3, 4));
    scene.Step();
    ExpectNear(go->transform().localPosition(), GetParam().position, 1e-4f);
    ExpectNear(go->transform().localEulerAngles(), GetParam().euler, 1e-2f);
    ExpectNear(go->transform().localScale(), GetParam().scale, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Locks, JointHelperLocks,
                         ::testing::Values(LockCase{"defaults pin only the scale", [](JointHelper&) {},
                                                    Vector3(4, 5, 6), Vector3(10, 20, 30), Vector3(1)},
                                           LockCase{"x and z of the position",
                                                    [](JointHelper& j) {
                                                        j.LockXPosition = j.LockZPosition = true;
                                                        // The scale locks are on by default and have to be
                                                        // lifted for the scale to go through.
                                                        j.LockXScale = j.LockYScale = j.LockZScale = false;
                                                    },
                                                    Vector3(1, 5, 3), Vector3(10, 20, 30), Vector3(2, 3, 4)},
                                           LockCase{"y of the rotation",
                                                    [](JointHelper& j) {
                                                        // Only y of the rotation returns to 0, while 10 and
                                                        // 30 stay; with y of the scale freed as well, (2, 3,
                                                        // 4) ends as (1, 3, 1).
                                                        j.LockYRotation = true;
                                                        j.LockYScale = false;
                                                    },
                                                    Vector3(4, 5, 6), Vector3(10, 0, 30), Vector3(1, 3, 1)}),
                         testsupport::CaseName());

// A handle fixed to the world by a joint, grabbable, 0.25 m from breaking loose.
struct BreakerScene : ControlScene {
    GameObject* handle = nullptr;
    JointBreaker* breaker = nullptr;
    std::vector<Grabber*> breaks;

    explicit BreakerScene(bool grabbable = true) {
        world.Build([&] {
            handle = &world.CreateGameObject("Handle");
            handle->transform().SetPosition(Vector3(0, 1, 0));
            handle->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f));
            auto& body = handle->AddComponent<engine::Rigidbody>();
            body.SetIsKinematic(true);
            handle->AddComponent<engine::FixedJoint>();
            if (grabbable) handle->AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
            breaker = &handle->AddComponent<JointBreaker>();
        });
        breaker->OnBreakEvent.AddListener([this](Grabber* g) { breaks.push_back(g); });
        Step();  // the breaker takes its start
    }
    // The handle has no parent and starts at x = 0, so its distance from the start is x itself:
    // PullTo(0.3f) is 0.3 m, past the 0.25 m limit.
    void PullTo(float x) {
        handle->transform().SetLocalPosition(Vector3(x, 1, 0));
        Step();
    }
};

TEST(JointBreaker, BreaksOnceBeyondItsDistanceAndNamesTheHand) {
    BreakerScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Left, Vector3(0, 1, 0));
    scene.Hold(hand, *scene.handle->GetComponent<Grabbable>());
    scene.PullTo(0.25f);
    EXPECT_TRUE(scene.breaks.empty()) << "at the distance it holds";
    EXPECT_NE(scene.handle->GetComponent<engine::Joint>(), nullptr);
    scene.PullTo(0.3f);
    ASSERT_EQ(scene.breaks.size(), 1u);
    EXPECT_EQ(scene.breaks[0], &hand);
    EXPECT_EQ(scene.handle->GetComponent<engine::Joint>(), nullptr);
    scene.PullTo(0.5f);
    EXPECT_EQ(scene.breaks.size(), 1u) << "only once";
    EXPECT_NEAR(scene.breaker->JointDistance, 0.5f, 1e-5f) << "it keeps measuring";
}

TEST(JointBreaker, WithoutAHandTheJointGoesButTheBreakWaitsForOne) {
    BreakerScene scene;
    scene.PullTo(0.4f);
    EXPECT_EQ(scene.handle->GetComponent<engine::Joint>(), nullptr);
    EXPECT_TRUE(scene.breaks.empty());
    // Frames without a hand must not use up the break event; it stays pending.
    scene.Step(3);
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0.4f, 1, 0));
    scene.Hold(hand, *scene.handle->GetComponent<Grabbable>());
    scene.Step();
    ASSERT_EQ(scene.breaks.size(), 1u) << "it tries again each frame";
    EXPECT_EQ(scene.breaks[0], &hand);
}

TEST(JointBreaker, WithoutAGrabbableThereIsNoHandToTell) {
    BreakerScene scene(false);
    // Distance alone removes the joint; the event needs a grabber, and without a grabbable there
    // is none to pass.
    scene.PullTo(0.4f);
    scene.Step(3);
    EXPECT_EQ(scene.handle->GetComponent<engine::Joint>(), nullptr);
    EXPECT_TRUE(scene.breaks.empty());
}

// ------------------------------------------------------------------ door

// A door on a hinge about y; closed it stands at a local y rotation of 180 degrees.
struct DoorScene : ControlScene {
    GameObject* frame = nullptr;
    GameObject* door = nullptr;
    GameObject* handle = nullptr;
    GameObject* bolt = nullptr;
    DoorHelper* helper = nullptr;

    explicit DoorScene(const std::function<void(DoorHelper&)>& configure = {}) {
        world.Build([&] {
            frame = &world.CreateGameObject("Door frame");
            frame->transform().SetPosition(Vector3(0, 1, 0));
            door = &world.CreateGameObject("Door", &frame->transform());
            door->transform().SetLocalEulerAngles(Vector3(0, 180, 0));
            auto& box = door->AddComponent<engine::BoxCollider>();
            box.SetSize(Vector3(0.8f, 2.0f, 0.05f));  // turning about its middle
            door->AddComponent<engine::Rigidbody>().SetUseGravity(false);
            auto& hinge = door->AddComponent<engine::HingeJoint>();
            hinge.SetAxis(Vector3(0, 1, 0));
            handle = &world.CreateGameObject("Handle follower", &door->transform());
            // 270 is the handle's rest angle; the turn is counted down from it, so 261 is a turn
            // of 9 degrees.
            handle->transform().SetLocalEulerAngles(Vector3(0, 270, 0));
            bolt = &world.CreateGameObject("Bolt", &door->transform());
            bolt->transform().SetLocalPosition(Vector3(-0.75f, 0, 0));
            helper = &door->AddComponent<DoorHelper>();
            helper->DoorOpenSound = Clip("Door open");
            helper->DoorCloseSound = Clip("Door close");
            helper->HandleFollower = &handle->transform();
            helper->DoorLockTransform = &bolt->transform();
            // Runs last inside Build, so a test can override the settings made above before the
            // first frame.
            if (configure) configure(*helper);
        });
    }
    engine::Rigidbody& body() { return *door->GetComponent<engine::Rigidbody>(); }
    // Puts the door at 180 - degrees, so Open(40) is a local y of 140, and runs one frame. The
    // spin is cleared before the frame, or leftover motion would carry the door off the angle
    // under test.
    void Open(float degrees) {
        door->transform().SetLocalEulerAngles(Vector3(0, 180 - degrees, 0));
        body().SetAngularVelocity(Vector3(0.0f));
        Step();
    }
    // Only poses the handle; the caller runs the frame that lets the helper see it.
    void TurnHandle(float degrees) { handle->transform().SetLocalEulerAngles(Vector3(0, 270 - degrees, 0)); }
};

TEST(DoorHelper, SoundsOnceEachWayAtItsAngles) {
    DoorScene scene;
    scene.Step();
    // Totals since the scene began, open sounds first, so each check below states the whole
    // history so far.
    auto sounds = [&] {
        return std::make_pair(scene.SpatialClipCount("Door open"), scene.SpatialClipCount("Door close"));
    };
    scene.Open(10.0f);
    EXPECT_EQ(sounds(), std::make_pair(0, 0)) << "10 degrees is not past 10";
    scene.Open(11.0f);
    EXPECT_EQ(sounds(), std::make_pair(1, 0));
    // 25 is past the opening angle but short of 30, so the following return to 1 stays silent; it
    // does, however, arm the open sound again for 40.
    scene.Open(25.0f);
    scene.Open(1.0f);
    EXPECT_EQ(sounds(), std::make_pair(1, 0)) << "the close sound needs the door open past 30 first";
    scene.Open(40.0f);
    EXPECT_EQ(sounds(), std::make_pair(2, 0)) << "back within 2 degrees armed the open sound again";
    scene.Open(2.0f);
    EXPECT_EQ(sounds(), std::make_pair(2, 0)) << "2 degrees is not within 2";
    scene.Open(1.0f);
    EXPECT_EQ(sounds(), std::make_pair(2, 1));
    scene.Open(0.0f);
    EXPECT_EQ(sounds(), std::make_pair(2, 1)) << "once per return";
    EXPECT_EQ(scene.helper->angle, 0.0f);
}

TEST(DoorHelper, ASlowDoorWithinADegreeOfClosedIsStopped) {
    DoorScene scene;
    scene.Step();
    scene.Open(-0.5f);  // reads 0: the opening angle counts whole degrees of the local y
    scene.body().SetAngularVelocity(Vector3(0, 0.15f, 0));
    scene.Step();
    EXPECT_EQ(scene.body().angularVelocity(), Vector3(0.0f));

    scene.Open(-0.5f);
    // Set after Open, which clears the spin.
    scene.body().SetAngularVelocity(Vector3(0, 1.0f, 0));
    scene.Step();
    EXPECT_GT(engine::Magnitude(scene.body().angularVelocity()), 0.5f) << "a fast door swings on";
}

TEST(DoorHelper, ALockedDoorClosedAtExactly180IsLatchedAndFreedTheFrameAfterUnlocking) {
    DoorScene scene([](DoorHelper& d) { d.DoorIsLocked = true; });
    scene.Step();
    EXPECT_TRUE(scene.body().isKinematic());
    // A velocity change ignores mass, so on a dynamic door this would be a strong push; a
    // kinematic body does not respond to it.
    scene.body().AddTorque(Vector3(0, 50, 0), engine::ForceMode::VelocityChange);
    scene.Step(10);
    EXPECT_NEAR(scene.door->transform().localEulerAngles().y, 180.0f, 1e-3f) << "it cannot be pushed open";

    scene.helper->DoorIsLocked = false;
    // The latch is undone by the helper during a frame, not by the assignment, so the spin is
    // given only after this step.
    scene.Step();
    EXPECT_FALSE(scene.body().isKinematic());
    scene.body().SetAngularVelocity(Vector3(0, 2, 0));
    scene.Step(10);
    EXPECT_GT(scene.helper->angle, 5.0f);
    scene.helper->DoorIsLocked = true;
    scene.Step();
    EXPECT_FALSE(scene.body().isKinematic()) << "an open door is not latched";
}

TEST(DoorHelper, TheHandleMustTurnToOpenWhenRequired) {
    DoorScene scene([](DoorHelper& d) { d.RequireHandleTurnToOpen = true; });
    scene.Step();
    EXPECT_TRUE(scene.body().isKinematic());
    scene.TurnHandle(9.0f);
    scene.Step();
    EXPECT_TRUE(scene.body().isKinematic());
    EXPECT_NEAR(scene.helper->DegreesTurned, 9.0f, 1e-3f);
    // The limit is inclusive: a turn of 10 degrees frees the door, 9 does not.
    scene.TurnHandle(10.0f);
    scene.Step();
    EXPECT_FALSE(scene.body().isKinematic());
}

struct DetectionCase {
    const char* name;
    engine::CollisionDetectionMode before, latched, freed;
    friend void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }
};

class DoorDetection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(DoorDetection, LatchingSwitchesContinuousModesToSpeculativeAndBack) {
    DoorScene scene([](DoorHelper& d) { d.DoorIsLocked = true; });
    // Set before the first step, so that latching in that step starts from the mode under test.
    scene.body().SetCollisionDetectionMode(GetParam().before);
    scene.Step();
    EXPECT_EQ(scene.body().collisionDetectionMode(), GetParam().latched);
    scene.helper->DoorIsLocked = false;
    scene.Step();
    EXPECT_EQ(scene.body().collisionDetectionMode(), GetParam().freed);
}

using Mode = engine::CollisionDetectionMode;
// Release does not bring back the earlier mode: a door latched on speculative ends as continuous
// dynamic, so continuous and speculative both come out changed. Discrete passes through untouched.
INSTANTIATE_TEST_SUITE_P(
    Modes, DoorDetection,
    ::testing::Values(DetectionCase{"continuous", Mode::Continuous, Mode::ContinuousSpeculative,
                                    Mode::ContinuousDynamic},
                      DetectionCase{"continuous dynamic", Mode::ContinuousDynamic,
                                    Mode::ContinuousSpeculative, Mode::ContinuousDynamic},
                      DetectionCase{"speculative", Mode::ContinuousSpeculative, Mode::ContinuousSpeculative,
                                    Mode::ContinuousDynamic},
                      DetectionCase{"discrete stays", Mode::Discrete, Mode::Discrete, Mode::Discrete}),
    testsupport::CaseName());

struct BoltCase {
    const char* name;
    float turn;
    float offset;  // from the bolt's start along x
    friend void PrintTo(const BoltCase& c, std::ostream* os) { *os << c.name; }
};

class DoorBolt : public ::testing::TestWithParam<BoltCase> {};

TEST_P(DoorBolt, SlidesInWithTheHandle) {
    DoorScene scene;
    scene.TurnHandle(GetParam().turn);
    scene.Step();
    EXPECT_NEAR(scene.helper->lockPos, -0.75f + GetParam().offset, 1e-5f);
    EXPECT_NEAR(scene.bolt->transform().localPosition().x, -0.75f + GetParam().offset, 1e-5f);
}

// 11 degrees moves the bolt 0.00625, a quarter of its full travel, to x = -0.75625. From 27.5 on
// the travel stays at 0.025, so x stops at -0.775 at 55 and 80 alike. The travel is not
// proportional to the turn from rest: 11 is two fifths of 27.5.
INSTANTIATE_TEST_SUITE_P(Turns, DoorBolt,
                         ::testing::Values(BoltCase{"at rest it is out", 0.0f, 0.0f},
                                           BoltCase{"11 degrees", 11.0f, -0.00625f},
                                           BoltCase{"27.5 degrees is fully in", 27.5f, -0.025f},
                                           BoltCase{"55 degrees", 55.0f, -0.025f},
                                           BoltCase{"beyond 55", 80.0f, -0.025f}),
                         testsupport::CaseName());

// ------------------------------------------------------------------ sliding door and drawer

TEST(SlidingDoorMover, EasesTowardsItsTargetAndOpensToMinusOne) {
    ControlScene scene;
    GameObject& door = scene.world.CreateGameObject("Sliding door");
    auto& mover = door.AddComponent<SlidingDoorMover>();
    scene.Step();
    mover.SetTargetPosition(1.0f);
    scene.Step();
    // One frame covers a share of 5 * kFrame of the way from 0 to -1; a target of 1 lies on the
    // negative x side.
    EXPECT_NEAR(door.transform().localPosition().x, -1.0f * 5.0f * kFrame, 1e-5f);
    // Each frame takes a share of what is left, so the door nears the target without a fixed
    // arrival time; 200 frames bring it within the tolerance.
    scene.Step(200);
    ExpectNear(door.transform().localPosition(), Vector3(-1, 0, 0), 1e-4f);
    mover.SetTargetPosition(0.0f);
    scene.Step(200);
    ExpectNear(door.transform().localPosition(), Vector3(0.0f), 1e-4f);
}

TEST(DrawerSound, BothSoundsStartArmedAndReArmBeyondTheirThresholds) {
    ControlScene scene;
    auto& drawer = scene.world.CreateGameObject("Drawer").AddComponent<DrawerSound>();
    drawer.DrawerOpenSound = ControlScene::Clip("Drawer open");
    drawer.DrawerCloseSound = ControlScene::Clip("Drawer close");
    auto sounds = [&] {
        return std::make_pair(scene.SpatialClipCount("Drawer open"), scene.SpatialClipCount("Drawer close"));
    };
    // One value plays both: 50 is below 80 for the open sound and above 20 for the close sound,
    // and both are then spent. 60 plays nothing, 90 arms the open sound for 70, and 10 arms the
    // close sound for 30.
    drawer.OnDrawerUpdate(50.0f);
    EXPECT_EQ(sounds(), std::make_pair(1, 1)) << "below 80 and above 20, both armed";
    drawer.OnDrawerUpdate(60.0f);
    EXPECT_EQ(sounds(), std::make_pair(1, 1));
    drawer.OnDrawerUpdate(90.0f);
    drawer.OnDrawerUpdate(70.0f);
    EXPECT_EQ(sounds(), std::make_pair(2, 1)) << "the open sound again after being above 80";
    // 10 is below 80 too, but the open sound was spent at 70 and stays silent.
    drawer.OnDrawerUpdate(10.0f);
    drawer.OnDrawerUpdate(30.0f);
    EXPECT_EQ(sounds(), std::make_pair(2, 2)) << "the close sound again after being below 20";
}

}  // namespace
}  // namespace Torvik::controls_test
