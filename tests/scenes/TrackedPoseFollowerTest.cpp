/*
 * Checks how a TrackedPoseFollower carries the pose of a simulated device, or of a tracked foot,
 * into the local pose of its object. The fixture puts the follower below a shifted parent, beside
 * a probe that records the position seen in Update, so a test can tell a pose applied before the
 * frame step from one applied later. Tests feed poses through the world's XRDevices or
 * BodyTracking service and advance with Step. The object starts at local (0, 0, 5), which no test
 * feeds, so finding it there afterwards means nothing was written.
 */
#include "scenes/TrackedPoseFollower.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/World.h"
#include "engine/xr/BodyTracking.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"

namespace game {
namespace {
using engine::Vector3;
using C = engine::InputDeviceCharacteristics;

// Remembers where its object stood during the frame step.
class UpdateProbe : public engine::Behaviour {
public:
    void Update() override { seen = transform().localPosition(); }
    // No test feeds -1 on each axis, so an Update that did not run cannot pass for a tracked pose.
    Vector3 seen{-1.0f};
};

// Moves the headset after the frame step, as a late pose update of the runtime would.
class LateHeadsetMove : public engine::Behaviour {
public:
    std::shared_ptr<engine::XRDevice> device;
    void LateUpdate() override {
        // LateUpdate comes after the Update calls of the step, so this value misses the probe and
        // can reach the object only through a second read in the same step.
        if (device) device->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0, 2, 0));
    }
};

class TrackedPoseFollowerTest : public ::testing::Test {
protected:
    TrackedPoseFollower& Follower(TrackedPoseSource source) {
        TrackedPoseFollower* follower = nullptr;
        world.Build([&] {
            auto& space = world.CreateGameObject("TrackingSpace");
            // Off the origin so that local and world positions differ: a local x of 0.2 must come
            // out as 10.2 in the world.
            space.transform().SetPosition(Vector3(10, 0, 0));
            auto& object = world.CreateGameObject("Tracked", &space.transform());
            object.transform().SetLocalPosition(Vector3(0, 0, 5));
            follower = &object.AddComponent<TrackedPoseFollower>();
            follower->source = source;
            probe = &object.AddComponent<UpdateProbe>();
        });
        return *follower;
    }
    // The device starts without a pose; the test sets one through the returned pointer.
    std::shared_ptr<engine::XRDevice> Device(C characteristics) {
        return world.Service<engine::XRDevices>().AddDevice(
            {.name = "Device", .characteristics = characteristics});
    }

    engine::World world;
    UpdateProbe* probe = nullptr;
};

TEST_F(TrackedPoseFollowerTest, CopiesTheDevicePoseIntoTheLocalPoseBeforeTheFrameStep) {
    auto headset = Device(C::HeadMounted);
    TrackedPoseFollower& follower = Follower(TrackedPoseSource::Headset);
    const engine::Quaternion turned = engine::AngleAxis(90.0f, Vector3(0, 1, 0));
    headset->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0.2f, 1.7f, 0.1f));
    headset->SetFeatureValue(engine::CommonUsages::deviceRotation, turned);
    world.Step(0.01f);
    EXPECT_EQ(probe->seen, Vector3(0.2f, 1.7f, 0.1f));
    EXPECT_EQ(follower.transform().position(), Vector3(10.2f, 1.7f, 0.1f));
    EXPECT_LT(engine::Angle(follower.transform().localRotation(), turned), 1e-3f);
}

TEST_F(TrackedPoseFollowerTest, TakesTheLatestPoseAgainBeforeRendering) {
    auto headset = Device(C::HeadMounted);
    TrackedPoseFollower& follower = Follower(TrackedPoseSource::Headset);
    world.Build([&] { world.CreateGameObject("Mover").AddComponent<LateHeadsetMove>().device = headset; });
    headset->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0, 1, 0));
    world.Step(0.01f);
    // One step yields two answers: Update saw y 1, and the object ends at y 2.
    EXPECT_EQ(probe->seen, Vector3(0, 1, 0));
    EXPECT_EQ(follower.transform().localPosition(), Vector3(0, 2, 0));
}

TEST_F(TrackedPoseFollowerTest, ControllersAreFoundBySide) {
    // The left controller is added first, so simply taking the first controller would give x -0.3.
    auto left = Device(C::Left | C::Controller | C::HeldInHand);
    auto right = Device(C::Right | C::Controller | C::HeldInHand);
    left->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(-0.3f, 1, 0));
    right->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0.3f, 1, 0));
    TrackedPoseFollower& follower = Follower(TrackedPoseSource::RightController);
    world.Step(0.01f);
    EXPECT_EQ(follower.transform().localPosition(), Vector3(0.3f, 1, 0));
}

TEST_F(TrackedPoseFollowerTest, WithoutASourceOrWithABadPoseTheObjectStays) {
    TrackedPoseFollower& follower = Follower(TrackedPoseSource::Headset);
    // No headset exists yet. It is added only after this step, so the follower also has to find a
    // device that appears later.
    world.Step(0.01f);
    EXPECT_EQ(follower.transform().localPosition(), Vector3(0, 0, 5));
    auto headset = Device(C::HeadMounted);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN component must reject the whole position, although y and z are usable. The good pose
    // below is then taken on the next step.
    headset->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(nan, 1, 0));
    world.Step(0.01f);
    EXPECT_EQ(follower.transform().localPosition(), Vector3(0, 0, 5));
    headset->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0, 1, 0));
    world.Step(0.01f);
    EXPECT_EQ(follower.transform().localPosition(), Vector3(0, 1, 0));
}

TEST_F(TrackedPoseFollowerTest, FootTrackersFollowBodyTrackingOnlyWhileItRuns) {
    TrackedPoseFollower& follower = Follower(TrackedPoseSource::LeftFoot);
    auto& tracking = world.Service<engine::BodyTracking>();
    tracking.SetLeftFoot({Vector3(-0.1f, 0.07f, 0), engine::Quaternion(1, 0, 0, 0)});
    tracking.SetRightFoot({Vector3(0.1f, 0.07f, 0), engine::Quaternion(1, 0, 0, 0)});
    // The foot poses are already set, but tracking has not been switched on, so they must not be
    // used.
    world.Step(0.01f);
    EXPECT_EQ(follower.transform().localPosition(), Vector3(0, 0, 5));
    tracking.SetTracking(true);
    world.Step(0.01f);
    EXPECT_EQ(follower.transform().localPosition(), Vector3(-0.1f, 0.07f, 0));
    // A disabled follower keeps its last pose: the foot moves to x -0.5 while the object stays at
    // -0.1.
    follower.SetEnabled(false);
    tracking.SetLeftFoot({Vector3(-0.5f, 0.07f, 0), engine::Quaternion(1, 0, 0, 0)});
    world.Step(0.01f);
    EXPECT_EQ(follower.transform().localPosition(), Vector3(-0.1f, 0.07f, 0));
}

}  // namespace
}  // namespace game
