/*
 * Checks that an object follows a tracked headset or hand controller by taking the device's pose
 * as its local pose. The same tests run for both components that do this, with three targets each.
 * In the timing test a script writes a different position in the fixed, frame and late steps, the
 * follower copies it, and watchers record the result, so creation order decides what is sampled.
 * Other tests cover devices that are absent, lost, replaced or report values that are not finite.
 * Two plain tests look at XRTrackedPoseDriver directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/xr/FeatureUsage.h"
#include "input/InputBridgeFixture.h"
#include "input/TrackedDevice.h"
#include "input/XRTrackedPoseDriver.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace testing_support;
using engine::Quaternion;
using engine::Vector3;
namespace Usages = engine::CommonUsages;

// The two components that place an object from a tracked device: through the bridge, or straight
// from the device layer. Both must behave alike.
enum class Follower { ThroughBridge, FromDeviceLayer };
// MakeFollower casts these by number to the device enums of both components, so the order here has
// to match theirs.
enum class Target { Headset, LeftHand, RightHand };

struct FollowerCase {
    std::string name;
    Follower follower;
    Target target;
    friend void PrintTo(const FollowerCase& c, std::ostream* os) { *os << c.name; }
};

// Writes the followed device's pose at three moments of a frame (fixed step, frame step, late
// step); made before the follower, so the follower sees each pose in the step it was written.
class PoseScript : public engine::Behaviour {
public:
    // While this is null, Write does nothing.
    std::shared_ptr<engine::XRDevice> device;
    // The x values differ, so a recorded position tells which step wrote it.
    Vector3 atFixed{1.0f, 0.0f, 0.0f}, atUpdate{2.0f, 0.0f, 0.0f}, atLate{3.0f, 0.0f, 0.0f};
    void FixedUpdate() override { Write(atFixed); }
    void Update() override { Write(atUpdate); }
    void LateUpdate() override { Write(atLate); }
    void Write(const Vector3& p) {
        if (device) device->SetFeatureValue(Usages::devicePosition, p);
    }
};

// Reads the follower's object at the same moments; made after the follower.
class PoseWatch : public engine::Behaviour {
public:
    // Dereferenced without a check, so it must be set before the world steps.
    engine::Transform* watched = nullptr;
    std::vector<Vector3> seen;
    void FixedUpdate() override { seen.push_back(watched->localPosition()); }
    void Update() override { seen.push_back(watched->localPosition()); }
};

// Reads it once more after the before-render step.
class RenderWatch : public engine::WorldService {
public:
    engine::Transform* watched = nullptr;
    std::vector<Vector3> seen;
    void OnBeforeRender() override {
        // The service may run before a test has set its target; it then records nothing.
        if (watched) seen.push_back(watched->localPosition());
    }
};

class TrackedPoseTest : public ::testing::TestWithParam<FollowerCase>, public BridgeScene {
protected:
    void SetUp() override {
        // The timing test expects exactly one fixed sample per Step(), so the fixed step is tied
        // to the frame length.
        world.SetFixedDeltaTime(kFrame);
        MakeBridge();
        rig = &world.CreateGameObject("TrackingSpace");
        // The parent sits at x 10, so a pose written in world space instead of local space would
        // show up.
        rig->transform().SetPosition({10.0f, 0.0f, 0.0f});
    }

    std::shared_ptr<engine::XRDevice> AddTarget() {
        switch (GetParam().target) {
            case Target::Headset:
                return AddHmd();
            case Target::LeftHand:
                return AddController(kLeftHand);
            case Target::RightHand:
                return AddController(kRightHand);
        }
        // No listed target gets here; the line gives the function a return value on the path after
        // the switch.
        return nullptr;
    }

    // The follower on a child of the tracking space, starting at `start`.
    engine::Transform& MakeFollower(Vector3 start = {0.0f, 5.0f, 0.0f}) {
        auto& object = world.CreateGameObject("Followed", &rig->transform());
        // The default start, y 5, differs from zero and from the poses the tests write, so an
        // object left unmoved can be told from one reset to the origin.
        object.transform().SetLocalPosition(start);
        const int device = static_cast<int>(GetParam().target);
        if (GetParam().follower == Follower::ThroughBridge)
            object.AddComponent<TrackedDevice>().Device = static_cast<TrackableDevice>(device);
        else
            object.AddComponent<XRTrackedPoseDriver>().Device = static_cast<TrackableXRDevice>(device);
        return object.transform();
    }

    engine::GameObject* rig = nullptr;
};

TEST_P(TrackedPoseTest, WritesTheLocalPoseAtTheThreeMomentsOfAFrame) {
    auto device = AddTarget();
    auto& script = world.CreateGameObject("Script").AddComponent<PoseScript>();
    script.device = device;
    auto& followed = MakeFollower();
    auto& watch = world.CreateGameObject("Watch").AddComponent<PoseWatch>();
    watch.watched = &followed;
    auto& render = world.Service<RenderWatch>();
    render.watched = &followed;
    device->SetFeatureValue(Usages::deviceRotation, engine::Euler(0.0f, 90.0f, 0.0f));

    Step();  // finds the device in the frame step
    // Drops the first frame's samples: its fixed step ran before the device was found, so it still
    // saw the starting position.
    watch.seen.clear();
    render.seen.clear();
    Step();
    // The watch has no late step of its own, so the pose from LateUpdate is missing here and
    // appears in the before-render sample instead.
    EXPECT_EQ(watch.seen, (std::vector<Vector3>{script.atFixed, script.atUpdate}));
    EXPECT_EQ(render.seen, (std::vector<Vector3>{script.atLate}));
    // The parent is not rotated, so the world x is simply 10 + 3 = 13.
    EXPECT_NEAR(followed.position().x, 10.0f + script.atLate.x, 1e-5f);  // in the parent's space
    EXPECT_NEAR(followed.localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_P(TrackedPoseTest, ADeviceConnectedLaterIsFoundInTheNextFrame) {
    auto& followed = MakeFollower({0.0f, 5.0f, 0.0f});
    Step(3);
    EXPECT_EQ(followed.localPosition(), Vector3(0.0f, 5.0f, 0.0f));  // nothing to follow: unmoved

    auto device = AddTarget();
    device->SetFeatureValue(Usages::devicePosition, Vector3(0.1f, 1.2f, 0.3f));
    // One frame has to be enough both to find the device and to write its pose.
    Step();
    EXPECT_EQ(followed.localPosition(), Vector3(0.1f, 1.2f, 0.3f));
}

TEST_P(TrackedPoseTest, ALostDeviceLeavesTheObjectAndAnotherIsFoundLater) {
    auto device = AddTarget();
    device->SetFeatureValue(Usages::devicePosition, Vector3(0.1f, 1.2f, 0.3f));
    auto& followed = MakeFollower();
    Step();
    xr.DisconnectDevice(*device);
    Step(2);
    // The last pose stays; the object goes back neither to its start at (0, 5, 0) nor to the
    // origin.
    EXPECT_EQ(followed.localPosition(), Vector3(0.1f, 1.2f, 0.3f));

    // To see this device, the follower has to let go of the lost one and look again.
    auto replacement = AddTarget();
    replacement->SetFeatureValue(Usages::devicePosition, Vector3(-0.4f, 1.0f, 0.0f));
    Step();
    EXPECT_EQ(followed.localPosition(), Vector3(-0.4f, 1.0f, 0.0f));
}

TEST_P(TrackedPoseTest, APoseThatIsNotFiniteIsNotWritten) {
    auto device = AddTarget();
    device->SetFeatureValue(Usages::devicePosition, Vector3(0.1f, 1.2f, 0.3f));
    auto& followed = MakeFollower();
    Step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad component rejects the whole position: y stays at 1.2 and does not become 1.0.
    device->SetFeatureValue(Usages::devicePosition, Vector3(nan, 1.0f, 0.0f));
    device->SetFeatureValue(Usages::deviceRotation, engine::Euler(0.0f, 45.0f, 0.0f));
    Step();
    EXPECT_EQ(followed.localPosition(), Vector3(0.1f, 1.2f, 0.3f));
    EXPECT_NEAR(followed.localEulerAngles().y, 45.0f, 1e-3f);  // the finite half is still written

    // The reverse case: the rotation is bad and the position is good, so the object moves while
    // its angle stays at the 45 degrees from the step before.
    device->SetFeatureValue(Usages::deviceRotation, Quaternion(nan, 0.0f, 0.0f, 0.0f));
    device->SetFeatureValue(Usages::devicePosition, Vector3(0.0f, 1.0f, 0.0f));
    Step();
    EXPECT_EQ(followed.localPosition(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(followed.localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_P(TrackedPoseTest, ADeviceWithoutAPositionMovesToTheParentsOrigin) {
    // No position is written to this device. A missing device leaves the object at (0, 5, 0), but
    // a connected one without a position counts as zero, which puts the object at the parent's
    // world x of 10.
    AddTarget();
    auto& followed = MakeFollower({0.0f, 5.0f, 0.0f});
    Step();
    EXPECT_EQ(followed.localPosition(), Vector3(0.0f));
    EXPECT_NEAR(followed.position().x, 10.0f, 1e-6f);
}

// Two followers times three targets make six rows, so the five tests above run 30 times in all.
INSTANTIATE_TEST_SUITE_P(
    Followers, TrackedPoseTest,
    ::testing::Values(FollowerCase{"bridge headset", Follower::ThroughBridge, Target::Headset},
                      FollowerCase{"bridge left hand", Follower::ThroughBridge, Target::LeftHand},
                      FollowerCase{"bridge right hand", Follower::ThroughBridge, Target::RightHand},
                      FollowerCase{"device layer headset", Follower::FromDeviceLayer, Target::Headset},
                      FollowerCase{"device layer left hand", Follower::FromDeviceLayer, Target::LeftHand},
                      FollowerCase{"device layer right hand", Follower::FromDeviceLayer, Target::RightHand}),
    testsupport::CaseName{});

TEST(XRTrackedPoseDriverQueries, LookUpAfreshAndAnswerNoneWithZeroAndIdentity) {
    // MakeBridge is not called here, since the driver asks the device layer itself. Until a device
    // is added, the headset look-up gives an invalid device and the identity rotation, written
    // with w first.
    BridgeScene scene;
    auto& driver = scene.world.CreateGameObject("Driver").AddComponent<XRTrackedPoseDriver>();
    EXPECT_FALSE(driver.GetHMD().isValid());
    EXPECT_EQ(driver.GetHMDLocalRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

    auto right = scene.AddController(kRightHand);
    right->SetFeatureValue(Usages::devicePosition, Vector3(0.3f, 1.0f, 0.2f));
    scene.AddController(engine::InputDeviceCharacteristics::Controller |
                        engine::InputDeviceCharacteristics::Left);
    EXPECT_EQ(driver.GetControllerLocalPosition(ControllerHandedness::Right), Vector3(0.3f, 1.0f, 0.2f));
    // A left controller that is not held in hand is no hand controller.
    EXPECT_FALSE(driver.GetLeftController().isValid());
    // None names no hand, so the answer is zero and identity even though a right controller is
    // connected at (0.3, 1.0, 0.2).
    EXPECT_EQ(driver.GetControllerLocalPosition(ControllerHandedness::None), Vector3(0.0f));
    EXPECT_EQ(driver.GetControllerLocalRotation(ControllerHandedness::None),
              Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The right controller and the left one that is not held in hand make 2, so the list is not
    // filtered by hand.
    EXPECT_EQ(XRTrackedPoseDriver::devices->size(), 2u);  // every connected device, refilled per look-up
}

TEST(XRTrackedPoseDriverWake, RemembersTheLocalPoseItWokeWith) {
    BridgeScene scene;
    XRTrackedPoseDriver* driver = nullptr;
    scene.world.Build([&] {
        auto& object = scene.world.CreateGameObject("Driver");
        // Set before the driver is added, so the position is already in place when the driver
        // wakes and stores it.
        object.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        driver = &object.AddComponent<XRTrackedPoseDriver>();
    });
    EXPECT_EQ(driver->initialLocalPosition, Vector3(1.0f, 2.0f, 3.0f));
    // The object was given no rotation, so the remembered one is the identity.
    EXPECT_EQ(driver->initialLocalRotation, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace Torvik
