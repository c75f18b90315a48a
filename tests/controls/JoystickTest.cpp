/*
 * Drives two joystick controls, one that turns a single stick and one that turns separate x and y
 * hinges, and checks the angles, percentages and vector they give. Each scene builds its control
 * on a base at height 1; a test tilts a transform or places a hand, runs frames and reads the
 * result. In both controls a tilt about x feeds the vector's y, and a tilt about y its x.
 * Following a hand and returning to rest are eased over many frames, so those tests run dozens of
 * steps before they judge the outcome.
 */
#include <vector>

#include "controls/ControlsTestScene.h"
#include "controls/JoystickControl.h"
#include "controls/JoystickVehicleControl.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik::controls_test {
namespace {

// A stick pivoting on a base at (0, 1, 0), its forward axis along z, held without grab physics.
struct StickScene : ControlScene {
    GameObject* base = nullptr;
    GameObject* stick = nullptr;
    JoystickControl* joystick = nullptr;
    Grabbable* grabbable = nullptr;
    int pairCalls = 0, vectorCalls = 0;

    explicit StickScene(const std::function<void(JoystickControl&)>& configure = {}, bool withBody = true) {
        world.Build([&] {
            base = &world.CreateGameObject("Stick base");
            base->transform().SetPosition(Vector3(0, 1, 0));
            stick = &world.CreateGameObject("Stick", &base->transform());
            stick->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.03f, 0.03f, 0.2f));
            if (withBody) stick->AddComponent<engine::Rigidbody>().SetUseGravity(false);
            grabbable = &stick->AddComponent<Grabbable>();
            grabbable->GrabPhysics = GrabPhysics::None;
            joystick = &stick->AddComponent<JoystickControl>();
            // Runs before the listeners are added and before the first frame, so a test's limits
            // or dead zone are in force from the start.
            if (configure) configure(*joystick);
        });
        joystick->onJoystickChange.AddListener([this](float, float) { ++pairCalls; });
        joystick->onJoystickVectorChange.AddListener([this](Vector2) { ++vectorCalls; });
    }
    void Tilt(float x, float y) { stick->transform().SetLocalEulerAngles(Vector3(x, y, 0)); }
    Vector3 Euler() const { return stick->transform().localEulerAngles(); }
};

TEST(Joystick, AtRestItReadsFiftyFiftyAndTheZeroVectorEveryFrame) {
    StickScene scene;
    scene.Step(3);
    EXPECT_EQ(scene.joystick->LeverPercentageX, 50.0f);
    EXPECT_EQ(scene.joystick->LeverPercentageY, 50.0f);
    EXPECT_EQ(scene.joystick->LeverVector, Vector2(0.0f));
    EXPECT_EQ(scene.pairCalls, 3) << "called every frame, changed or not";
    EXPECT_EQ(scene.vectorCalls, 3);
}

// The angle is rounded down to a whole degree before it is limited and divided by 45: -20.5 reads
// -21 and gives -21 / 45. A reading of 60 is held to 45 and gives 1, and the stick itself is
// turned back to 45, while a tilt within the range keeps its fraction, as 10.5 does.
struct TiltCase {
    const char* name;
    float tiltX, tiltY;
    float deadZone;
    float angleX, angleY;  // as read, before the limit
    Vector2 vector;
    float poseX;  // the local x tilt after the frame
    friend void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.name; }
};

class JoystickTilt : public ::testing::TestWithParam<TiltCase> {};

TEST_P(JoystickTilt, ReadsWholeDegreesIntoTheVector) {
    const TiltCase& c = GetParam();
    StickScene scene([&](JoystickControl& j) { j.DeadZone = c.deadZone; });
    scene.Step();
    scene.Tilt(c.tiltX, c.tiltY);
    scene.Step();
    EXPECT_EQ(scene.joystick->angleX, c.angleX);
    EXPECT_EQ(scene.joystick->angleY, c.angleY);
    EXPECT_NEAR(scene.joystick->LeverVector.x, c.vector.x, 1e-5f);
    EXPECT_NEAR(scene.joystick->LeverVector.y, c.vector.y, 1e-5f);
    float x = scene.Euler().x;
    // Euler angles come back in 0 to 360; 315 is taken as -45 to compare with the signed pose.
    EXPECT_NEAR(x > 180.0f ? x - 360.0f : x, c.poseX, 1e-3f);
}

// With a dead zone of 0.1, 4 / 45 = 0.089 is inside and gives 0, while 5 / 45 = 0.111 is outside
// and passes unscaled. The stick is not moved by the dead zone, so 4.5 stays 4.5.
INSTANTIATE_TEST_SUITE_P(
    Tilts, JoystickTilt,
    ::testing::Values(
        TiltCase{"full forward", 45.0f, 0.0f, 0.001f, 45, 0, Vector2(0.0f, 1.0f), 45.0f},
        TiltCase{"beyond the range is put back", 60.5f, 0.0f, 0.001f, 60, 0, Vector2(0.0f, 1.0f), 45.0f},
        TiltCase{"back beyond the range", -70.0f, 0.0f, 0.001f, -70, 0, Vector2(0.0f, -1.0f), -45.0f},
        TiltCase{"steps of a 45th", 10.5f, 0.0f, 0.001f, 10, 0, Vector2(0.0f, 10.0f / 45.0f), 10.5f},
        TiltCase{"sideways rounds down", 0.0f, -20.5f, 0.001f, 0, -21, Vector2(-21.0f / 45.0f, 0.0f), 0.0f},
        TiltCase{"inside a 0.1 dead zone", 4.5f, 0.0f, 0.1f, 4, 0, Vector2(0.0f), 4.5f},
        TiltCase{"outside a 0.1 dead zone", 5.5f, 0.0f, 0.1f, 5, 0, Vector2(0.0f, 5.0f / 45.0f), 5.5f}),
    testsupport::CaseName());

TEST(Joystick, HeldItTurnsItsForwardAxisTowardsTheHand) {
    StickScene scene;
    // From the base at (0, 1, 0) the hand lies along (0, 0.1, 0.2). Pointing up is a negative turn
    // about x, hence the negative y of the vector below.
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0.0f, 1.1f, 0.2f));
    scene.Hold(hand, *scene.grabbable);
    scene.Step(40);
    Vector3 towardsHand = engine::Normalized(Vector3(0.0f, 0.1f, 0.2f));
    ExpectNear(scene.stick->transform().forward(), towardsHand, 1e-3f);
    EXPECT_LT(scene.joystick->LeverVector.y, 0.0f) << "pulled up and back";
    EXPECT_NEAR(scene.joystick->LeverVector.x, 0.0f, 1e-5f);
}

// Released, a kinematic stick (and one without a body) eases back to rest; a dynamic one stays,
// held still by the zeroed velocities.
struct ReturnCase {
    const char* name;
    bool kinematicWhileInactive;
    bool withBody;
    bool returns;
    friend void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }
};

class JoystickRelease : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(JoystickRelease, AReleasedStick) {
    const ReturnCase& c = GetParam();
    StickScene scene([&](JoystickControl& j) { j.KinematicWhileInactive = c.kinematicWhileInactive; },
                     c.withBody);
    // Off to the side and above, so both axes deflect, by roughly 24 to 27 degrees each; the
    // vector is then about 0.8 long, well over the 0.3 asked for.
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0.1f, 1.1f, 0.2f));
    scene.Hold(hand, *scene.grabbable);
    scene.Step(40);
    // Without this check a stick that never followed the hand would pass as returned.
    ASSERT_GT(engine::Magnitude(scene.joystick->LeverVector), 0.3f);
    scene.Open(ControllerHand::Right);
    scene.Step(60);
    if (c.returns) {
        // Exactly at rest: a tilt a hair below zero would read a whole degree down.
        EXPECT_EQ(scene.joystick->LeverVector, Vector2(0.0f));
        EXPECT_TRUE(engine::IsApproximatelyIdentity(scene.stick->transform().localRotation()));
    } else {
        EXPECT_GT(engine::Magnitude(scene.joystick->LeverVector), 0.3f);
    }
    if (c.withBody) {
        EXPECT_EQ(scene.stick->GetComponent<engine::Rigidbody>()->isKinematic(), c.kinematicWhileInactive);
        EXPECT_EQ(scene.stick->GetComponent<engine::Rigidbody>()->angularVelocity(), Vector3(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, JoystickRelease,
                         ::testing::Values(ReturnCase{"kinematic while inactive", true, true, true},
                                           ReturnCase{"dynamic", false, true, false},
                                           ReturnCase{"without a body", false, false, true}),
                         testsupport::CaseName());

TEST(Joystick, EqualLimitsReadZeroWithOneWarning) {
    // The range is zero, so there is nothing to divide the angle by. The percentage is then 0, not
    // the 50 of a centred stick, and three frames give a single warning.
    StickScene scene([](JoystickControl& j) { j.MinDegrees = j.MaxDegrees = 0.0f; });
    scene.Tilt(10.5f, 0.0f);
    scene.Step(3);
    EXPECT_EQ(scene.joystick->LeverPercentageX, 0.0f);
    EXPECT_EQ(scene.joystick->LeverPercentageY, 0.0f);
    EXPECT_EQ(scene.Warnings("\"Stick\""), 1);
}

// ------------------------------------------------------------------ the vehicle's joystick

// Two hinges on a base at (0, 1, 0): the x hinge, and the y hinge under it.
struct HingedStickScene : ControlScene {
    GameObject* hingeX = nullptr;
    GameObject* hingeY = nullptr;
    GameObject* handle = nullptr;
    JoystickVehicleControl* joystick = nullptr;
    Grabbable* grabbable = nullptr;

    explicit HingedStickScene(const std::function<void(JoystickVehicleControl&)>& configure = {},
                              bool withHingeY = true) {
        world.Build([&] {
            GameObject& base = world.CreateGameObject("Vehicle joystick");
            base.transform().SetPosition(Vector3(0, 1, 0));
            hingeX = &world.CreateGameObject("Hinge X", &base.transform());
            // Child of hinge X, so a turn of X carries Y with it.
            if (withHingeY) hingeY = &world.CreateGameObject("Hinge Y", &hingeX->transform());
            // The handle hangs on the base and not on the hinges, so turning them does not move
            // the grabbable.
            handle = &world.CreateGameObject("Handle", &base.transform());
            handle->transform().SetLocalPosition(Vector3(0, 0, 0.2f));
            handle->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f));
            grabbable = &handle->AddComponent<Grabbable>();
            grabbable->GrabPhysics = GrabPhysics::None;
            joystick = &base.AddComponent<JoystickVehicleControl>();
            joystick->JoystickGrabbable = grabbable;
            joystick->HingeXTransform = &hingeX->transform();
            // Left unset when the scene has no y hinge; the control must then read that axis as
            // centred.
            if (hingeY) joystick->HingeYTransform = &hingeY->transform();
            if (configure) configure(*joystick);
        });
    }
};

TEST(JoystickVehicleControl, HeldItsHingesTurnTowardsTheHandWithinTheirRanges) {
    // The hand lies about 24 degrees or more below the base's forward axis, beyond the 20 allowed,
    // so the x hinge stops at its limit and the vector's y reads 1.
    HingedStickScene scene([](JoystickVehicleControl& j) { j.MaxXAngle = 20.0f; });
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0.1f, 0.9f, 0.2f));
    scene.Hold(hand, *scene.grabbable);
    scene.Step(60);
    EXPECT_NEAR(scene.joystick->angleX, 20.0f, 0.1f) << "pushed down and forward, up to its limit";
    EXPECT_GT(scene.joystick->angleY, 10.0f);
    EXPECT_NEAR(scene.joystick->LeverVector.y, 1.0f, 1e-3f);
    EXPECT_GT(scene.joystick->LeverVector.x, 0.2f);
}

TEST(JoystickVehicleControl, ReleasedItEasesBackAtItsRateOrStaysWithoutOne) {
    for (float speed : {5.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        HingedStickScene scene([&](JoystickVehicleControl& j) { j.ReturnToCenterSpeed = speed; });
        scene.hingeX->transform().SetLocalEulerAngles(Vector3(30, 0, 0));
        scene.Step();
        if (speed > 0.0f) {
            float share = speed * kFrame;
            // One frame turns the hinge a share of speed * kFrame towards no rotation.
            // Quaternion(1, 0, 0, 0) is the identity, its real part given first.
            Quaternion expected = engine::Lerp(engine::Euler(30, 0, 0), Quaternion(1, 0, 0, 0), share);
            EXPECT_NEAR(engine::Angle(scene.hingeX->transform().localRotation(), expected), 0.0f, 0.01f);
            scene.Step(100);
            EXPECT_NEAR(scene.joystick->LeverVector.y, 0.0f, 1e-3f);
        } else {
            scene.Step(100);
            EXPECT_NEAR(scene.joystick->angleX, 30.0f, 1e-3f);
        }
    }
}

TEST(JoystickVehicleControl, WithOneHingeTheOtherReadsCentred) {
    HingedStickScene scene({}, false);
    scene.hingeX->transform().SetLocalEulerAngles(Vector3(-45, 0, 0));
    // No return to centre, or the frame could ease the hinge off -45 before the check.
    scene.joystick->ReturnToCenterSpeed = 0.0f;
    scene.Step();
    EXPECT_EQ(scene.joystick->LeverPercentageX, 50.0f);
    EXPECT_NEAR(scene.joystick->LeverVector.x, 0.0f, 1e-6f);
    EXPECT_NEAR(scene.joystick->LeverVector.y, -1.0f, 1e-4f);
}

TEST(JoystickVehicleControl, WithoutAGrabbableItDoesNothing) {
    // The reset works because configure runs after the scene has assigned the grabbable.
    HingedStickScene scene([](JoystickVehicleControl& j) { j.JoystickGrabbable.reset(); });
    int calls = 0;
    scene.joystick->onJoystickVectorChange.AddListener([&](Vector2) { ++calls; });
    scene.hingeX->transform().SetLocalEulerAngles(Vector3(30, 0, 0));
    scene.Step(5);
    EXPECT_EQ(calls, 0);
    // The hinge keeps its 30 degrees, so the return to centre is skipped along with the events.
    EXPECT_NEAR(scene.hingeX->transform().localEulerAngles().x, 30.0f, 1e-3f);
}

TEST(JoystickVehicleControl, EqualRangesReadZeroWithOneWarning) {
    HingedStickScene scene([](JoystickVehicleControl& j) {
        // Both axes have a zero range, yet the object warns once in all, not once per axis or per
        // frame.
        j.MinXAngle = j.MaxXAngle = 0.0f;
        j.MinYAngle = j.MaxYAngle = 0.0f;
    });
    scene.Step(3);
    EXPECT_EQ(scene.joystick->LeverPercentageX, 0.0f);
    EXPECT_EQ(scene.joystick->LeverPercentageY, 0.0f);
    EXPECT_EQ(scene.Warnings("\"Vehicle joystick\""), 1);
}

}  // namespace
}  // namespace Torvik::controls_test
