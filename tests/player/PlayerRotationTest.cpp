/*
 * Checks turning by thumbstick and a follower object that places itself from the head camera and a
 * second transform. Both scenes build a bare world without floor or player body, and time advances
 * only through world.Step. The turning tests write stick values to the input bridge before a step,
 * then compare the yaw and the number of before and after callbacks. The follower tests step the
 * world and read the resulting position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "input/InputBridge.h"
#include "player/PlayerRotation.h"
#include "player/RotateWithHMD.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 0.02f;

struct RotationScene {
    engine::World world;
    InputBridge* bridge = nullptr;
    PlayerRotation* rotation = nullptr;
    int before = 0, after = 0;

    RotationScene() {
        world.Build([&] {
            bridge = &world.CreateGameObject("InputBridge").AddComponent<InputBridge>();
            bridge->InputSource = XRInputSource::None;
            bridge->CheckFixedDeltaTime = false;
            rotation = &world.CreateGameObject("Player").AddComponent<PlayerRotation>();
        });
        // Both events are reached through the class rather than the instance, and the listeners
        // capture this, so the scene must stay where it was constructed while turns can happen.
        PlayerRotation::OnBeforeRotate.AddListener([this] { ++before; });
        PlayerRotation::OnAfterRotate.AddListener([this] {
            // On the first turn before is already 1 and after still 0, so 0 + 1 equals 1. An after
            // without its before, or two befores in a row, breaks the equality.
            EXPECT_EQ(after + 1, before) << "after follows its before";
            ++after;
        });
    }
    float Yaw() const { return rotation->transform().eulerAngles().y; }
};

struct TurnCase {
    const char* name;
    RotationMechanic mechanic;
    // The length also sets how many steps the test runs.
    std::vector<float> inputs;  // the right stick's x, one per frame
    float expectedYaw;
    int expectedSnaps;
};

class Turning : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turning, SnapsOnceWhenTheStickCrossesATenthAndTurnsSmoothlyWithoutCallbacks) {
    const TurnCase& c = GetParam();
    RotationScene scene;
    scene.rotation->RotationType = c.mechanic;
    for (float x : c.inputs) {
        scene.bridge->RightThumbstickAxis = Vector2(x, 0.0f);
        scene.world.Step(kFrame);
    }
    // The difference is taken as an angle, so a yaw reported as 359.84 matches an expected -0.16.
    EXPECT_NEAR(engine::DeltaAngle(scene.Yaw(), c.expectedYaw), 0.0f, 1e-3f);
    EXPECT_EQ(scene.before, c.expectedSnaps);
    EXPECT_EQ(scene.after, c.expectedSnaps);
}

// One snap is 45 degrees. In the release case 0.05 falls under a tenth and re-arms the snap,
// giving 45 + 45 = 90. Full left to full right ends at -45 + 45 = 0, the same yaw as no turn at
// all, so only the count of 2 proves that both snaps happened.
INSTANTIATE_TEST_SUITE_P(
    PlayerRotation, Turning,
    ::testing::Values(
        TurnCase{"HeldRightTurnsOnce", RotationMechanic::Snap, {1, 1, 1, 1}, 45, 1},
        TurnCase{"ReleasedAndPushedAgainTurnsAgain", RotationMechanic::Snap, {1, 0.05f, 1}, 90, 2},
        TurnCase{"FullLeftToFullRightInOneFrameTurnsRight", RotationMechanic::Snap, {-1, 1}, 0, 2},
        TurnCase{"BelowATenthNeverSnaps", RotationMechanic::Snap, {0.09f, -0.09f}, 0, 0},
        TurnCase{"SmoothBelowTheDeadZoneStays", RotationMechanic::Smooth, {0.09f, 0.09f}, 0, 0},
        // 40 degrees per second at full input for two frames of 0.02 s, at -0.1.
        TurnCase{"SmoothAtMinusATenthTurnsLeft", RotationMechanic::Smooth, {-0.1f, -0.1f}, -0.16f, 0}),
    testsupport::CaseName());

TEST(PlayerRotation, ARightwardAxisReplacesALeftwardOneWhateverItsSize) {
    RotationScene scene;
    scene.rotation->inputAxis = {InputAxis::LeftThumbStickAxis, InputAxis::RightThumbStickAxis};
    scene.bridge->LeftThumbstickAxis = Vector2(-0.8f, 0.0f);
    scene.bridge->RightThumbstickAxis = Vector2(0.3f, 0.0f);
    // The comparison is signed: 0.3 is greater than -0.8 and wins although its magnitude is
    // smaller. Further down -0.9 is less than -0.8, so the first axis in the list keeps its value.
    // No step is needed, since the getter reads the bridge when called.
    EXPECT_FLOAT_EQ(scene.rotation->GetAxisInput(), 0.3f);
    scene.bridge->RightThumbstickAxis = Vector2(-0.9f, 0.0f);
    EXPECT_FLOAT_EQ(scene.rotation->GetAxisInput(), -0.8f) << "a larger leftward value does not replace";
}

TEST(PlayerRotation, ASnapKeepsPitchAndRollAndCountsAsRecentForATenthOfASecond) {
    RotationScene scene;
    scene.rotation->transform().SetEulerAngles(Vector3(10.0f, 0.0f, 5.0f));
    scene.bridge->RightThumbstickAxis = Vector2(1.0f, 0.0f);
    scene.world.Step(kFrame);
    const Vector3 euler = scene.rotation->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 5.0f, 1e-3f);
    EXPECT_TRUE(scene.rotation->RecentlySnapTurned());
    // Six more steps add 6 * 0.02 = 0.12 s, clearly past the tenth of a second; five would land
    // right on the limit. The stick stays pushed, which does not trigger another snap.
    for (int i = 0; i < 6; ++i)
        scene.world.Step(kFrame);
    EXPECT_FALSE(scene.rotation->RecentlySnapTurned());
}

struct FollowScene {
    engine::World world;
    engine::GameObject* camera = nullptr;
    engine::GameObject* followed = nullptr;
    RotateWithHMD* follower = nullptr;

    explicit FollowScene(float smoothing) {
        world.Build([&] {
            camera = &world.CreateGameObject("Head");
            camera->SetTag("MainCamera");
            camera->transform().SetPosition(Vector3(0.0f, 1.7f, 0.0f));
            followed = &world.CreateGameObject("Body");
            followed->transform().SetPositionAndRotation(Vector3(1.0f, 0.0f, 2.0f), engine::Euler(0, 90, 0));
            follower = &world.CreateGameObject("Belt").AddComponent<RotateWithHMD>();
            follower->FollowTransform = &followed->transform();
            follower->Offset = Vector3(0.5f, -0.25f, 0.0f);
            follower->MovementSmoothing = smoothing;
        });
    }
};

TEST(RotateWithHMD, WithoutSmoothingStandsBelowTheHeadBesideTheFollowedObject) {
    FollowScene scene(0.0f);
    scene.world.Step(kFrame);
    const Vector3 p = scene.follower->transform().position();
    // The offset turned with the followed object's yaw of 90 degrees: +x becomes -z.
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    // The turned offset is subtracted, not added: its z is -0.5, so 2 - (-0.5) = 2.5.
    EXPECT_NEAR(p.z, 2.5f, 1e-4f);
    // With an offset of -0.25 this is 1.7 + 0.25, which is above the camera.
    EXPECT_NEAR(p.y, 1.95f, 1e-4f) << "the camera's height minus the offset's";
    ASSERT_NE(scene.follower->rotationReference(), nullptr);
    EXPECT_EQ(scene.follower->rotationReference()->gameObject().name(), "RotateReferenceObject");
}

TEST(RotateWithHMD, WithSmoothingApproachesTheTargetWithoutOvershoot) {
    FollowScene scene(0.3f);
    float last = 0.0f;
    for (int i = 0; i < 100; ++i) {
        scene.world.Step(kFrame);
        const float y = scene.follower->transform().position().y;
        // Each height must lie between the previous one and the target, so both an overshoot and a
        // step back fail at the frame where they occur. The 100 steps give the follower 2 s to
        // arrive.
        ASSERT_LE(y, 1.95f + 1e-4f);
        ASSERT_GE(y, last - 1e-5f);
        last = y;
    }
    EXPECT_NEAR(last, 1.95f, 1e-3f);
}

}  // namespace
}  // namespace Torvik
