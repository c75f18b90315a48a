/*
 * Checks that a kinematic body follows a target transform in physics steps, taking over its
 * position but not its rotation, and that a missing target or body leaves everything in place. The
 * fixture links one target and one follower; tests move the target and then step the world.
 */
#include "input/FollowRigidbody.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"

namespace Torvik {
namespace {

using engine::Vector3;

class FollowRigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Equal to the usual frame length here, so world.Step(0.02f) runs one physics step.
        world.SetFixedDeltaTime(0.02f);
        target = &world.CreateGameObject("Hand").transform();
        auto& body = world.CreateGameObject("Body");
        // A turn the target does not share, so a copied rotation would show.
        body.transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
        rigidbody = &body.AddComponent<engine::Rigidbody>();
        rigidbody->SetIsKinematic(true);
        follower = &body.AddComponent<FollowRigidbody>();
        follower->FollowTransform = target;
    }

    engine::World world;
    engine::Transform* target = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    FollowRigidbody* follower = nullptr;
};

TEST_F(FollowRigidbodyTest, MovesTheBodyInPhysicsStepsOnlyAndKeepsItsRotation) {
    world.Step(0.02f);
    target->SetPosition({1.0f, 2.0f, 3.0f});
    world.Step(0.01f);  // half a physics step: no step runs
    EXPECT_EQ(rigidbody->position(), Vector3(0.0f));
    // The second half completes the 0.02 s step.
    world.Step(0.01f);
    world.Step(0.02f);  // the move asked for in the last step has been carried out
    EXPECT_NEAR(glm::length(rigidbody->position() - Vector3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(follower->transform().eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(FollowRigidbodyTest, WithoutTargetOrBodyNothingMoves) {
    world.Step(0.02f);
    target->SetPosition({1.0f, 0.0f, 0.0f});
    follower->FollowTransform = nullptr;
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(rigidbody->position(), Vector3(0.0f));

    // This follower has a target at x = 1 but no Rigidbody, so it must stay at the origin.
    auto& loose = world.CreateGameObject("NoBody").AddComponent<FollowRigidbody>();
    loose.FollowTransform = target;
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(loose.transform().position(), Vector3(0.0f));
}

}  // namespace
}  // namespace Torvik
