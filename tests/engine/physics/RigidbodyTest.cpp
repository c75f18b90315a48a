/*
 * Checks how a Rigidbody moves, takes forces and shares its object with colliders. A test builds a
 * scene in the fixture's world, advances it with Steps in fixed 0.02 s steps and compares
 * positions and velocities with values worked out by hand. Forces and moves are queued first and
 * show their effect after the next step, so the order of call, step and check matters throughout.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

struct RigidbodyTest : ::testing::Test {
    World world;
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(0.02f);
    }
};

TEST_F(RigidbodyTest, FallsTheDistanceOfSemiImplicitEuler) {
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 100, 0));
    Steps(50);
    // The formula below counts steps, so it holds only if every world.Step of 0.02 s ran exactly
    // one physics step.
    ASSERT_EQ(PhysicsWorld::Current().stepCount(), 50);
    const float dt = 0.02f, g = 9.81f, n = 50;
    // Velocity is updated before position, so step k moves the ball by g * dt * dt * k, and the
    // sum over 50 steps is about 5.003 m. The continuous formula would give 4.905 m, far outside
    // the tolerance.
    float expected = g * dt * dt * n * (n + 1) / 2;
    EXPECT_NEAR(100.0f - ball.transform().position().y, expected, 1e-3f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -g * dt * n, 1e-3f);
}

TEST_F(RigidbodyTest, GravityOffAndChangedGravity) {
    GameObject& floating = MakeBall(world, "Floating", Vector3(0, 10, 0));
    floating.GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject& sideways = MakeBall(world, "Sideways", Vector3(10, 10, 0));
    // Set after both bodies exist, so the new gravity has to reach bodies already made. It has no
    // y part, so the sideways ball keeps its height.
    Physics::SetGravity(Vector3(1, 0, 0));
    Steps(10);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
    EXPECT_GT(sideways.transform().position().x, 10.0f);
    EXPECT_NEAR(sideways.transform().position().y, 10.0f, 1e-5f);
}

struct ForceCase {
    ForceMode mode;
    float expectedDeltaV;  // for a push of 10 on a body of mass 2 over one 0.02 s step
};

TEST_F(RigidbodyTest, EachForceModeChangesVelocityByItsAmount) {
    // The four results are 0.1, 0.2, 5 and 10 m/s. Force and Impulse divide by the mass, while
    // Force and Acceleration are scaled by the step time.
    const ForceCase cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        // The balls stand 10 m apart so that they cannot touch and change each other's velocity.
        GameObject& go = MakeBall(world, "B" + std::to_string(i), Vector3(i * 10.0f, 0, 0));
        auto* rb = go.GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(2.0f);
        rb->AddForce(Vector3(10, 0, 0), cases[i].mode);
        EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f) << "applied at the next step, not at once";
        bodies.push_back(rb);
    }
    Steps(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expectedDeltaV, 1e-4f) << i;
    // A second step without a new push must change nothing. If the force stayed queued, the first
    // body would reach 0.2 m/s instead of 0.1.
    Steps(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expectedDeltaV, 1e-4f) << "once: " << i;
}

TEST_F(RigidbodyTest, TorqueVelocityChangeAndRelativeForce) {
    GameObject& go = MakeBall(world, "Spinner", Vector3(0));
    auto* rb = go.GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Drag would take a little off the spin during the step, and the check below expects the full
    // 3 rad/s.
    rb->SetAngularDrag(0.0f);
    go.transform().SetRotation(AngleAxis(90.0f, Vector3(0, 1, 0)));  // local +Z is world +X
    rb->AddTorque(Vector3(0, 3, 0), ForceMode::VelocityChange);
    rb->AddRelativeForce(Vector3(0, 0, 4), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-4f);
    // Added to the present spin this would make about 103 rad/s, so the result shows the limit at
    // work.
    rb->AddTorque(Vector3(0, 100, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(Magnitude(rb->angularVelocity()), 7.0f, 1e-3f) << "max angular velocity";
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithFalloffAndNothingOutsideTheRadius) {
    GameObject& near = MakeBall(world, "Near", Vector3(1, 0, 0));
    GameObject& far = MakeBall(world, "Far", Vector3(3, 0, 0));
    GameObject& outside = MakeBall(world, "Outside", Vector3(0, 0, 6));
    for (GameObject* go : {&near, &far, &outside}) {
        go->GetComponent<Rigidbody>()->SetUseGravity(false);
        // The push falls off in a straight line with the distance to the ball's centre: 10 * (1 -
        // 1/5) = 8 m/s at 1 m and 10 * (1 - 3/5) = 4 m/s at 3 m. The third ball is 6 m away,
        // beyond the radius of 5, and must get exactly nothing.
        go->GetComponent<Rigidbody>()->AddExplosionForce(10.0f, Vector3(0), 5.0f, 0.0f,
                                                         ForceMode::VelocityChange);
    }
    Steps(1);
    EXPECT_NEAR(near.GetComponent<Rigidbody>()->velocity().x, 10.0f * (1 - 1 / 5.0f), 1e-3f);
    EXPECT_NEAR(far.GetComponent<Rigidbody>()->velocity().x, 10.0f * (1 - 3 / 5.0f), 1e-3f);
    EXPECT_EQ(Magnitude(outside.GetComponent<Rigidbody>()->velocity()), 0.0f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
    GameObject& pusher = MakeBox(world, "Pusher", Vector3(0, 0, 0));
    auto& kin = pusher.AddComponent<Rigidbody>();
    kin.SetIsKinematic(true);
    // Its near face is at 0.7 and the pusher's front at 0.5, so the two meet after about four
    // moves of 0.05 m.
    GameObject& box = MakeBox(world, "Box", Vector3(1.2f, 0, 0));
    box.AddComponent<Rigidbody>().SetUseGravity(false);
    for (int i = 0; i < 40; ++i) {
        // The target is counted from where the last step left the pusher. One move per step gives
        // 0.05 / 0.02 = 2.5 m/s, and 40 moves end at x = 2.
        kin.MovePosition(pusher.transform().position() + Vector3(0.05f, 0, 0));
        Steps(1);
        if (i == 0) {
            EXPECT_NEAR(kin.velocity().x, 2.5f, 1e-3f) << "the motion of the last move";
        }
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
    // Two touching 1 m boxes have their centres 1 m apart; 0.9 allows a slight overlap but not a
    // pusher that slid through.
    EXPECT_GT(box.transform().position().x, pusher.transform().position().x + 0.9f);
    EXPECT_GT(box.GetComponent<Rigidbody>()->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, MovingTheTransformMovesTheBody) {
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 10, 0));
    Steps(5);
    // The body must take over this pose rather than write its old one back. One step of falling
    // from there costs a few centimetres at most, hence the range from 49.5 to 50.
    ball.transform().SetPosition(Vector3(20, 50, 0));
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, 20.0f, 1e-5f);
    EXPECT_LT(ball.transform().position().y, 50.0f);
    EXPECT_GT(ball.transform().position().y, 49.5f);
}

TEST_F(RigidbodyTest, FrozenAxesStay) {
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 10, 0));
    auto* rb = ball.GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // Both the upward push and gravity act on the frozen axis and must have no effect, while x
    // moves on at about 1 m/s for 0.2 s.
    rb->AddForce(Vector3(1, 1, 0), ForceMode::VelocityChange);
    Steps(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 10.0f);
    EXPECT_GT(ball.transform().position().x, 0.1f);
}

TEST_F(RigidbodyTest, NonFiniteInputIsRefusedAndTheBodyKeepsItsState) {
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 10, 0));
    auto* rb = ball.GetComponent<Rigidbody>();
    Steps(2);
    Vector3 v = rb->velocity();
    const float nan = std::nanf("");
    rb->SetVelocity(Vector3(nan, 0, 0));
    // Forces wait for the next step, so the velocity comparison below cannot tell whether this one
    // was refused. The finite checks after the three steps can.
    rb->AddForce(Vector3(0, Infinity, 0));
    rb->AddTorque(Vector3(nan));
    rb->MovePosition(Vector3(nan));
    rb->SetAngularVelocity(Vector3(0, 0, -Infinity));
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "\"Ball\""));
    EXPECT_EQ(rb->velocity(), v);
    // The transform is set directly this time, so the bad pose is met when it is synced to the
    // body, which must log it and stay finite.
    ball.transform().SetPosition(Vector3(nan, 1, 1));
    Steps(3);
    EXPECT_TRUE(std::isfinite(rb->velocity().y));
    EXPECT_TRUE(std::isfinite(rb->worldCenterOfMass().y));
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "non-finite pose of \"Ball\""));
}

TEST_F(RigidbodyTest, NonPositiveMassAndSizesAreClamped) {
    GameObject& go = world.CreateGameObject("Odd");
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(0.0f);
    EXPECT_GT(rb.mass(), 0.0f);
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.SetRadius(-1.0f);
    EXPECT_GT(sphere.radius(), 0.0f);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(Vector3(1, 0, -2));
    EXPECT_GT(box.size().y, 0.0f);
    EXPECT_GT(box.size().z, 0.0f);
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "mass of 0 on \"Odd\" was clamped"));
    // Stepping once shows that the simulation runs with the clamped mass and shapes.
    world.Step(0.02f);
}

TEST_F(RigidbodyTest, DestroyingTheBodyLeavesItsCollidersStatic) {
    MakeBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 3, 0));
    Steps(2);
    world.Destroy(ball.GetComponent<Rigidbody>());
    // The height is read after one more step, so a removal that takes effect during the step is
    // done by then. A ball still falling would drop well over half a metre in the next 20 steps.
    Steps(1);
    float y = ball.transform().position().y;
    Steps(20);
    EXPECT_FLOAT_EQ(ball.transform().position().y, y);
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    // The collider outlives the body: the ray from above meets the ball before the ground.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider.get(), ball.GetComponent<SphereCollider>());
    // A new body at run time takes the collider again.
    ball.AddComponent<Rigidbody>();
    Steps(5);
    EXPECT_LT(ball.transform().position().y, y);
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneCompoundBody) {
    // The root has the body but no collider of its own; the two child spheres give it its shape.
    // They lie at equal distances on both sides, so the centre of mass falls on the root.
    GameObject& root = world.CreateGameObject("Dumbbell");
    root.transform().SetPosition(Vector3(0, 5, 0));
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    GameObject& left = world.CreateGameObject("Left", &root.transform());
    left.transform().SetLocalPosition(Vector3(-1, 0, 0));
    auto& leftBall = left.AddComponent<SphereCollider>();
    GameObject& right = world.CreateGameObject("Right", &root.transform());
    right.transform().SetLocalPosition(Vector3(1, 0, 0));
    auto& rightBall = right.AddComponent<SphereCollider>();
    Steps(1);
    EXPECT_EQ(leftBall.attachedRigidbody(), &rb);
    EXPECT_EQ(rightBall.attachedRigidbody(), &rb);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 0.0f, 1e-5f);
    rb.SetVelocity(Vector3(0, 0, 1));
    Steps(10);
    // The children have no bodies and follow the root: 1 m/s over ten steps of 0.02 s is 0.2 m.
    EXPECT_NEAR(right.transform().position().z, 0.2f, 1e-3f);
    RaycastHit hit;
    // Gravity is off, so the spheres are still at y = 5. The hit names the child collider that was
    // struck together with the root's body.
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 10), Vector3(0, 0, -1), hit));
    EXPECT_EQ(hit.collider.get(), &rightBall);
    EXPECT_EQ(hit.rigidbody.get(), &rb);
    ASSERT_TRUE(Physics::Raycast(Vector3(-1, 5, 10), Vector3(0, 0, -1), hit));
    EXPECT_EQ(hit.collider.get(), &leftBall);
}

TEST_F(RigidbodyTest, ScaledTransformsScaleShapes) {
    GameObject& box = MakeBox(world, "Box", Vector3(0));
    // A scale of 4 puts the box's side at x = 2, between the rays at 1.9 and 2.1. Back at scale 1
    // the side is at 0.5, and the ray at 1.9 must miss without a step in between.
    box.transform().SetLocalScale(Vector3(4, 1, 1));
    Bounds b = box.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.size.x, 4.0f, 1e-4f);
    EXPECT_TRUE(Physics::Raycast(Vector3(1.9f, 10, 0), Vector3(0, -1, 0)));
    EXPECT_FALSE(Physics::Raycast(Vector3(2.1f, 10, 0), Vector3(0, -1, 0)));
    box.transform().SetLocalScale(Vector3(1));
    EXPECT_FALSE(Physics::Raycast(Vector3(1.9f, 10, 0), Vector3(0, -1, 0)));
}

TEST_F(RigidbodyTest, SleepAndWake) {
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 10, 0));
    auto* rb = ball.GetComponent<Rigidbody>();
    // Gives the ball some downward speed first, so the zero checked below shows that sleeping
    // cleared it and kept gravity off.
    Steps(1);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Steps(5);
    EXPECT_EQ(Magnitude(rb->velocity()), 0.0f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    Steps(5);
    EXPECT_LT(rb->velocity().y, 0.0f);
}

}  // namespace

namespace {

TEST_F(RigidbodyTest, ACopyGetsItsOwnBodyWithTheSettings) {
    GameObject& original = MakeBall(world, "Ball", Vector3(0, 10, 0));
    original.GetComponent<Rigidbody>()->SetMass(3.0f);
    original.GetComponent<Rigidbody>()->SetUseGravity(false);
    original.GetComponent<SphereCollider>()->SetRadius(0.25f);
    GameObject& copy = world.Instantiate(original, Vector3(5, 10, 0), Quaternion(1, 0, 0, 0));
    auto* rb = copy.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_FLOAT_EQ(copy.GetComponent<SphereCollider>()->radius(), 0.25f);
    // Changed on the copy alone. If both shared one body or its settings, the original would fall
    // too.
    rb->SetUseGravity(true);
    Steps(10);
    EXPECT_FLOAT_EQ(original.transform().position().y, 10.0f);
    EXPECT_LT(copy.transform().position().y, 10.0f);
    EXPECT_NE(rb->bulletBody(), original.GetComponent<Rigidbody>()->bulletBody());
}

// A body with a solid and a trigger part: the trigger follows the body and reports, the solid collides.
TEST_F(RigidbodyTest, ATriggerPartOfASolidBodyFollowsItAndReports) {
    std::vector<std::string> notes;
    MakeBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& zone = MakeBox(world, "Zone", Vector3(3, 0.5f, 0), Vector3(1, 1, 1));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& cart = MakeBall(world, "Cart", Vector3(0, 0.5f, 0));
    GameObject& sensor = world.CreateGameObject("Sensor", &cart.transform());
    // The sensor has no body and belongs to the one on its parent, the cart. It overlaps the
    // ground from the start, and as a trigger it must not lift the cart.
    sensor.AddComponent<SphereCollider>().SetIsTrigger(true);
    auto& log = cart.AddComponent<ContactLog>();
    log.out = &notes;
    Steps(5);
    EXPECT_EQ(sensor.GetComponent<SphereCollider>()->attachedRigidbody(), cart.GetComponent<Rigidbody>());
    // Friction turns sliding into rolling, which leaves a solid ball 5/7 of its speed, about 2.1
    // m/s. In 80 steps, or 1.6 s, it covers over 3 m and so gets into the zone, which begins at x
    // = 2.5.
    cart.GetComponent<Rigidbody>()->SetVelocity(Vector3(3, 0, 0));
    Steps(80);  // it rolls at about 2 m/s
    // At least one, not exactly one, because the cart carries two colliders that can each reach
    // the zone.
    EXPECT_GE(Count(notes, "Cart:TriggerEnter(Zone)"), 1);
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.05f) << "the solid part rests on the ground";
}

}  // namespace
