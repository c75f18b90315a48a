/*
 * Drives a VelocityTracker one physics step at a time and compares its current and averaged
 * velocities with values worked out by hand. TrackerScene holds a world with one object and reads
 * motion from position and rotation differences, while DeviceScene adds a left controller and an
 * input bridge so that the reported device velocity comes into play. The tests place the object,
 * step the world, then read the tracker, so a sample exists only after a step. With a step of 1/64
 * s, a move of d metres reads as 64 * d m/s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "grab/VelocityTracker.h"
#include "input/InputBridgeFixture.h"

namespace Torvik {
namespace {

using engine::Vector3;

// One physics step per frame, both exactly representable.
constexpr float kStep = 1.0f / 64.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are initialised in declaration order: the object needs the world and the tracker needs
// the object, so reordering them would bind references to things that do not exist yet.
struct TrackerScene {
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Tracked");
    VelocityTracker& tracker = AddTracker(object);

    TrackerScene() { world.SetFixedDeltaTime(kStep); }

    static VelocityTracker& AddTracker(engine::GameObject& go) {
        auto& t = go.AddComponent<VelocityTracker>();
        t.trackingType = VelocityTrackingType::PerFrame;
        return t;
    }
    void StepAt(const Vector3& position) {
        object.transform().SetPosition(position);
        world.Step(kStep);
    }
};

// With no samples, a null list or an empty list there is nothing to divide by, and the average has
// to come out as zero, not NaN.
TEST(VelocityTracker, AveragesAreZeroBeforeAnyPhysicsStep) {
    TrackerScene scene;
    EXPECT_EQ(scene.tracker.GetAveragedVelocity(), Vector3(0.0f));
    EXPECT_EQ(scene.tracker.GetAveragedAngularVelocity(), Vector3(0.0f));
    EXPECT_EQ(scene.tracker.GetAveragedVector(nullptr), Vector3(0.0f));
    const std::vector<Vector3> empty;
    EXPECT_EQ(scene.tracker.GetAveragedVector(&empty), Vector3(0.0f));
}

TEST(VelocityTracker, AveragesCoverExactlyTheLastSamples) {
    TrackerScene scene;
    // Per-step velocities along x: 0, 6.4, 12.8, 19.2, 25.6 m/s.
    struct Case {
        float x;
        // Mean of the last three samples, or of fewer while the window fills. At x = 0.3 it is (0
        // + 6.4 + 12.8) / 3 = 6.4; at x = 0.6 the first zero has dropped out, giving (6.4 + 12.8 +
        // 19.2) / 3 = 12.8.
        float average;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.1f, 3.2f}, {0.3f, 6.4f}, {0.6f, 12.8f}, {1.0f, 19.2f}};
    for (const Case& c : cases) {
        scene.StepAt(Vector3(c.x, 0.0f, 0.0f));
        SCOPED_TRACE(c.x);
        ExpectNear(scene.tracker.GetAveragedVelocity(), Vector3(c.average, 0.0f, 0.0f));
    }
    // The unaveraged velocity is the newest sample alone: (1.0 - 0.6) * 64 = 25.6.
    ExpectNear(scene.tracker.GetVelocity(), Vector3(25.6f, 0.0f, 0.0f));
}

TEST(VelocityTracker, LargerCountWidensTheWindow) {
    TrackerScene scene;
    // The count is a float, set before the first step. Six samples are then taken, so exactly one,
    // the leading zero, must fall out: 96 / 5 = 19.2, whereas averaging six would give 16.
    scene.tracker.AverageVelocityCount = 5.0f;
    for (float x : {0.0f, 0.1f, 0.3f, 0.6f, 1.0f, 1.5f})
        scene.StepAt(Vector3(x, 0.0f, 0.0f));
    // Last five of 0, 6.4, 12.8, 19.2, 25.6, 32.
    ExpectNear(scene.tracker.GetAveragedVelocity(), Vector3(19.2f, 0.0f, 0.0f));
}

// There is no earlier position at the first step, so the difference is taken from zero: 1 m in
// 1/64 s reads as 64 m/s. An object that starts away from the origin therefore begins with a
// spike.
TEST(VelocityTracker, FirstSampleIsMeasuredAgainstTheOrigin) {
    TrackerScene scene;
    scene.StepAt(Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(scene.tracker.GetVelocity(), Vector3(64.0f, 0.0f, 0.0f));
}

TEST(VelocityTracker, FirstRotationSampleStartsFromIdentity) {
    TrackerScene scene;
    scene.object.transform().SetRotation(engine::AngleAxis(10.0f, engine::Vec3::up));
    scene.world.Step(kStep);
    const Vector3 w = scene.tracker.GetAngularVelocity();
    // Checked first because a previous rotation left at all zeros, not at identity, could turn the
    // result into NaN.
    ASSERT_TRUE(engine::IsFinite(w));
    ExpectNear(w, Vector3(0.0f, 10.0f * engine::Deg2Rad * 64.0f, 0.0f));
}

// A quaternion and its negative describe the same rotation, but taken literally -q for a 10 degree
// turn reads as 350 degrees the other way. The tracker must pick the shorter arc, which also means
// that 190 degrees in one step is reported as -170.
TEST(VelocityTracker, RotationStepsTakeTheShortWay) {
    const float perDegree = engine::Deg2Rad * 64.0f;
    struct Case {
        const char* name;
        float turnDegrees;
        bool negated;  // the same rotation written as -q
        float expectedYDegrees;
    };
    const Case cases[] = {
        {"small turn", 10.0f, false, 10.0f},
        {"small turn, sign flipped", 10.0f, true, 10.0f},
        {"small turn back, sign flipped", -10.0f, true, -10.0f},
        {"beyond half a turn", 190.0f, false, -170.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the previous case's rotation out of the difference.
        TrackerScene scene;
        scene.world.Step(kStep);  // settle at identity
        engine::Quaternion q = engine::AngleAxis(c.turnDegrees, engine::Vec3::up);
        if (c.negated) q = -q;
        scene.object.transform().SetRotation(q);
        scene.world.Step(kStep);
        ExpectNear(scene.tracker.GetAngularVelocity(), Vector3(0.0f, c.expectedYDegrees * perDegree, 0.0f),
                   1e-2f);
    }
}

TEST(VelocityTracker, AngularAverageCoversTheLastSamples) {
    TrackerScene scene;
    float yaw = 0.0f;
    for (float turn : {0.0f, 3.0f, 6.0f, 9.0f, 12.0f}) {
        // Rotations are set as absolute yaw (0, 3, 9, 18, 30), so the turns per step are the
        // listed values. The last three, 6, 9 and 12 degrees, average to 9.
        yaw += turn;
        scene.object.transform().SetRotation(engine::AngleAxis(yaw, engine::Vec3::up));
        scene.world.Step(kStep);
    }
    ExpectNear(scene.tracker.GetAveragedAngularVelocity(),
               Vector3(0.0f, 9.0f * engine::Deg2Rad * 64.0f, 0.0f), 1e-2f);
}

// ---------------------------------------------------------------- device mode

struct DeviceScene : testing_support::BridgeScene {
    std::shared_ptr<engine::XRDevice> left = AddController(testing_support::kLeftHand, "Left");
    InputBridge& bridge = MakeBridge();
    engine::GameObject& hand = world.CreateGameObject("Hand");
    VelocityTracker& tracker = AddDeviceTracker();

    // Leaves trackingType at its default, unlike TrackerScene, and names the hand whose controller
    // is read.
    VelocityTracker& AddDeviceTracker() {
        world.SetFixedDeltaTime(kStep);
        auto& t = hand.AddComponent<VelocityTracker>();
        t.controllerHand = ControllerHand::Left;
        return t;
    }
};

TEST(VelocityTrackerDevice, UsesTheControllerVelocityWhileItMoves) {
    DeviceScene scene;
    scene.left->SetFeatureValue(engine::CommonUsages::deviceVelocity, Vector3(0.0f, 0.0f, 2.0f));
    // This 1 m jump would read as 64 m/s along x if positions were used, so the expected 2 m/s
    // along z can only come from the controller.
    scene.hand.transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    scene.world.Step(kStep);
    ExpectNear(scene.tracker.GetVelocity(), Vector3(0.0f, 0.0f, 2.0f));
    ExpectNear(scene.tracker.GetAveragedVelocity(), Vector3(0.0f, 0.0f, 2.0f));
}

TEST(VelocityTrackerDevice, ControllerAtRestFallsBackToPositionDifferences) {
    DeviceScene scene;
    // Takes a sample at the origin first; the 0.5 m move after it then gives 0.5 * 64 = 32 m/s. No
    // device velocity has been set, so the controller counts as at rest.
    scene.world.Step(kStep);
    scene.hand.transform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    scene.world.Step(kStep);
    ExpectNear(scene.tracker.GetVelocity(), Vector3(0.0f, 32.0f, 0.0f));
}

TEST(VelocityTrackerDevice, DeviceVelocityTurnsWithTheTrackingSpace) {
    testing_support::BridgeScene base;
    auto left = base.AddController(testing_support::kLeftHand, "Left");
    base.MakeBridge();
    base.world.SetFixedDeltaTime(kStep);
    auto& space = base.world.CreateGameObject("TrackingSpace");
    // A quarter turn about the up axis carries +z to +x, so a device velocity of 1 m/s along z has
    // to come out along x in world space.
    space.transform().SetRotation(engine::AngleAxis(90.0f, engine::Vec3::up));
    auto& tracker = base.world.CreateGameObject("Hand").AddComponent<VelocityTracker>();
    tracker.controllerHand = ControllerHand::Left;
    left->SetFeatureValue(engine::CommonUsages::deviceVelocity, Vector3(0.0f, 0.0f, 1.0f));
    base.world.Step(kStep);
    ExpectNear(tracker.GetVelocity(), Vector3(1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace Torvik
