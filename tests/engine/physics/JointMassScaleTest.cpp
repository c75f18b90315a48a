/*
 * Checks joints between two simulated bodies by stepping a World and comparing positions and turns
 * with values worked out by hand. MakeFreeBody builds bodies without gravity or angular drag, so
 * that what moves them is the joint, a contact or something the test itself applies. Small
 * behaviours act from inside the physics step: one pushes, one shifts an anchor, one creates a
 * joint in a collision callback. The tests wire these up first, then step the world and read the
 * transforms.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

// Gravity and angular drag are off, so a resting body stays put until a joint, a contact or a test
// moves it. The box is 0.2 m wide, which fixes the gaps the tests below rely on.
GameObject& MakeFreeBody(World& world, const char* name, const Vector3& position) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetSize(Vector3(0.2f));
    auto& body = go.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    return go;
}

// With the three linear and three angular motions locked, the joint leaves the two bodies no
// freedom relative to each other.
void LockAll(ConfigurableJoint& joint) {
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = ConfigurableJointMotion::Locked;
}

// Adds the force again in each physics step, which makes it a steady push instead of a single
// kick.
class Pusher : public Behaviour {
public:
    Vector3 force{0.0f};
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};

// The expected travel is a * t^2 / 2 at t = 1 s: 1 m/s^2 gives 0.5 m and 2 m/s^2 gives 1 m.
struct ScaleCase {
    std::string name;
    float massScale;
    float connectedMassScale;
    float ownTravel;        // metres after a second
    float connectedTravel;  // metres after a second
    // GoogleTest finds PrintTo by argument lookup and then shows the case's name in its messages
    // instead of the raw bytes.
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class JointMassScale : public ::testing::TestWithParam<ScaleCase> {};

// Two equal 1 kg bodies on a locked joint; 2 N push the joint's own body along the line to the other for
// a second.
TEST_P(JointMassScale, LockedAxesSeeEachSidesMassTimesItsScale) {
    const ScaleCase& c = GetParam();
    World world;
    world.SetFixedDeltaTime(kFrame);
    GameObject& own = MakeFreeBody(world, "Own", Vector3(0, 1, 0));
    // The centres are 0.5 m apart and the boxes 0.2 m wide, which leaves a 0.3 m gap: the push can
    // reach the other body only through the joint.
    GameObject& connected = MakeFreeBody(world, "Connected", Vector3(0.5f, 1, 0));
    auto& joint = own.AddComponent<ConfigurableJoint>();
    LockAll(joint);
    joint.SetConnectedBody(connected.GetComponent<Rigidbody>());
    joint.massScale = c.massScale;
    joint.connectedMassScale = c.connectedMassScale;
    own.AddComponent<Pusher>().force = Vector3(2, 0, 0);

    // One second in steps of 0.02 s is 50 steps.
    world.Run(1.0f, kFrame);

    // The 2 cm of slack is for the stepping, which does not follow a * t^2 / 2 exactly.
    EXPECT_NEAR(own.transform().position().x, c.ownTravel, 0.02f);
    // The connected body started at x = 0.5, so that is taken off to get its travel.
    EXPECT_NEAR(connected.transform().position().x - 0.5f, c.connectedTravel, 0.02f);
    EXPECT_NEAR(Distance(own.transform().position(), connected.transform().position()), 0.5f, 2e-3f)
        << "the joint holds";
    EXPECT_LT(Angle(own.transform().rotation(), Quaternion(1, 0, 0, 0)), 0.5f);
}

// Shared, the push moves the pair at 1 m/s^2; against a connected body that weighs 10,000 times
// as much it moves neither; with its own side that light it drags the other along at 2 m/s^2.
INSTANTIATE_TEST_SUITE_P(
    Scales, JointMassScale,
    ::testing::Values(ScaleCase{"scales of 1 share the push", 1.0f, 1.0f, 0.5f, 0.5f},
                      ScaleCase{"a tiny connected scale holds the connected body", 1.0f, 0.0001f, 0.0f, 0.0f},
                      ScaleCase{"a tiny own scale drags the connected body", 0.0001f, 1.0f, 1.0f, 1.0f}),
    testsupport::CaseName());

// Walks the joint's connected anchor along the connected body's y axis, a centimetre a step.
class AnchorWalker : public Behaviour {
public:
    // Must be set before the next physics step, as FixedUpdate follows it without a check.
    ConfigurableJoint* joint = nullptr;
    void FixedUpdate() override {
        Vector3 anchor = joint->connectedAnchor();
        // The anchor is in the connected body's local space. With that body turned 40 degrees
        // about z, a 1 cm step is about 6.4 mm sideways and 7.7 mm up in the world.
        joint->SetConnectedAnchor(anchor + Vector3(0, 0.01f, 0));
    }
};

TEST(JointConnectedAnchor, AnAnchorMovedEveryStepHoldsTheBodyThereFromTheNextStepInItsCapturedTurn) {
    World world;
    // The fixed step and the frame have the same length, so a world.Step stands for one physics
    // step, as the per-step checks need.
    world.SetFixedDeltaTime(kFrame);
    GameObject& holder = world.CreateGameObject("Holder");
    holder.transform().SetPositionAndRotation(Vector3(0, 1, 0), Euler(0, 0, 40));
    auto& holderBody = holder.AddComponent<Rigidbody>();
    holderBody.SetIsKinematic(true);
    GameObject& held = MakeFreeBody(world, "Held", Vector3(0.3f, 1.2f, 0));
    // The turn is given before the joint is added, so it is part of the pose the joint has to
    // keep.
    held.transform().SetRotation(Euler(10, 20, 0));
    auto& joint = held.AddComponent<ConfigurableJoint>();
    LockAll(joint);
    joint.SetConnectedBody(&holderBody);
    // Off before the walker starts, because from then on the test supplies the anchor itself.
    joint.SetAutoConfigureConnectedAnchor(false);
    // The held body's turn as seen from the holder, taken before any step can disturb it.
    // Multiplying the holder's rotation by it gives back the expected world rotation.
    Quaternion captured = Inverse(holder.transform().rotation()) * held.transform().rotation();
    world.Step(kFrame);
    holder.AddComponent<AnchorWalker>().joint = &joint;

    for (int i = 0; i < 20; ++i) {
        world.Step(kFrame);
        // Read after the step, so it is the anchor the walker set during that step. The anchor
        // moves 10 mm a step and the check allows 1 mm, so a body one step late fails.
        Vector3 expected = holder.transform().TransformPoint(joint.connectedAnchor());
        ASSERT_LT(Distance(held.transform().position(), expected), 1e-3f) << "step " << i;
        ASSERT_LT(Angle(held.transform().rotation(), holder.transform().rotation() * captured), 0.1f)
            << "step " << i;
    }
}

// Ties the body it is on to whatever it strikes, without collisions between the two.
class StickOnContact : public Behaviour {
public:
    // Null until the first hit; it serves both as the guard against a second joint and as the
    // signal the test waits for.
    FixedJoint* joint = nullptr;
    void OnCollisionEnter(const Collision& c) override {
        if (joint || !c.rigidbody) return;
        joint = &gameObject().AddComponent<FixedJoint>();
        joint->SetEnableCollision(false);
        joint->SetConnectedBody(c.rigidbody);
    }
};

TEST(JointCollisions, BodiesTiedWhileTouchingAreNoLongerPushedApartByThatContact) {
    World world;
    world.SetFixedDeltaTime(kFrame);
    GameObject& dart = MakeFreeBody(world, "Dart", Vector3(0, 1, 0));
    // At 10 m/s the dart covers 0.2 m a step, as much as its own box is deep.
    dart.GetComponent<Rigidbody>()->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    auto& stick = dart.AddComponent<StickOnContact>();
    GameObject& target = MakeFreeBody(world, "Target", Vector3(0, 1, 1));
    target.GetComponent<Rigidbody>()->SetMass(5.0f);
    dart.GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 10));
    // The faces are 0.8 m apart, about four steps at 10 m/s, so 20 steps are ample.
    for (int i = 0; i < 20 && !stick.joint; ++i)
        world.Step(kFrame);
    ASSERT_NE(stick.joint, nullptr);
    // The joint was made inside a collision callback; one further step lets it act before the
    // reference offset is taken.
    world.Step(kFrame);

    // Measured in the target's local space, so the pair may drift and turn together without
    // changing it.
    Vector3 offset = target.transform().InverseTransformPoint(dart.transform().position());
    for (int i = 0; i < 25; ++i) {
        world.Step(kFrame);
        ASSERT_LT(Distance(target.transform().InverseTransformPoint(dart.transform().position()), offset),
                  1e-3f)
            << "step " << i;
    }
    EXPECT_NEAR(
        Magnitude(dart.GetComponent<Rigidbody>()->velocity() - target.GetComponent<Rigidbody>()->velocity()),
        0.0f, 0.05f);
}

}  // namespace
