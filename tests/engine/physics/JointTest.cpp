/*
 * Covers configurable, hinge, fixed and spring joints, first with the joint on the moving body and
 * then with it on a kinematic anchor that holds another body. The tests build a World, attach
 * bodies, joints and small behaviours, and then step it with a 0.02 s frame. The behaviours run in
 * FixedUpdate and so feed motion, force or torque into the simulation step by step, while
 * BreakCounter records what comes back from a broken joint. Many tests check after each step
 * instead of only at the end, so that a passing error is caught too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

// Gravity stays on; tests that need a weightless body switch it off themselves. The mass is 1 kg
// unless given, so the weight is about 9.81 N.
GameObject& MakeBody(World& world, const char* name, const Vector3& position, float mass = 1.0f) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetSize(Vector3(0.2f));
    go.AddComponent<Rigidbody>().SetMass(mass);
    return go;
}

// Moves its object along +x by writing the transform each physics step, as a tracked hand is moved.
class Mover : public Behaviour {
public:
    // In metres a second: at 2 the object moves 0.04 m in a physics step of 0.02 s.
    float speed = 2.0f;
    void FixedUpdate() override {
        transform().SetPosition(transform().position() +
                                Vector3(speed * World::Current().fixedDeltaTime(), 0, 0));
    }
};

// Counts the calls instead of setting a flag, so a break reported twice would show. The force of
// the last break is kept.
class BreakCounter : public Behaviour {
public:
    int breaks = 0;
    float force = 0.0f;
    void OnJointBreak(float f) override {
        ++breaks;
        force = f;
    }
};

// Both vectors are read afresh in each physics step, so a test can change them between runs and
// the new value acts from the next step.
class Pusher : public Behaviour {
public:
    Vector3 torque{0.0f};
    Vector3 force{0.0f};
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->AddTorque(torque);
        rb->AddForce(force);
    }
};

TEST(ConfigurableJoint, StiffDrivesKeepABodyOnAMovingKinematicAnchor) {
    World world;
    GameObject& anchor = world.CreateGameObject("Anchor");
    anchor.transform().SetPosition(Vector3(0, 1, 0));
    anchor.AddComponent<Rigidbody>().SetIsKinematic(true);
    anchor.AddComponent<Mover>();
    GameObject& held = MakeBody(world, "Held", Vector3(0, 1, 0));
    auto& joint = held.AddComponent<ConfigurableJoint>();
    // Switched off before connecting, so that the two zero anchors set below stand and the joint
    // pulls the two centres together.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedBody(anchor.GetComponent<Rigidbody>());
    joint.SetAnchor(Vector3(0.0f));
    joint.SetConnectedAnchor(Vector3(0.0f));
    joint.rotationDriveMode = RotationDriveMode::Slerp;
    JointDrive linear{99999.0f, 1.0f, Infinity};
    // No motion is set to Locked in this test, so it is the drives that have to keep the body in
    // place and carry its weight.
    joint.xDrive = joint.yDrive = joint.zDrive = linear;
    joint.slerpDrive = JointDrive{9999.0f, 1.0f, Infinity};

    float worst = 0.0f;
    for (int i = 0; i < 100; ++i) {
        world.Step(kFrame);
        // Keeps the largest gap of the whole run; a body that lagged for a moment and caught up
        // would still fail.
        worst = std::max(worst, Distance(held.transform().position(), anchor.transform().position()));
    }
    // Shows that the anchor did travel, without which a small gap would prove nothing.
    EXPECT_GT(anchor.transform().position().x, 1.9f);
    // At 2 m/s the anchor covers 0.04 m in a frame, so a body trailing by a whole frame would be
    // over this bound.
    EXPECT_LT(worst, 0.02f);
    EXPECT_LT(Angle(held.transform().rotation(), Quaternion(1, 0, 0, 0)), 1.0f);
}

TEST(ConfigurableJoint, LockedAxesHoldAndFreeAxesFall) {
    World world;
    GameObject& body = MakeBody(world, "Slider", Vector3(0, 2, 0));
    // No connected body is set, so the joint holds the body to a point in the world.
    auto& joint = body.AddComponent<ConfigurableJoint>();
    joint.xMotion = ConfigurableJointMotion::Locked;
    joint.yMotion = ConfigurableJointMotion::Limited;
    joint.zMotion = ConfigurableJointMotion::Locked;
    // The limit counts both ways from the start: from y = 2 the body may be between 1.7 and 2.3.
    joint.linearLimit.limit = 0.3f;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = ConfigurableJointMotion::Locked;
    // A sideways speed that would carry a free body 3 m in the second, so the locked x axis has
    // something to resist.
    body.GetComponent<Rigidbody>()->SetVelocity(Vector3(3, 0, 0));
    // Falling 0.3 m takes about a quarter of a second, which leaves the rest of the run to settle
    // on the limit.
    world.Run(1.0f, kFrame);
    Vector3 p = body.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.02f);
    EXPECT_NEAR(p.z, 0.0f, 0.02f);
    EXPECT_NEAR(p.y, 1.7f, 0.03f);  // fell to the lower end of the limit
}

TEST(HingeJoint, NeverPassesItsLimitsUnderAPush) {
    World world;
    GameObject& lever = MakeBody(world, "Lever", Vector3(0, 1, 0));
    auto& hinge = lever.AddComponent<HingeJoint>();
    hinge.SetAxis(Vector3(1, 0, 0));
    hinge.useLimits = true;
    hinge.limits.min = -45.0f;
    hinge.limits.max = 45.0f;
    lever.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& push = lever.AddComponent<Pusher>();

    // Pushes towards the upper limit first, then from there all the way to the lower one.
    for (float torque : {2.0f, -2.0f}) {
        push.torque = Vector3(torque, 0, 0);
        float reached = 0.0f;
        for (int i = 0; i < 100; ++i) {
            world.Step(kFrame);
            float a = hinge.angle();
            ASSERT_LE(a, 45.05f);
            ASSERT_GE(a, -45.05f);
            // Checks the transform as well as the hinge's own angle, so a wrong reading from the
            // hinge could not hide a lever past its limit.
            float euler = lever.transform().localEulerAngles().x;
            // Euler angles run from 0 to 360, so a lever at -45 degrees reads as 315; taking off
            // 360 gives -45 again.
            if (euler > 180.0f) euler -= 360.0f;
            ASSERT_LE(std::abs(euler), 45.1f);
            // The furthest angle in the direction of the push. In the second round the lever
            // starts near 45, but min(0, 45) stays 0 until it swings below zero.
            reached = torque > 0 ? std::max(reached, a) : std::min(reached, a);
        }
        // The lever must arrive at the limit; one that never turned would pass the range checks
        // above.
        EXPECT_NEAR(reached, torque > 0 ? 45.0f : -45.0f, 1.0f);
        EXPECT_NEAR(lever.transform().position().y, 1.0f, 0.01f);  // the pivot holds
    }
}

TEST(HingeJoint, MotorTurnsAndSpringReturns) {
    World world;
    GameObject& wheel = MakeBody(world, "Wheel", Vector3(0, 1, 0));
    wheel.GetComponent<Rigidbody>()->SetUseGravity(false);
    wheel.GetComponent<Rigidbody>()->SetAngularDrag(0.0f);
    auto& hinge = wheel.AddComponent<HingeJoint>();
    hinge.SetAxis(Vector3(0, 1, 0));
    hinge.useMotor = true;
    // The motor aims at 90 degrees a second, the speed checked after the run.
    hinge.motor = JointMotor{90.0f, 100.0f, false};
    world.Run(0.5f, kFrame);
    EXPECT_NEAR(hinge.velocity(), 90.0f, 3.0f);
    // Half a second at full speed would be 45 degrees; 30 leaves room for running up to speed.
    EXPECT_GT(hinge.angle(), 30.0f);  // turned the positive way about the axis

    // The motor goes off before the spring takes over, otherwise the two would work against each
    // other.
    hinge.useMotor = false;
    hinge.useSpring = true;
    hinge.spring = JointSpring{50.0f, 5.0f, 0.0f};
    // The spring must first stop the turn the motor left behind and then settle, so it gets 4
    // seconds.
    world.Run(4.0f, kFrame);
    EXPECT_NEAR(hinge.angle(), 0.0f, 2.0f);
}

TEST(FixedJoint, HoldsAgainstGravityAndBreaksOnceAboveItsForce) {
    World world;
    GameObject& body = MakeBody(world, "Hanging", Vector3(0, 3, 0));
    auto& counter = body.AddComponent<BreakCounter>();
    auto& joint = body.AddComponent<FixedJoint>();
    // About five times the weight of the 1 kg body, so hanging still must not break the joint.
    joint.breakForce = 50.0f;
    world.Run(0.5f, kFrame);
    EXPECT_NEAR(body.transform().position().y, 3.0f, 0.01f);
    EXPECT_EQ(counter.breaks, 0);
    // The joint's force on the body points up and balances 1 kg * 9.81 m/s^2.
    EXPECT_NEAR(joint.currentForce().y, 9.81f, 0.5f);

    // With the weight this loads the joint with about 110 N, more than twice the break force.
    body.AddComponent<Pusher>().force = Vector3(0, -100, 0);
    world.Run(0.5f, kFrame);
    EXPECT_EQ(counter.breaks, 1);
    EXPECT_GT(counter.force, 50.0f);
    // Breaking takes the joint component off the body, so the joint reference above must not be
    // used after this run.
    EXPECT_EQ(body.GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(body.transform().position().y, 2.5f);  // falls once free
}

TEST(FixedJoint, BreakTorqueCountsTheTwistAtTheAnchor) {
    World world;
    GameObject& body = MakeBody(world, "Twisted", Vector3(0, 3, 0));
    body.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& counter = body.AddComponent<BreakCounter>();
    // The limit of 5 lies between the two torques tried below, 3 and 10. Gravity is off, so the
    // twist is the only load.
    body.AddComponent<FixedJoint>().breakTorque = 5.0f;
    auto& push = body.AddComponent<Pusher>();
    push.torque = Vector3(0, 3, 0);
    world.Run(0.2f, kFrame);
    EXPECT_EQ(counter.breaks, 0);
    push.torque = Vector3(0, 10, 0);
    world.Run(0.2f, kFrame);
    EXPECT_EQ(counter.breaks, 1);
}

TEST(Joint, DestroyingEitherBodyRemovesTheConstraintSafely) {
    for (bool destroyConnected : {true, false}) {
        // Each round gets a new world, so the first removal cannot affect the second.
        World world;
        GameObject& a = MakeBody(world, "A", Vector3(0, 3, 0));
        GameObject& b = MakeBody(world, "B", Vector3(0, 2, 0));
        auto& joint = a.AddComponent<FixedJoint>();
        joint.SetConnectedBody(b.GetComponent<Rigidbody>());
        world.Run(0.1f, kFrame);
        EXPECT_TRUE(joint.isConnectedInSimulation());
        if (destroyConnected)
            world.Destroy(b.GetComponent<Rigidbody>());
        else
            world.Destroy(a.GetComponent<Rigidbody>());
        // The results are read after further steps, which also shows that the simulation goes on
        // without the removed body.
        world.Run(0.5f, kFrame);
        EXPECT_FALSE(joint.isConnectedInSimulation());
        // A joint without a connected body normally holds to the world. Here A must fall instead:
        // half a second of free fall alone is over 1.2 m, well below 2.5 from a start at 3.
        if (destroyConnected) {
            EXPECT_EQ(joint.connectedBody(), nullptr);
            EXPECT_LT(a.transform().position().y, 2.5f);  // not held to the world either
        }
    }
}

TEST(Joint, AutomaticConnectedAnchorIsComputedWhenConnecting) {
    World world;
    GameObject& a = MakeBody(world, "A", Vector3(1, 2, 3));
    GameObject& b = MakeBody(world, "B", Vector3(1, 1, 3));
    auto& joint = a.AddComponent<ConfigurableJoint>();
    EXPECT_EQ(joint.connectedAnchor(), Vector3(1, 2, 3));  // world point without a body
    joint.SetConnectedBody(b.GetComponent<Rigidbody>());
    // A's position in B's local space: (1, 2, 3) - (1, 1, 3) = (0, 1, 0). No step has run, so the
    // anchor does not wait for the simulation.
    EXPECT_NEAR(joint.connectedAnchor().y, 1.0f, 1e-5f);
    // With the automatic anchor off, the value set next must come back unchanged.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedAnchor(Vector3(0, 0.5f, 0));
    EXPECT_EQ(joint.connectedAnchor(), Vector3(0, 0.5f, 0));
}

TEST(SpringJoint, PullsTheBodyBackWithinItsDistance) {
    World world;
    GameObject& body = MakeBody(world, "Bob", Vector3(3, 2, 0));
    body.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& spring = body.AddComponent<SpringJoint>();
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor(Vector3(0, 2, 0));
    spring.spring = 50.0f;
    spring.damper = 10.0f;
    // The body starts 3 m from the anchor, 2 m beyond this distance, so the spring has to pull it
    // in.
    spring.maxDistance = 1.0f;
    world.Run(4.0f, kFrame);
    float d = Distance(body.transform().position(), Vector3(0, 2, 0));
    // Only the upper bound is checked, since the body may come to rest anywhere inside the
    // distance.
    EXPECT_LT(d, 1.1f);
}

}  // namespace

// ---- A kinematic anchor that owns the joint, as a hand holds an object: the anchor's own moves
// must reach Bullet before the drives are computed, and projection corrects the held body.

struct AnchorMove {
    const char* name;
    bool turn;  // MoveRotation about y (else MovePosition along x)
    // Lets GoogleTest print the name of the move when a case fails.
    friend void PrintTo(const AnchorMove& move, std::ostream* os) { *os << move.name; }
};

class KinematicAnchorMoveTest : public ::testing::TestWithParam<AnchorMove> {};

// Moves its kinematic body each physics step, through the body.
class BodyMover : public Behaviour {
public:
    bool turn = false;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        float dt = World::Current().fixedDeltaTime();
        // The new turn is multiplied on the left, so it is about the world's y axis whatever the
        // body's present rotation.
        if (turn)
            rb->MoveRotation(AngleAxis(180.0f * dt, Vector3(0, 1, 0)) * rb->rotation());
        else
            rb->MovePosition(rb->position() + Vector3(2.0f * dt, 0, 0));
    }
};

// The joint sits on the anchor and the held body is the connected one, the reverse of the first
// test in this group of joints. Both objects need their Rigidbody before the call. The joint is
// returned so that a caller can change its settings.
ConfigurableJoint& HoldWithStiffDrives(GameObject& anchor, GameObject& held) {
    auto& joint = anchor.AddComponent<ConfigurableJoint>();
    // Off before connecting, so the two zero anchors below are kept and the centres are drawn
    // together.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedBody(held.GetComponent<Rigidbody>());
    joint.SetAnchor(Vector3(0.0f));
    joint.SetConnectedAnchor(Vector3(0.0f));
    joint.rotationDriveMode = RotationDriveMode::Slerp;
    joint.xDrive = joint.yDrive = joint.zDrive = JointDrive{99999.0f, 1.0f, Infinity};
    joint.slerpDrive = JointDrive{9999.0f, 1.0f, Infinity};
    return joint;
}

TEST_P(KinematicAnchorMoveTest, HeldBodyKeepsUpWithinTheSameStep) {
    World world;
    GameObject& anchor = world.CreateGameObject("Hand");
    anchor.transform().SetPosition(Vector3(0, 1, 0));
    auto& body = anchor.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    anchor.AddComponent<BodyMover>().turn = GetParam().turn;
    GameObject& held = MakeBody(world, "Held", Vector3(0, 1, 0));
    // Without gravity, the gap measured comes from the anchor's move and not from the held body's
    // weight.
    held.GetComponent<Rigidbody>()->SetUseGravity(false);
    HoldWithStiffDrives(anchor, held);

    float worstDistance = 0.0f, worstAngle = 0.0f;
    for (int i = 0; i < 50; ++i) {
        world.Step(kFrame);
        // Compared right after the step in which the anchor moved, so the held body gets no extra
        // step to catch up.
        worstDistance =
            std::max(worstDistance, Distance(held.transform().position(), anchor.transform().position()));
        worstAngle = std::max(worstAngle, Angle(held.transform().rotation(), anchor.transform().rotation()));
    }
    // A step behind would be 0.04 m (2 m/s) or 3.6 degrees (180 degrees/s).
    EXPECT_LT(worstDistance, 0.01f);
    EXPECT_LT(worstAngle, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Moves, KinematicAnchorMoveTest,
                         ::testing::Values(AnchorMove{"MovePosition", false},
                                           AnchorMove{"MoveRotation", true}),
                         testsupport::CaseName());

TEST(ConfigurableJoint, ProjectionMovesTheHeldBodyWhenTheAnchorIsKinematic) {
    World world;
    GameObject& anchor = world.CreateGameObject("Hand");
    anchor.transform().SetPosition(Vector3(0, 1, 0));
    anchor.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& held = MakeBody(world, "Held", Vector3(0, 1, 0));
    auto& joint = HoldWithStiffDrives(anchor, held);
    // Replaces the helper's drives with locked axes; the drives are cleared below, so that only
    // the locks and the projection can bring the body back.
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = ConfigurableJointMotion::Locked;
    joint.xDrive = joint.yDrive = joint.zDrive = joint.slerpDrive = JointDrive{};
    joint.projectionMode = JointProjectionMode::PositionAndRotation;
    // Projection may leave an error of up to 0.01 m and 1 degree, hence the bounds of 0.0101 and
    // 1.01 at the end.
    joint.projectionDistance = 0.01f;
    joint.projectionAngle = 1.0f;
    // One step at rest lets the joint take hold in the starting pose before the jump.
    world.Step(kFrame);

    // The hand jumps and turns at once; the locked constraint alone would take several steps.
    anchor.transform().SetPositionAndRotation(Vector3(0.5f, 1.2f, 0), AngleAxis(60.0f, Vector3(0, 1, 0)));
    // A single step must close a gap of about 0.54 m and 60 degrees.
    world.Step(kFrame);
    EXPECT_LE(Distance(held.transform().position(), anchor.transform().position()), 0.0101f);
    EXPECT_LE(Angle(held.transform().rotation(), anchor.transform().rotation()), 1.01f);
    // Compared exactly: the correction must go to the held body and leave the kinematic anchor
    // where it was put.
    EXPECT_EQ(anchor.transform().position(), Vector3(0.5f, 1.2f, 0));
}
