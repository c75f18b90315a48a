/*
 * Exercises three components that live beside a player rig, each against a freshly built RigScene.
 * Every test sets up its components, steps whole frames, and then reads back transforms or
 * controller values. Frames must run between a change and its check, because the components do
 * their work inside the step.
 */
#include <gtest/gtest.h>

#include "player/CharacterConstraint.h"
#include "player/CharacterYOffset.h"
#include "player/PlayerClimbing.h"
#include "player/PlayerRigFixture.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::Body;
using testing_support::RigOptions;
using testing_support::RigScene;

TEST(PlayerClimbing, GripsNothingYetButItsCapsuleCentreShapesTheController) {
    RigScene scene(RigOptions{.body = Body::ControllerAlone});
    auto& climbing =
        scene.world.CreateGameObject("Climbing", &scene.root->transform()).AddComponent<PlayerClimbing>();
    climbing.ClimbingCapsuleCenter = -0.3f;
    scene.Frames(2);
    EXPECT_FALSE(climbing.GrippingAtLeastOneClimbable());
    EXPECT_FALSE(climbing.GrippingClimbable);
    EXPECT_EQ(scene.controller->center(), Vector3(0.0f, -0.3f, 0.0f));
    // With the head at 1.65, the height is expected to come from the head even though
    // ClimbingCapsuleCenter already moves the centre.
    EXPECT_NEAR(scene.controller->height(), 1.65f - 0.025f - scene.controller->skinWidth, 1e-5f)
        << "not gripping: the head's height, not the climbing one";
}

TEST(PlayerClimbing, KnowsARigidBodyPlayerOnceAndKeepsTheAnswer) {
    RigScene scene(RigOptions{.body = Body::RigidbodyWithLocomotion});
    auto& climbing = scene.root->AddComponent<PlayerClimbing>();
    EXPECT_TRUE(climbing.IsRigidbodyPlayer());
    scene.locomotion->ControllerType = PlayerControllerType::CharacterController;
    // The first call fixes the answer, so switching ControllerType afterwards must not alter it.
    EXPECT_TRUE(climbing.IsRigidbodyPlayer());
}

TEST(CharacterConstraint, KeepsItsControllerUnderTheHeadAndTheViewStill) {
    RigScene scene(RigOptions{.body = Body::ControllerAlone});
    scene.player->MoveCharacterWithCamera = false;
    scene.controller->SetEnabled(false);  // the constraint's own controller is the body here
    auto& body = scene.world.CreateGameObject("Body", &scene.root->transform());
    auto& controller = body.AddComponent<engine::CharacterController>();
    controller.minMoveDistance = 0.0f;
    controller.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    body.AddComponent<CharacterConstraint>();
    scene.Frames(1);
    scene.headTransform().SetLocalPosition(Vector3(-0.4f, 1.65f, 0.3f));
    // The world position is taken before the frame in which the constraint reacts, so the later
    // checks compare against where the player was looking from.
    const Vector3 head = scene.headTransform().position();
    scene.Frames(1);
    EXPECT_NEAR(body.transform().position().x, head.x, 1e-4f);
    EXPECT_NEAR(body.transform().position().z, head.z, 1e-4f);
    EXPECT_NEAR(scene.headTransform().position().x, head.x, 1e-4f) << "the view stays";
    EXPECT_NEAR(scene.headTransform().position().z, head.z, 1e-4f);
}

TEST(CharacterYOffset, HoldsItsObjectOneMetreBelowItsParentsFloor) {
    RigScene scene;
    auto& child = scene.world.CreateGameObject("Feet", &scene.cameraRig->transform());
    child.transform().SetLocalPosition(Vector3(0.2f, 0.0f, -0.1f));
    child.AddComponent<CharacterYOffset>();
    scene.cameraRig->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    scene.Frames(1);
    // The rig's height is read after the frame rather than assumed. The local offset cancels it:
    // rigHeight + (-1 - rigHeight) = -1, while x and z keep their values.
    const float rigHeight = scene.cameraRig->transform().localPosition().y;
    EXPECT_EQ(child.transform().localPosition(), Vector3(0.2f, -1.0f - rigHeight, -0.1f));
}

}  // namespace
}  // namespace Torvik
