/*
 * Builds small worlds, runs them for a set number of frames and checks the transforms that two
 * components leave behind: one that copies tracked devices onto solver targets and carries an
 * avatar along, and one that turns an object towards a target. RigScene and LookScene wire their
 * component inside World::Build, and a test changes fields or removes objects before it steps.
 * Results exist only after Step, since the components do their work in the frame loop. Each test
 * makes its own scene, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hands/HandTestSupport.h"
#include "hands/IKTargetFollowVRRig.h"
#include "hands/LookAtTransform.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Quaternion;
using engine::Vector3;
using handtest::ExpectNear;
using handtest::ExpectSameRotation;
using handtest::kFrame;

// ================================================================ IKTargetFollowVRRig

// A tracked headset and two controllers, and an avatar whose solver targets are its children.
struct RigScene {
    // Declared first because the initialisers below create objects in it, and members are built in
    // declaration order.
    engine::World world;
    engine::GameObject& headset = world.CreateGameObject("Headset");
    engine::GameObject& leftController = world.CreateGameObject("LeftController");
    engine::GameObject& rightController = world.CreateGameObject("RightController");
    engine::GameObject& avatar = world.CreateGameObject("Avatar");
    IKTargetFollowVRRig* follow = nullptr;

    // The headset and the left controller face +x (a yaw of 90 degrees), so an offset applied in
    // world axes by mistake lands somewhere else than one applied in the device's frame.
    RigScene() {
        headset.transform().SetPositionAndRotation(Vector3(1.0f, 1.7f, 2.0f),
                                                   engine::Euler(0.0f, 90.0f, 0.0f));
        leftController.transform().SetPositionAndRotation(Vector3(0.8f, 1.2f, 2.3f),
                                                          engine::Euler(0.0f, 90.0f, 0.0f));
        rightController.transform().SetPositionAndRotation(Vector3(0.8f, 1.2f, 1.7f),
                                                           engine::Euler(30.0f, 0.0f, 0.0f));
        // The maps are filled inside the build, so the component already has its devices and
        // targets when it wakes.
        world.Build([&] {
            follow = &avatar.AddComponent<IKTargetFollowVRRig>();
            follow->head = Map(headset, "HeadTarget", Vector3(0.0f, -0.1f, 0.0f), Vector3(0.0f));
            follow->leftHand =
                Map(leftController, "LeftTarget", Vector3(0.0f, 0.0f, 0.05f), Vector3(0.0f, 0.0f, 90.0f));
            follow->rightHand =
                Map(rightController, "RightTarget", Vector3(0.0f), Vector3(0.0f, 0.0f, -90.0f));
            follow->headBodyPositionOffset = Vector3(0.0f, -1.6f, 0.0f);
        });
    }

    // The target becomes a child of the avatar, so moving or turning the avatar carries it along.
    // The follower has to place it in world space again after that, which is why the tests compare
    // world positions.
    VRMap Map(engine::GameObject& device, const char* targetName, const Vector3& offset,
              const Vector3& euler) {
        VRMap map;
        map.vrTarget = &device.transform();
        map.ikTarget = &world.CreateGameObject(targetName, &avatar.transform()).transform();
        map.trackingPositionOffset = offset;
        map.trackingRotationOffset = euler;
        return map;
    }
};

TEST(IKTargetFollowVRRig, TargetsTakeTheDevicePosesWithOffsetsInTheDeviceFrame) {
    RigScene scene;
    scene.world.Step(kFrame);
    ExpectNear(scene.follow->head.ikTarget->position(), Vector3(1.0f, 1.6f, 2.0f));
    // The left offset is forward of a controller that faces +x.
    ExpectNear(scene.follow->leftHand.ikTarget->position(), Vector3(0.85f, 1.2f, 2.3f));
    // The device rotation stands on the left of the product, so the offset turns about the
    // device's own axes. Swapping the factors gives another rotation.
    ExpectSameRotation(scene.follow->leftHand.ikTarget->rotation(),
                       engine::Euler(0.0f, 90.0f, 0.0f) * engine::Euler(0.0f, 0.0f, 90.0f));
    ExpectSameRotation(scene.follow->rightHand.ikTarget->rotation(),
                       engine::Euler(30.0f, 0.0f, 0.0f) * engine::Euler(0.0f, 0.0f, -90.0f));
}

// The head target sits at a height of 1.6 and the body offset is -1.6, which puts the avatar at
// height 0 with the x and z of the headset.
TEST(IKTargetFollowVRRig, AvatarStandsUnderTheHeadTarget) {
    RigScene scene;
    scene.world.Step(kFrame);
    scene.world.Step(kFrame);
    ExpectNear(scene.avatar.transform().position(), Vector3(1.0f, 0.0f, 2.0f));
}

TEST(IKTargetFollowVRRig, TurnsAFixedFractionPerFrameKeepingItsPitchAndRoll) {
    // The same number of frames turns the avatar as far whatever the frame time.
    float turned[2] = {};
    // One frame time is four times the other. A turn scaled by frame time would differ clearly
    // between the two runs, while a fixed fraction per frame gives equal angles.
    const float frameTimes[2] = {1.0f / 30.0f, 1.0f / 120.0f};
    for (int i = 0; i < 2; ++i) {
        RigScene scene;
        // A roll of 10 degrees that the headset does not have, so copying the whole head rotation
        // would lose it.
        scene.avatar.transform().SetRotation(engine::Euler(0.0f, 0.0f, 10.0f));
        for (int f = 0; f < 5; ++f)
            scene.world.Step(frameTimes[i]);
        turned[i] = scene.avatar.transform().eulerAngles().y;
        EXPECT_NEAR(scene.avatar.transform().eulerAngles().z, 10.0f, 0.05f);
    }
    EXPECT_NEAR(turned[0], turned[1], 1e-3f);
    // The full turn is 90 degrees. After five frames the avatar must be well on its way but not
    // there, which rules out both no turn and a snap.
    EXPECT_GT(turned[0], 20.0f);
    EXPECT_LT(turned[0], 60.0f);

    // With a fraction of the rest covered per frame the turn closes in on 90 degrees without a set
    // end, so many frames and a tolerance of 0.05 are used.
    RigScene settled;
    for (int f = 0; f < 200; ++f)
        settled.world.Step(kFrame);
    ExpectSameRotation(settled.avatar.transform().rotation(), engine::Euler(0.0f, 90.0f, 0.0f), 0.05f);
}

TEST(IKTargetFollowVRRig, MissingDevicesOrTargetsSkipTheirStep) {
    RigScene scene;
    // With no headset the head target stays at the avatar's origin. A zero offset then makes the
    // origin the expected position, whether or not the avatar is still placed under it.
    scene.follow->headBodyPositionOffset = Vector3(0.0f);
    scene.follow->head.vrTarget.reset();
    scene.follow->leftHand.ikTarget.reset();
    scene.world.Destroy(&scene.rightController);
    scene.world.Step(kFrame);  // the controller goes at the end of this frame
    // Read after the frame that removes the controller, because the target may still follow it
    // during that frame. From here on it must hold still.
    const Vector3 rightTarget = scene.follow->rightHand.ikTarget->position();
    for (int i = 0; i < 3; ++i)
        scene.world.Step(kFrame);
    ExpectSameRotation(scene.avatar.transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ExpectNear(scene.avatar.transform().position(), Vector3(0.0f));
    ExpectNear(scene.follow->rightHand.ikTarget->position(), rightTarget);
}

// ================================================================ LookAtTransform

struct LookScene {
    engine::World world;
    engine::GameObject& target = world.CreateGameObject("Target");
    LookAtTransform* look = nullptr;

    // The looker stays at the origin facing +z and the target lies on +x, so the starting angle is
    // 90 degrees.
    LookScene() {
        target.transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
        world.Build([&] {
            look = &world.CreateGameObject("Looker").AddComponent<LookAtTransform>();
            look->LookAt = &target.transform();
        });
    }
    // Comparing with +x is enough because neither object moves in these tests.
    float AngleToTarget() const {
        return engine::Angle(look->transform().forward(), Vector3(1.0f, 0.0f, 0.0f));
    }
};

TEST(LookAtTransform, WithoutBlendFacesTheTargetWithTheOldForwardAsUp) {
    LookScene scene;
    scene.look->UseLerp = false;
    scene.world.Step(kFrame);
    EXPECT_NEAR(scene.AngleToTarget(), 0.0f, 1e-3f);
    // The looker faced +z before the turn, and that direction becomes its up. The world's up would
    // give (0, 1, 0) here.
    ExpectNear(scene.look->transform().up(), Vector3(0.0f, 0.0f, 1.0f));
}

struct LookCase {
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    bool update;
    bool late;
    float frameTime;
    float remainingDegrees;
};

class LookAtTransformSteps : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAtTransformSteps, BlendsByFrameTimeTimesSpeedInTheChosenSteps) {
    const LookCase& c = GetParam();
    LookScene scene;
    scene.look->UseUpdate = c.update;
    scene.look->UseLateUpdate = c.late;
    scene.world.Step(c.frameTime);
    EXPECT_NEAR(scene.AngleToTarget(), c.remainingDegrees, 1e-2f);
}

// One blend of 20/64 leaves 90 * 0.6875 = 61.875 degrees. With both steps on, the second works on
// what the first left: 61.875 * 0.6875 is about 42.54. At 0.1 s the blend would pass 1, so it is
// clamped and the looker lands on the target without overshooting.
INSTANTIATE_TEST_SUITE_P(
    Steps, LookAtTransformSteps,
    ::testing::Values(LookCase{"LateOnly", false, true, kFrame, 90.0f * (1.0f - 20.0f / 64.0f)},
                      LookCase{"UpdateOnly", true, false, kFrame, 90.0f * (1.0f - 20.0f / 64.0f)},
                      LookCase{"Both", true, true, kFrame,
                               90.0f * (1.0f - 20.0f / 64.0f) * (1.0f - 20.0f / 64.0f)},
                      LookCase{"Neither", false, false, kFrame, 90.0f},
                      LookCase{"LongFrameClampsTheBlend", false, true, 0.1f, 0.0f}),
    testsupport::CaseName());

// The rotation is set to 30 degrees first, so a reset to identity would show as well as a turn.
TEST(LookAtTransform, NoTargetLeavesTheRotation) {
    LookScene scene;
    scene.look->LookAt.reset();
    scene.look->transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
    scene.world.Step(kFrame);
    ExpectSameRotation(scene.look->transform().rotation(), engine::Euler(0.0f, 30.0f, 0.0f));
}

}  // namespace
}  // namespace Torvik
