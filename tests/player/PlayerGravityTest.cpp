/*
 * Checks how gravity is set and how it pulls on the two kinds of body. The first tests call the
 * gravity component directly, with no frames run; the last two let a rig fall and look at where it
 * ends or how fast it gets. A controller falls through smooth locomotion's announced moves, a
 * rigid body through its velocity.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "player/PlayerRigFixture.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::Body;
using testing_support::RigOptions;
using testing_support::RigScene;

// An off-switch that stored the present gravity each time would store zero on the second call, and
// switching on would bring back zero. The z part shows that the whole vector is restored, not only
// its height.
TEST(PlayerGravity, SwitchingOffManyTimesKeepsTheGravityFromBeforeTheFirst) {
    RigScene scene(RigOptions{.gravity = true});
    PlayerGravity& gravity = *scene.gravity;
    gravity.Gravity = Vector3(0.0f, -4.0f, 1.0f);
    for (int i = 0; i < 3; ++i)
        gravity.ToggleGravity(false);
    EXPECT_EQ(gravity.Gravity, Vector3(0.0f));
    EXPECT_FALSE(gravity.GravityEnabled);
    gravity.ToggleGravity(true);
    EXPECT_EQ(gravity.Gravity, Vector3(0.0f, -4.0f, 1.0f));
    EXPECT_TRUE(gravity.GravityEnabled);
}

// The pull is percent / 100 x 10 downwards, so 50 gives -5. Zero percent gives -0.0, which
// compares equal to 0.0, and also counts as switched off.
struct PercentCase {
    const char* name;
    float percent;
    Vector3 gravity;
    bool enabled;
};

class GravityFromPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(GravityFromPercent, SetsAVerticalPullOfTenMetresAtAHundred) {
    RigScene scene(RigOptions{.gravity = true});
    scene.gravity->SetGravityFromZeroToHundred(GetParam().percent);
    EXPECT_EQ(scene.gravity->Gravity, GetParam().gravity);
    EXPECT_EQ(scene.gravity->GravityEnabled, GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(PlayerGravity, GravityFromPercent,
                         ::testing::Values(PercentCase{"Zero", 0.0f, Vector3(0.0f, -0.0f, 0.0f), false},
                                           PercentCase{"Half", 50.0f, Vector3(0.0f, -5.0f, 0.0f), true},
                                           PercentCase{"Full", 100.0f, Vector3(0.0f, -10.0f, 0.0f), true}),
                         testsupport::CaseName());

TEST(PlayerGravity, AControllerPlayerFallsThroughMoveCharacterAndStopsOnTheGround) {
    RigScene scene(RigOptions{.gravity = true, .rootPosition = Vector3(0.0f, 1.0f, 0.0f)});
    int moves = 0;
    SmoothLocomotion::OnBeforeMove.AddListener([&] { ++moves; });
    scene.Frames(5);
    EXPECT_LT(scene.root->transform().position().y, 1.0f);
    EXPECT_GT(moves, 0) << "the fall is announced like every move";
    scene.Frames(100);
    EXPECT_NEAR(scene.controller->transform().position().y + scene.controller->center().y -
                    scene.controller->height() * 0.5f,
                scene.controller->skinWidth, 0.01f)
        << "standing on the floor, a skin width above it";
    // The speed must be cleared on landing, or it would go on growing while standing and the next
    // fall would start fast.
    EXPECT_FLOAT_EQ(scene.gravity->fallSpeed(), 0.0f);
}

// The rigid body is built by smooth locomotion after gravity started: gravity still finds it and
// is the only pull on it (the engine's own is off).
TEST(PlayerGravity, ARigidBodyBuiltLaterFallsWithGravityOnce) {
    // Starts 30 m up because half a second of falling covers little more than a metre, so the
    // floor can't interfere.
    RigScene scene(RigOptions{
        .body = Body::RigidbodyWithLocomotion, .gravity = true, .rootPosition = Vector3(0.0f, 30.0f, 0.0f)});
    scene.player->MoveCharacterWithCamera = false;
    scene.Frames(1);
    auto* body = scene.root->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity());
    // Drag would slow the fall and spoil the comparison with plain acceleration.
    body->SetDrag(0.0f);
    scene.locomotion->DisableMovement();  // no drag changes from walking
    const float before = body->velocity().y;
    scene.Frames(25);
    // 25 frames of 0.02 s are 0.5 s, so the speed gained is 9.81 x 0.5 = 4.905 downwards. A second
    // pull from the engine would double it.
    EXPECT_NEAR(body->velocity().y - before, -9.81f * 0.5f, 0.1f);
}

}  // namespace
}  // namespace Torvik
