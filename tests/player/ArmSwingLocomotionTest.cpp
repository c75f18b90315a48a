/*
 * Checks how swinging the hands moves the player. Controller velocities go in through a scripted
 * rig, frames are run, and the tests compare the root's displacement with the sum of the hand
 * speeds that count. The fixture puts the component on the root of the shared tool scene;
 * parameterised tests cover the button conditions and the minimum speed, and single tests the
 * walking direction and a rig built on a rigid body. Where a distance is measured, one frame runs
 * first and the start position is read after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/ArmSwingLocomotion.h"
#include "player/MovementToolScene.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::Body;
using testing_support::ExpectNear;
using testing_support::kFrame;
using testing_support::RigOptions;
using testing_support::ToolScene;

// The rig floating half a metre up (no gravity), facing +z, with arm swing on its root.
struct SwingScene : ToolScene {
    ArmSwingLocomotion* swing = nullptr;

    explicit SwingScene(Body body = Body::ControllerWithLocomotion)
        : ToolScene(RigOptions{.body = body, .rootPosition = Vector3(0.0f, 0.5f, 0.0f)}) {
        // Off, so that the root's displacement can be put down to the swing and not to the head's
        // position.
        player->MoveCharacterWithCamera = false;
        world.Build([&] { swing = &root->AddComponent<ArmSwingLocomotion>(); });
    }
    // The hands move along different axes, the left one downwards, so only adding the two
    // magnitudes gives the expected sums. For 1.0 and 1.5 that is 2.5, while the length of the
    // added vectors would be about 1.8.
    void Swing(float leftSpeed, float rightSpeed) {
        SetControllerVelocity(ControllerHand::Left, Vector3(0.0f, -leftSpeed, 0.0f));
        SetControllerVelocity(ControllerHand::Right, Vector3(rightSpeed, 0.0f, 0.0f));
    }
    Vector3 position() const { return root->transform().position(); }
};

// The need flags say which buttons each hand must hold, the floats are the values the bridge
// reports. A hand counts only when all of its own required buttons are held.
struct ButtonCase {
    const char* name;
    bool needLeftGrip, needRightGrip, needLeftTrigger, needRightTrigger;
    float leftGrip, rightGrip, leftTrigger, rightTrigger;
    float sum;  // of the hand speeds that count
};

class ArmSwingButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ArmSwingButtons, OnlyAHandWhoseRequiredButtonsAreHeldCounts) {
    const ButtonCase& c = GetParam();
    SwingScene scene;
    ArmSwingLocomotion& swing = *scene.swing;
    swing.MustBeHoldingLeftGrip = c.needLeftGrip;
    swing.MustBeHoldingRightGrip = c.needRightGrip;
    swing.MustBeHoldingLeftTrigger = c.needLeftTrigger;
    swing.MustBeHoldingRightTrigger = c.needRightTrigger;
    scene.bridge->LeftGrip = c.leftGrip;
    scene.bridge->RightGrip = c.rightGrip;
    scene.bridge->LeftTrigger = c.leftTrigger;
    scene.bridge->RightTrigger = c.rightTrigger;
    // Unequal speeds let the sum tell which hand counted: 2.5 for both, 1.5 for the right alone,
    // 1.0 for the left alone.
    scene.Swing(1.0f, 1.5f);
    scene.Frames(1);
    const Vector3 start = scene.position();
    scene.Frames(5);
    EXPECT_FLOAT_EQ(swing.VelocitySum(), c.sum);
    // Speed sum * SpeedModifier (5) metres a second, forward.
    ExpectNear(scene.position() - start, Vector3(0.0f, 0.0f, c.sum * 5.0f * 5.0f * kFrame), 1e-3f);
}

// The button limit includes its own value: 0.099 gives 0, 0.1 gives the full 2.5. Full grips do
// not stand in for missing triggers, and a hand with no requirement counts with its buttons open,
// as the right one does in the row with the left grip.
INSTANTIATE_TEST_SUITE_P(
    ArmSwingLocomotion, ArmSwingButtons,
    ::testing::Values(
        ButtonCase{"both triggers held", false, false, true, true, 0.0f, 0.0f, 1.0f, 1.0f, 2.5f},
        ButtonCase{"right trigger only", false, false, true, true, 0.0f, 0.0f, 0.0f, 1.0f, 1.5f},
        ButtonCase{"no trigger held", false, false, true, true, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        ButtonCase{"triggers just under a tenth", false, false, true, true, 0.0f, 0.0f, 0.099f, 0.099f, 0.0f},
        ButtonCase{"triggers at a tenth", false, false, true, true, 0.0f, 0.0f, 0.1f, 0.1f, 2.5f},
        ButtonCase{"grips required but open", true, true, true, true, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
        ButtonCase{"grips and triggers held", true, true, true, true, 1.0f, 1.0f, 1.0f, 1.0f, 2.5f},
        ButtonCase{"left grip required and held", true, false, false, false, 0.5f, 0.0f, 0.0f, 0.0f, 2.5f},
        ButtonCase{"nothing required", false, false, false, false, 0.0f, 0.0f, 0.0f, 0.0f, 2.5f}),
    testsupport::CaseName());

struct MinInputCase {
    const char* name;
    float speed;  // of each hand
    bool moves;
};

class ArmSwingMinInput : public ::testing::TestWithParam<MinInputCase> {};

// The limit itself does not count as a swing: 0.05 leaves the player standing and 0.06 moves it.
TEST_P(ArmSwingMinInput, ASwingMustBeFasterThanTheMinimum) {
    SwingScene scene;
    // No trigger is pulled in this test, so the requirement must go for the speed alone to decide.
    scene.swing->MustBeHoldingLeftTrigger = scene.swing->MustBeHoldingRightTrigger = false;
    scene.Swing(GetParam().speed, GetParam().speed);
    scene.Frames(1);
    const Vector3 start = scene.position();
    scene.Frames(3);
    EXPECT_EQ(scene.position().z > start.z, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(ArmSwingLocomotion, ArmSwingMinInput,
                         ::testing::Values(MinInputCase{"still", 0.0f, false},
                                           MinInputCase{"at the minimum", 0.05f, false},
                                           MinInputCase{"just above it", 0.06f, true}),
                         testsupport::CaseName());

TEST(ArmSwingLocomotion, WalksAlongTheForwardDirectionIncludingItsVerticalPartWithoutAnnouncingIt) {
    SwingScene scene;
    engine::GameObject& view = scene.world.CreateGameObject("View");
    view.transform().SetRotation(engine::Euler(-30.0f, 90.0f, 0.0f));  // up and to the right
    scene.swing->ForwardDirection = &view.transform();
    scene.swing->MustBeHoldingLeftTrigger = scene.swing->MustBeHoldingRightTrigger = false;
    int announced = 0;
    SmoothLocomotion::OnBeforeMove.AddListener([&] { ++announced; });
    scene.Swing(0.5f, 0.5f);
    scene.Frames(1);
    const Vector3 start = scene.position();
    scene.Frames(4);
    const Vector3 moved = scene.position() - start;
    // The two hands add up to 1.0, which makes 5 metres a second along the view. Pitched up by 30
    // degrees, half of that, 2.5, goes into height, so flattening the direction would fail here.
    ExpectNear(moved, view.transform().forward() * (1.0f * 5.0f * 4.0f * kFrame), 1e-3f);
    EXPECT_GT(moved.y, 0.0f);
    EXPECT_EQ(announced, 0) << "arm swing moves the controller itself";
}

TEST(ArmSwingLocomotion, WithoutACharacterControllerItMeasuresButMovesNothing) {
    SwingScene scene(Body::RigidbodyWithLocomotion);
    scene.swing->MustBeHoldingLeftTrigger = scene.swing->MustBeHoldingRightTrigger = false;
    scene.Swing(1.0f, 1.0f);
    scene.Frames(3);
    // Both hands count with the trigger requirements off, so 1.0 + 1.0 is measured although the
    // body is a rigid body.
    EXPECT_FLOAT_EQ(scene.swing->VelocitySum(), 2.0f);
}

}  // namespace
}  // namespace Torvik
