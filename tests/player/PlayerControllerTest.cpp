/*
 * Checks what the player controller does with the rig in a frame: it moves and turns the body
 * under the head, sizes the capsule, sets the camera rig's height, measures the ground, and brings
 * back a player who is out of bounds. Each test builds a RigScene, sets options and the head's
 * local pose, runs frames and reads the transforms back. Most switch MoveCharacterWithCamera off
 * when the body has to stay where it was put. The seat test calls attach and detach directly and
 * checks which components come back on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerRigFixture.h"
#include "player/PlayerTeleport.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::Body;
using testing_support::RigOptions;
using testing_support::RigScene;

// These names become parts of test names, for which GoogleTest accepts letters, digits and
// underscores, so they hold no spaces.
const char* BodyName(Body body) {
    switch (body) {
        case Body::ControllerWithLocomotion:
            return "ControllerWithLocomotion";
        case Body::ControllerAlone:
            return "ControllerAlone";
        case Body::RigidbodyWithLocomotion:
            return "RigidbodyWithLocomotion";
    }
    // Reached only for a value outside the three enumerators; without it such a value would run
    // off the end of a function that must return something.
    return "";
}

// Counts announcements of the two static SmoothLocomotion events. The listeners keep this object's
// address, so it has to stay in place, uncopied, while moves are being made.
struct MoveCounter {
    int before = 0, after = 0;
    MoveCounter() {
        SmoothLocomotion::OnBeforeMove.AddListener([this] { ++before; });
        SmoothLocomotion::OnAfterMove.AddListener([this] { ++after; });
    }
};

class HeadFollow : public ::testing::TestWithParam<Body> {};

// The rigid-body case also covers a body that smooth locomotion builds after the controller started.
TEST_P(HeadFollow, TheBodyStepsUnderTheHeadAndTheViewStays) {
    const Body body = GetParam();
    RigScene scene(RigOptions{.body = body, .rootPosition = Vector3(0.0f, 0.25f, 0.0f)});
    // Lets the rig settle first: a rigid-body player gets its body only once frames run. The
    // counter is created afterwards, so moves made while settling don't count.
    scene.Frames(2);
    MoveCounter moves;
    const Vector3 rigBefore = scene.cameraRig->transform().position();
    scene.headTransform().SetLocalPosition(Vector3(0.3f, 1.65f, -0.2f));
    // Taken after the head has moved but before the controller reacts. It is the point the body
    // must step to and also the point where the view must remain.
    const Vector3 headWorld = scene.headTransform().position();
    scene.Frames(1);

    const Vector3 root = scene.root->transform().position();
    EXPECT_NEAR(root.x, headWorld.x, 1e-4f);
    EXPECT_NEAR(root.z, headWorld.z, 1e-4f);
    // The head hangs below the body, so a step of the body alone would carry the view along by the
    // same 0.3 m. The check passes only if the camera rig is set back by as much as the body
    // steps.
    EXPECT_NEAR(scene.headTransform().position().x, headWorld.x, 1e-4f) << "the view does not move";
    EXPECT_NEAR(scene.cameraRig->transform().position().z, rigBefore.z, 1e-4f);
    // Only a controller with smooth locomotion steps through its announced move. The other two
    // bodies take the same step without raising either event.
    const bool announced = body == Body::ControllerWithLocomotion;
    EXPECT_EQ(moves.before, announced ? 1 : 0);
    EXPECT_EQ(moves.after, moves.before);
}

INSTANTIATE_TEST_SUITE_P(PlayerController, HeadFollow,
                         ::testing::Values(Body::ControllerWithLocomotion, Body::ControllerAlone,
                                           Body::RigidbodyWithLocomotion),
                         [](const auto& info) { return std::string(BodyName(info.param)); });

// One NaN in the head's position would spread into each position computed from it. NaN also
// compares unequal to itself, so the exact comparison at the end fails if any part of the root
// became NaN.
TEST(PlayerController, NonFiniteHeadPosesNeverReachTheBody) {
    RigScene scene;
    scene.Frames(1);
    const Vector3 before = scene.root->transform().position();
    scene.headTransform().SetLocalPosition(Vector3(std::numeric_limits<float>::quiet_NaN(), 1.6f, 0.0f));
    scene.Frames(1);
    EXPECT_EQ(scene.root->transform().position(), before);
}

// One set-up with the capsule and camera rig it must lead to. The bounds and the lift have
// defaults, so a case names them only when it is about them.
struct HeightCase {
    const char* name;
    Body body;
    bool headset;
    float cameraHeight;
    float minimum = 0.4f, maximum = 3.0f;
    bool elevate = true;
    // Traced for HeadsetWorn: height 1.65 - 0.025 - 0.08 = 1.545, and the rig sits at the
    // capsule's bottom plus the offset, 0.9 - 0.7725 - 0.025 = 0.1025. A rigid body has no skin to
    // take off, so the same head gives 1.65 - 0.025 = 1.625.
    float expectedHeight, expectedCentre, expectedRigHeight;
};

class CapsuleAndCameraRig : public ::testing::TestWithParam<HeightCase> {};

TEST_P(CapsuleAndCameraRig, FollowTheHeadHeightOfTheFrameBefore) {
    const HeightCase& c = GetParam();
    RigScene scene(
        RigOptions{.body = c.body, .headset = c.headset, .rootPosition = Vector3(0.0f, 0.5f, 0.0f)});
    scene.player->MinimumCapsuleHeight = c.minimum;
    scene.player->MaximumCapsuleHeight = c.maximum;
    scene.player->ElevateCameraIfNoHMDPresent = c.elevate;
    // Keeps the body from stepping under the head, leaving height and rig position as the only
    // things that change.
    scene.player->MoveCharacterWithCamera = false;
    scene.headTransform().SetLocalPosition(Vector3(0.0f, c.cameraHeight, 0.0f));
    scene.Frames(2);  // the first frame sizes the capsule from the height read before it
    float height = 0, centre = 0;
    // The sizes are read from whichever shape this body has: the controller's own capsule, or the
    // separate collider of a rigid-body player.
    if (auto* controller = scene.player->characterController()) {
        height = controller->height();
        centre = controller->center().y;
    } else {
        ASSERT_NE(scene.player->playerCapsule(), nullptr);
        height = scene.player->playerCapsule()->height();
        centre = scene.player->playerCapsule()->center().y;
    }
    // Without a headset the height is 1 m, not the 0.4 minimum that clamping a head height of 0
    // would give. With a minimum of 2.0 above a maximum of 1.2 the maximum wins, so 1.545 becomes
    // 1.2.
    EXPECT_NEAR(height, c.expectedHeight, 1e-5f);
    EXPECT_NEAR(centre, c.expectedCentre, 1e-5f);
    // Without a headset the lift adds 1.65 to the rig only, so the capsule keeps the same height
    // with and without it: 2.025 against 0.375 for the rig, 1 m for both capsules.
    EXPECT_NEAR(scene.cameraRig->transform().localPosition().y, c.expectedRigHeight, 1e-5f);
}

// Controller: skin width 0.08, centre 0.9; offset -0.025. Rigid body: centre = half height + 0.16.
INSTANTIATE_TEST_SUITE_P(PlayerController, CapsuleAndCameraRig,
                         ::testing::Values(HeightCase{.name = "HeadsetWorn",
                                                      .body = Body::ControllerAlone,
                                                      .headset = true,
                                                      .cameraHeight = 1.65f,
                                                      .expectedHeight = 1.545f,
                                                      .expectedCentre = 0.9f,
                                                      .expectedRigHeight = -0.025f + 0.9f - 0.7725f},
                                           HeightCase{.name = "NoHeadsetLiftsTheCameraAndKeepsOneMetre",
                                                      .body = Body::ControllerAlone,
                                                      .headset = false,
                                                      .cameraHeight = 0.0f,
                                                      .expectedHeight = 1.0f,
                                                      .expectedCentre = 0.9f,
                                                      .expectedRigHeight = -0.025f + 0.4f + 1.65f},
                                           HeightCase{.name = "NoHeadsetWithoutLift",
                                                      .body = Body::ControllerAlone,
                                                      .headset = false,
                                                      .cameraHeight = 0.0f,
                                                      .elevate = false,
                                                      .expectedHeight = 1.0f,
                                                      .expectedCentre = 0.9f,
                                                      .expectedRigHeight = -0.025f + 0.4f},
                                           HeightCase{.name = "TallerThanTheMaximum",
                                                      .body = Body::ControllerAlone,
                                                      .headset = true,
                                                      .cameraHeight = 4.0f,
                                                      .expectedHeight = 3.0f,
                                                      .expectedCentre = 0.9f,
                                                      .expectedRigHeight = -0.025f + 0.9f - 1.5f},
                                           HeightCase{.name = "InvertedBoundsTakeTheUpperOne",
                                                      .body = Body::ControllerAlone,
                                                      .headset = true,
                                                      .cameraHeight = 1.65f,
                                                      .minimum = 2.0f,
                                                      .maximum = 1.2f,
                                                      .expectedHeight = 1.2f,
                                                      .expectedCentre = 0.9f,
                                                      .expectedRigHeight = -0.025f + 0.9f - 0.6f},
                                           HeightCase{.name = "RigidBodyWithHeadset",
                                                      .body = Body::RigidbodyWithLocomotion,
                                                      .headset = true,
                                                      .cameraHeight = 1.65f,
                                                      .expectedHeight = 1.625f,
                                                      .expectedCentre = 0.8125f + 0.16f,
                                                      .expectedRigHeight = -0.025f + 0.16f},
                                           HeightCase{.name = "RigidBodyWithoutHeadset",
                                                      .body = Body::RigidbodyWithLocomotion,
                                                      .headset = false,
                                                      .cameraHeight = 0.0f,
                                                      .expectedHeight = 1.0f,
                                                      .expectedCentre = 0.5f + 0.16f,
                                                      .expectedRigHeight = -0.025f + 0.16f + 1.65f}),
                         testsupport::CaseName());

// The head is pitched, turned and rolled at once, but only its turn may reach the body; a body
// that also took the pitch would lean over.
TEST(PlayerController, TurnsTheBodyToTheHeadsYawAndKeepsTheTrackingSpacesWorldPose) {
    RigScene scene(RigOptions{.body = Body::ControllerAlone});
    scene.Frames(1);
    scene.headTransform().SetLocalRotation(engine::Euler(20.0f, -30.0f, 5.0f));
    const engine::Quaternion spaceBefore = scene.cameraRig->transform().rotation();
    scene.Frames(1);
    // Euler angles are read back from 0 to 360 degrees, so a turn of -30 appears as 330.
    EXPECT_NEAR(scene.root->transform().eulerAngles().y, 330.0f, 1e-3f);
    EXPECT_NEAR(scene.root->transform().eulerAngles().x, 0.0f, 1e-3f);
    // The body's turn would carry the tracking space with it and turn the view a second time, so
    // the space must be turned back by the same angle.
    EXPECT_NEAR(engine::Angle(scene.cameraRig->transform().rotation(), spaceBefore), 0.0f, 1e-2f);
}

// A root at 0.0875 counts as standing. One at 0.5875 is therefore 0.5 up, or 0.4 once an offset of
// 0.1 is taken off.
struct GroundCase {
    const char* name;
    Vector3 root;
    float offset;
    float expected;
};

// Covers readings with ground below and one without: at x = 100 the rig is beyond the floor, and
// the distance must be the largest float, not 0.
class GroundDistance : public ::testing::TestWithParam<GroundCase> {};

TEST_P(GroundDistance, IsMeasuredFromTheRootAndRoundedToTheMillimetre) {
    const GroundCase& c = GetParam();
    RigScene scene(RigOptions{.body = Body::ControllerAlone, .rootPosition = c.root});
    scene.player->DistanceFromGroundOffset = c.offset;
    scene.player->MoveCharacterWithCamera = false;
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.player->DistanceFromGround, c.expected);
    // The cases reading 0 must count as grounded, and those reading 0.4, 0.5 or the largest float
    // must not.
    EXPECT_EQ(scene.player->IsGrounded(), c.expected <= 0.007f);
}

INSTANTIATE_TEST_SUITE_P(PlayerController, GroundDistance,
                         ::testing::Values(GroundCase{"StandingAtTheRootHeight", Vector3(0, 0.0875f, 0), 0.0f,
                                                      0.0f},
                                           GroundCase{"HalfAMetreUp", Vector3(0, 0.5875f, 0), 0.0f, 0.5f},
                                           GroundCase{"WithinAMillimetreOfTheOffsetReadsZero",
                                                      Vector3(0, 0.0875f, 0), 0.0005f, 0.0f},
                                           GroundCase{"OffsetSubtracted", Vector3(0, 0.5875f, 0), 0.1f, 0.4f},
                                           GroundCase{"NothingBelow", Vector3(100, 1, 0), 0.0f,
                                                      std::numeric_limits<float>::max()}),
                         testsupport::CaseName());

// Each pass has its own scene, so the message logged in the first can't be found in the log of the
// second.
TEST(PlayerController, OutOfBoundsPlayersReturnToTheStartUnlessBothLimitsAreZero) {
    for (const bool limitsOff : {false, true}) {
        RigScene scene(RigOptions{.body = Body::ControllerAlone, .rootPosition = Vector3(1.0f, 0.5f, 2.0f)});
        scene.player->MoveCharacterWithCamera = false;
        // Both limits at zero mean "no limits". Taken literally they would put nearly every height
        // out of bounds.
        if (limitsOff) scene.player->MinElevation = scene.player->MaxElevation = 0.0f;
        // The controller has to start before the jump, so that the place it returns to is the one
        // at height 0.5.
        scene.Frames(1);
        scene.root->transform().SetPosition(Vector3(1.0f, -7000.0f, 2.0f));
        scene.Frames(1);
        // Exact equality works because the start position is put back as it was, not computed
        // again.
        const bool reset = scene.root->transform().position().y == 0.5f;
        EXPECT_EQ(reset, !limitsOff);
        EXPECT_EQ(scene.world.log().Contains("Player out of bounds; Returning to initial position."),
                  !limitsOff);
    }
}

// Goes through seating in order: a detach with no seat, a first seat, a refused second one, a
// moving seat, and the exit.
TEST(PlayerController, SeatsCarryThePlayerAndRestoreOnlyWhatWasOn) {
    RigScene scene;
    engine::GameObject& seat = scene.world.CreateGameObject("Seat");
    engine::GameObject& exit = scene.world.CreateGameObject("Exit");
    exit.transform().SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    scene.Frames(1);
    // The exit is at x = 3, so a detach that acted without a seat would show as a moved root.
    scene.player->DetachPlayerFromSeat(exit.transform());
    EXPECT_EQ(scene.root->transform().position().x, 0.0f) << "not seated: nothing happens";

    // Off before seating, so that leaving the seat can be seen to restore the earlier state
    // instead of switching everything on.
    scene.locomotion->SetEnabled(false);
    scene.player->AttachPlayerToSeat(seat.transform());
    // The second seat must be refused with a message while the first one keeps the player; the
    // parent check below confirms which seat won.
    scene.player->AttachPlayerToSeat(exit.transform());
    EXPECT_TRUE(scene.world.log().Contains("Already attached to another seat."));
    // The controller is off while seated, leaving the seat's transform alone to place the body.
    EXPECT_FALSE(scene.controller->enabled());
    // Moved after the player sat down, and away from the exit, so the match below shows that the
    // player follows the seat.
    seat.transform().SetPosition(Vector3(-2.0f, 1.0f, 4.0f));
    scene.Frames(1);
    EXPECT_EQ(scene.root->transform().parent(), &seat.transform());
    EXPECT_NEAR(engine::Distance(scene.root->transform().position(), seat.transform().position()), 0.0f,
                1e-5f);

    scene.player->DetachPlayerFromSeat(exit.transform());
    EXPECT_FALSE(scene.player->isSeated());
    // The rig had no parent before it was seated, so none is what it gets back.
    EXPECT_EQ(scene.root->transform().parent(), nullptr);
    EXPECT_EQ(scene.root->transform().position(), exit.transform().position());
    EXPECT_TRUE(scene.controller->enabled());
    EXPECT_FALSE(scene.locomotion->enabled()) << "it was off before seating";
}

}  // namespace
}  // namespace Torvik
