/*
 * Checks which collision and trigger callbacks bodies receive, in what order and with what data,
 * and how ignored pairs, layers and materials change contacts. The fixture steps a World and
 * collects the callbacks of its logs as text in one shared list, written as receiver, event and
 * other object. Tests place boxes and balls, attach logs before stepping, and then count or
 * compare the entries. Entries pile up over a test unless it clears the list, so later counts
 * include earlier events.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

struct PhysicsContactTest : ::testing::Test {
    World world;
    // Shared by the logs of a test, so the order of entries also shows the order of callbacks
    // between different objects.
    std::vector<std::string> notes;
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(0.02f);
    }
    // Adds a new log on each call, so an object logged twice writes each of its events twice.
    ContactLog& Log(GameObject& go) {
        auto& log = go.AddComponent<ContactLog>();
        log.out = &notes;
        return log;
    }
};

TEST_F(PhysicsContactTest, EnterStayExitReachBothObjectsInOrderWithPostImpactVelocity) {
    GameObject& ground = MakeBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 0.6f, 0));
    ContactLog& ballLog = Log(ball);
    ContactLog& switchedOff = Log(ball);
    // Collision callbacks are expected to reach this component although it is disabled, so the
    // ball's events are counted twice and the ground's once.
    switchedOff.SetEnabled(false);
    Log(ground);
    Steps(30);
    // Stops here if too few events came, because the next checks index into the list.
    ASSERT_GE(notes.size(), 6u);
    // The older collider's side first, then the other side's components in their order.
    EXPECT_EQ(notes[0], "Ground:CollisionEnter(Ball)");
    EXPECT_EQ(notes[1], "Ball:CollisionEnter(Ground)");
    EXPECT_EQ(notes[2], "Ball:CollisionEnter(Ground)") << "switched-off components get it too";
    EXPECT_EQ(Count(notes, "Ball:CollisionEnter(Ground)"), 2);
    EXPECT_EQ(Count(notes, "Ground:CollisionEnter(Ball)"), 1);
    int stays = Count(notes, "Ground:CollisionStay(Ball)");
    EXPECT_GE(stays, 20) << "stay every step while touching";
    // The callback comes after the impact is solved, so the ball's speed is near zero and no
    // longer its falling speed.
    EXPECT_NEAR(ballLog.velocityYAtEnter, 0.0f, 0.2f) << "velocity after the impact";
    EXPECT_GT(ballLog.relativeVelocityAtEnter.y, 0.0f) << "the ground comes up at the ball";
    EXPECT_GE(ballLog.contactsAtEnter, 1);

    // Clears the earlier stays, so the last check sees only what happens after the ball is lifted
    // away.
    notes.clear();
    ball.transform().SetPosition(Vector3(0, 5, 0));
    Steps(3);
    EXPECT_EQ(Count(notes, "Ball:CollisionExit(Ground)"), 2);
    EXPECT_EQ(Count(notes, "Ground:CollisionExit(Ball)"), 1);
    EXPECT_EQ(Count(notes, "Ground:CollisionStay(Ball)"), 0);
}

TEST_F(PhysicsContactTest, ContactPointsFaceTheReceiver) {
    MakeBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 0.6f, 0));
    // Overwritten in each step of contact, so after the run it holds the latest contact, with the
    // ball at rest and not at the first impact.
    struct NormalProbe : Behaviour {
        Vector3 normal{0.0f}, point{0.0f};
        Collider* self = nullptr;
        void OnCollisionStay(const Collision& c) override {
            normal = c.GetContact(0).normal;
            point = c.GetContact(0).point;
            self = c.GetContact(0).thisCollider;
        }
    };
    auto& probe = ball.AddComponent<NormalProbe>();
    Steps(20);
    // The normal points from the ground towards the ball that receives the callback, so it is +1
    // in y.
    EXPECT_NEAR(probe.normal.y, 1.0f, 1e-3f);
    // The ground is 1 m high with its centre at -0.5, so its top is at y = 0.
    EXPECT_NEAR(probe.point.y, 0.0f, 0.02f);
    EXPECT_EQ(probe.self, ball.GetComponent<SphereCollider>());
}

TEST_F(PhysicsContactTest, ABodyEnteringAStaticTriggerRaisesEnterOnBoth) {
    GameObject& zone = MakeBox(world, "Zone", Vector3(0, 0, 0), Vector3(4, 1, 4));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Log(zone);
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 2, 0));
    Log(ball);
    // 0.8 s of fall is about 3.1 m, enough to take the ball from y = 2 into the zone, whose top is
    // at 0.5.
    Steps(40);
    EXPECT_EQ(Count(notes, "Zone:TriggerEnter(Ball)"), 1);
    EXPECT_EQ(Count(notes, "Ball:TriggerEnter(Zone)"), 1);
    EXPECT_GE(Count(notes, "Zone:TriggerStay(Ball)"), 1);
    Steps(60);
    EXPECT_EQ(Count(notes, "Zone:TriggerExit(Ball)"), 1) << "it fell through";
}

TEST_F(PhysicsContactTest, StaticAndKinematicPairsFollowTheRules) {
    // Two static colliders, a kinematic body against a static one: no events at all.
    GameObject& wall = MakeBox(world, "Wall", Vector3(0));
    Log(wall);
    GameObject& other = MakeBox(world, "Other", Vector3(0.5f, 0, 0));
    Log(other);
    GameObject& kin = MakeBox(world, "Kin", Vector3(0, 0.5f, 0));
    kin.AddComponent<Rigidbody>().SetIsKinematic(true);
    Log(kin);
    // A static trigger with a kinematic body inside reports.
    GameObject& zone = MakeBox(world, "Zone", Vector3(10, 0, 0));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Log(zone);
    GameObject& kin2 = MakeBox(world, "Kin2", Vector3(10, 0.2f, 0));
    kin2.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(3);
    // rfind with position 0 matches only at the start of the text, so any event that is not a
    // trigger event of the zone fails here.
    for (const auto& n : notes)
        EXPECT_TRUE(n.rfind("Zone:Trigger", 0) == 0) << n;
    EXPECT_EQ(Count(notes, "Zone:TriggerEnter(Kin2)"), 1);
}

TEST_F(PhysicsContactTest, EnablingAColliderThatOverlapsRaisesEnterAndDisablingRaisesNoExit) {
    GameObject& zone = MakeBox(world, "Zone", Vector3(0), Vector3(4, 4, 4));
    auto* zoneCollider = zone.GetComponent<BoxCollider>();
    zoneCollider->SetIsTrigger(true);
    Log(zone);
    GameObject& ball = MakeBall(world, "Ball", Vector3(0));
    // Keeps the ball inside the zone, so the events below come from switching the collider and not
    // from movement.
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(2);
    EXPECT_EQ(Count(notes, "Zone:TriggerEnter(Ball)"), 1);
    zoneCollider->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(Count(notes, "Zone:TriggerExit(Ball)"), 0);
    zoneCollider->SetEnabled(true);
    Steps(1);
    // The list was not cleared, so 2 means one more enter after the collider came back.
    EXPECT_EQ(Count(notes, "Zone:TriggerEnter(Ball)"), 2);
    // Destroying the ball while it is inside must not raise an exit either.
    world.Destroy(&ball);
    Steps(2);
    EXPECT_EQ(Count(notes, "Zone:TriggerExit(Ball)"), 0);
}

// Removes what it touches, inside the callback, several ways at once.
class Remover : public Behaviour {
public:
    int hits = 0;
    // Changes both sides of the pair while contacts are still being reported: the other body is
    // destroyed, its collider disabled and the receiver's own body made kinematic.
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        if (c.rigidbody) world().Destroy(c.rigidbody);
        c.collider->SetEnabled(false);
        GetComponent<Rigidbody>()->SetIsKinematic(true);
    }
    World& world() { return World::Current(); }
};

TEST_F(PhysicsContactTest, RemovingBodiesAndCollidersInsideACallbackIsSafe) {
    MakeBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& a = MakeBall(world, "A", Vector3(0, 0.5f, 0));
    GameObject& b = MakeBall(world, "B", Vector3(0, 1.4f, 0));
    auto& remover = a.AddComponent<Remover>();
    // The logs give both balls further receivers in the same round of callbacks, next to the
    // remover.
    Log(b);
    Log(a);
    Steps(20);
    EXPECT_GE(remover.hits, 1);
    // Removed at once, outside a callback; the steps that follow must run without it.
    world.DestroyImmediate(&b);
    Steps(5);
}

TEST_F(PhysicsContactTest, IgnoredPairsDoNotCollideAndKeepIgnoringAfterDisableAndEnable) {
    GameObject& ground = MakeBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 0.6f, 0));
    auto* ballCollider = ball.GetComponent<SphereCollider>();
    Physics::IgnoreCollision(*ballCollider, *ground.GetComponent<BoxCollider>());
    // Asked with the two colliders swapped, as ignoring a pair does not depend on their order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ground.GetComponent<BoxCollider>(), *ballCollider));
    Log(ball);
    Steps(10);
    // Disabling and enabling in mid-fall must not make the collider forget the ignored pair.
    ballCollider->SetEnabled(false);
    ballCollider->SetEnabled(true);
    Steps(20);
    // 30 steps are 0.6 s, a fall of about 1.8 m from 0.6, which is possible only through the
    // ground.
    EXPECT_LT(ball.transform().position().y, -1.0f);
    EXPECT_TRUE(notes.empty());

    Physics::IgnoreCollision(*ballCollider, *ground.GetComponent<BoxCollider>(), false);
    ball.transform().SetPosition(Vector3(0, 2, 0));
    // The ball still has its speed from the fall, so it is stopped before the second drop.
    ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
    Steps(40);
    EXPECT_GT(ball.transform().position().y, 0.4f);
}

TEST_F(PhysicsContactTest, TheLayerMatrixFiltersPairs) {
    GameObject& ground = MakeBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    ground.SetLayer(8);
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 0.6f, 0));
    ball.SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    // Only the pair of 8 and 9 is ignored; layer 8 still collides with itself.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Steps(30);
    EXPECT_LT(ball.transform().position().y, -1.0f);
    ball.SetLayer(0);  // a layer change takes effect at the next step
    ball.transform().SetPosition(Vector3(0, 2, 0));
    ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
    Steps(40);
    // A ball that still passed through would be near -1.1 after 0.8 s.
    EXPECT_GT(ball.transform().position().y, 0.4f);
}

TEST_F(PhysicsContactTest, ABouncyMaterialBounces) {
    auto rubber = std::make_shared<PhysicMaterial>();
    rubber->bounciness = 1.0f;
    // Maximum takes the larger bounciness of the two colliders, so the ball's 1.0 counts whatever
    // the ground has.
    rubber->bounceCombine = PhysicMaterialCombine::Maximum;
    MakeBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& ball = MakeBall(world, "Ball", Vector3(0, 2, 0));
    ball.GetComponent<SphereCollider>()->SetSharedMaterial(rubber);
    float peakAfterBounce = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        float vy = ball.GetComponent<Rigidbody>()->velocity().y;
        if (vy > 0.0f) bounced = true;
        // The height counts only once the ball has turned upwards, otherwise its start at 2 m
        // would pass as the peak.
        if (bounced) peakAfterBounce = std::max(peakAfterBounce, ball.transform().position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(peakAfterBounce, 1.5f);
    // When the two modes differ, Minimum wins over Average: the result is 0.2, not the mean of
    // 0.4.
    EXPECT_FLOAT_EQ(
        PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Minimum),
        0.2f);
    EXPECT_FLOAT_EQ(
        PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Average),
        0.4f);
}

}  // namespace
