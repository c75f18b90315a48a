#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

struct BodyBeforeStepTest : ::testing::Test {
    World world;
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(0.02f);
    }
};

// Notes, at the first contact, what the body reads as its speed and its speed before the step.
class ImpactProbe : public Behaviour {
public:
    bool hit = false;
    Vector3 velocityAtHit{0.0f};
    Vector3 beforeStepAtHit{0.0f};

    void OnCollisionEnter(const Collision&) override {
        if (hit) return;
        hit = true;
        auto* rb = GetComponent<Rigidbody>();
        velocityAtHit = rb->velocity();
        beforeStepAtHit = rb->velocityBeforeStep();
    }
};

TEST_F(BodyBeforeStepTest, ABallThrownAtAWallReadsItsApproachSpeedInTheContact) {
    MakeBox(world, "Wall", Vector3(0, 1, 2), Vector3(4, 4, 0.2f));
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 1, 0), 0.1f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    auto& probe = ball.AddComponent<ImpactProbe>();
    rb.SetVelocity(Vector3(0, 0, 8));
    Steps(30);
    ASSERT_TRUE(probe.hit);
    EXPECT_NEAR(probe.beforeStepAtHit.z, 8.0f, 1e-3f);
    // What the contact itself reads is the velocity after the wall stopped it.
    EXPECT_LT(probe.velocityAtHit.z, 1.0f);
}

TEST_F(BodyBeforeStepTest, ReadsTheStepsForcesAndAKinematicMove) {
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 5, 0));
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    EXPECT_EQ(rb.velocityBeforeStep(), Vector3(0.0f));
    rb.AddForce(Vector3(3, 0, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb.velocityBeforeStep().x, 3.0f, 1e-4f);

    GameObject& mover = MakeBall(world, "Mover", Vector3(10, 5, 0));
    auto& kinematic = *mover.GetComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    Steps(1);
    kinematic.MovePosition(Vector3(10, 5, 0.1f));
    Steps(1);
    EXPECT_NEAR(kinematic.velocityBeforeStep().z, 0.1f / 0.02f, 1e-2f);
}

// A gun's magazine: a child collider whose own body goes away rides on the gun's body, and
// leaves it again when it gets a body of its own.
TEST_F(BodyBeforeStepTest, AChildColliderWhoseBodyIsDestroyedJoinsTheBodyAboveAndLeavesItForANewOne) {
    GameObject& gun = MakeBox(world, "Gun", Vector3(0, 2, 0), Vector3(0.1f, 0.1f, 0.3f));
    auto& gunBody = gun.AddComponent<Rigidbody>();
    gunBody.SetUseGravity(false);
    GameObject& well = world.CreateGameObject("Well", &gun.transform());
    well.transform().SetLocalPosition(Vector3(0, -0.1f, 0));
    GameObject& mag = MakeBox(world, "Clip", Vector3(0), Vector3(0.05f, 0.1f, 0.05f));
    mag.transform().SetParent(&well.transform(), false);
    auto& magBody = mag.AddComponent<Rigidbody>();
    auto& magCollider = *mag.GetComponent<BoxCollider>();
    Steps(1);
    ASSERT_EQ(magCollider.attachedRigidbody(), &magBody);

    world.Destroy(&magBody);
    Steps(1);
    EXPECT_EQ(magCollider.attachedRigidbody(), &gunBody);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.9f, -5), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider.get(), &magCollider);
    EXPECT_EQ(hit.rigidbody.get(), &gunBody);
    // It moves with the gun.
    gunBody.SetVelocity(Vector3(1, 0, 0));
    Steps(10);
    EXPECT_NEAR(mag.transform().position().x, gun.transform().position().x, 1e-4f);

    auto& newBody = mag.AddComponent<Rigidbody>();
    mag.transform().SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(magCollider.attachedRigidbody(), &newBody);
    ASSERT_TRUE(Physics::Raycast(Vector3(mag.transform().position().x, 1.9f, -5), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.rigidbody.get(), &newBody);
    float gunX = gun.transform().position().x;
    Steps(20);
    // The gun flies on; the magazine, no longer part of it, falls.
    EXPECT_GT(gun.transform().position().x, gunX + 0.3f);
    EXPECT_LT(mag.transform().position().y, 1.8f);
}

}  // namespace
