/*
 * Drives NavMeshAgent components over small baked floors and checks how they path, brake, slide,
 * turn and join or leave the crowd. A test usually adds geometry, bakes, adds an agent, gives it a
 * destination and then steps the world, since agents move during World::Step. An agent has to be
 * on the mesh before SetDestination is accepted, so the order of bake and destination matters.
 * Results are read back from the agent's velocity and path state and from its transform, with
 * distances measured in the horizontal plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavTestScene.h"

using namespace engine;
using namespace navtest;

namespace {

// Seconds per step; step counts below convert with it, so 50 steps are one second.
constexpr float kFrame = 0.02f;

struct NavAgentTest : ::testing::Test {
    World world;
    // Initialised from world, so it must stay declared after it.
    NavMesh& nav = world.Service<NavMesh>();

    // Returns void because ASSERT_TRUE can only be used in a function without a return value.
    void BakeFloor(float size = 40.0f) {
        AddFloor(world, size, size);
        ASSERT_TRUE(nav.Bake());
    }
    // Steps until the agent has stopped moving (or the time is up); returns the seconds taken.
    float RunUntilSettled(NavMeshAgent& agent, float maxSeconds) {
        float t = 0.0f;
        for (; t < maxSeconds; t += kFrame) {
            world.Step(kFrame);
            // An agent starts from rest, so without the first 0.1 s being exempt the loop could
            // end before it has got going.
            if (t > 0.1f && Magnitude(agent.velocity()) < 1e-3f) break;
        }
        return t;
    }
    // The 0.05 m search radius makes this a test of being on the mesh, with slack for the bake's
    // rounding, rather than near it.
    bool OnMesh(const Vector3& p) {
        NavMeshHit hit;
        return nav.SamplePosition(p, hit, 0.05f, NavMesh::AllAreas);
    }
};

TEST_F(NavAgentTest, WalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    AddFloor(world, 20, 20);
    // Spans x from -4 to 4 and z from -0.25 to 0.25, straight across the line from start to goal.
    AddBox(world, "Wall", {0, 1, 0}, {8, 2, 0.5f}, NavMeshArea::NotWalkable);
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = AddAgent(world, {0, 0, -5});
    agent.stoppingDistance = 0.5f;
    const Vector3 goal(0, 0, 5);
    ASSERT_TRUE(agent.SetDestination(goal));
    // The path length is read after one step, so that the crowd has had an update in which to work
    // on the request.
    world.Step(kFrame);
    // Around the wall's end (4 m out, plus the radius) and back: far more than the straight 10 m.
    EXPECT_GT(agent.remainingDistance(), 12.5f);
    EXPECT_TRUE(agent.hasPath());

    float widest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        world.Step(kFrame);
        Vector3 p = agent.transform().position();
        widest = std::max(widest, std::abs(p.x));
        // Tests the agent's centre against the wall thickened by its radius in z, so a body that
        // merely overlaps the wall's face fails too.
        ASSERT_FALSE(std::abs(p.x) < 4.0f && std::abs(p.z) < 0.25f + agent.radius)
            << "through the wall at " << i;
        if (i > 10 && Magnitude(agent.velocity()) < 1e-3f) break;
    }
    Vector3 end = agent.transform().position();
    EXPECT_GT(widest, 4.0f);
    // With a stopping distance of 0.5 the agent must end between 0.3 and 0.55 m from the goal.
    EXPECT_LE(Horizontal(end, goal), agent.stoppingDistance + 0.05f);
    EXPECT_GT(Horizontal(end, goal), agent.stoppingDistance - 0.2f);  // it braked rather than walked on
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 0.05f);
    EXPECT_NEAR(agent.destination().z, goal.z, 0.1f);
}

TEST_F(NavAgentTest, StopsAtItsStoppingDistanceWithAndWithoutBraking) {
    BakeFloor();
    struct Case {
        float stoppingDistance;
        bool autoBraking;
        // For the unbraked case, 2.0 - 0.77 = 1.23 m is expected, which lies inside the accepted
        // 1.0 to 1.7.
        float nearest, farthest;  // accepted final distance to the goal
    };
    // Without braking the agent runs at full speed into its stopping distance and then slows at its
    // acceleration: it overshoots by up to speed^2 / (2 acceleration) = 0.77 m.
    const Case cases[] = {{0.0f, true, 0.0f, 0.05f},
                          {1.0f, true, 0.8f, 1.05f},
                          {3.0f, true, 2.8f, 3.05f},
                          {2.0f, false, 1.0f, 1.7f}};
    for (const Case& c : cases) {
        NavMeshAgent& agent = AddAgent(world, {-10, 0, 0});
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
        RunUntilSettled(agent, 15.0f);
        float d = Horizontal(agent.transform().position(), Vector3(10, 0, 0));
        EXPECT_GE(d, c.nearest) << c.stoppingDistance << (c.autoBraking ? " braking" : " not braking");
        EXPECT_LE(d, c.farthest) << c.stoppingDistance << (c.autoBraking ? " braking" : " not braking");
        // Removes the agent before the next case starts on the same spot, where the two would
        // otherwise push each other aside.
        world.DestroyImmediate(&agent.gameObject());
    }
}

// A knocked-back agent: its path is cleared, its velocity written and it is stopped. With a = 8
// the 15 m/s run down in 1.875 s over v^2 / (2a) = 14.06 m; the crowd takes the speed off before
// it moves in each 0.02 s step, which costs half a step at the start: 13.91 m.
TEST_F(NavAgentTest, AStoppedAgentWithAWrittenVelocitySlidesAndSlowsAtItsAcceleration) {
    BakeFloor(60.0f);
    NavMeshAgent& agent = AddAgent(world, {-20, 0, 0});
    world.Step(kFrame);
    // The destination lies along +z, at right angles to the knock-back, so any leftover steering
    // after ResetPath would show up as z velocity or z drift.
    ASSERT_TRUE(agent.SetDestination({-20, 0, 20}));
    agent.ResetPath();
    agent.SetVelocity({15, 0, 0});
    agent.isStopped = true;
    // The written velocity reads back at once, before a step has run.
    EXPECT_FLOAT_EQ(agent.velocity().x, 15.0f);

    const Vector3 start = agent.transform().position();
    for (int i = 0; i < 50; ++i)
        world.Step(kFrame);
    // 50 steps take off 8 m/s, leaving 7 m/s; the rest needs a further 0.875 s, well within the 3
    // s allowed below.
    EXPECT_NEAR(agent.velocity().x, 15.0f - 8.0f * 1.0f, 0.05f);  // after 1 s
    EXPECT_NEAR(agent.velocity().z, 0.0f, 1e-3f);
    RunUntilSettled(agent, 3.0f);
    Vector3 end = agent.transform().position();
    EXPECT_NEAR(end.x - start.x, 13.91f, 0.05f);
    EXPECT_NEAR(end.z, start.z, 0.01f);
    EXPECT_TRUE(OnMesh(end));

    // Resuming with a destination goes back to the chase.
    agent.isStopped = false;
    ASSERT_TRUE(agent.SetDestination({-20, 0, 10}));
    RunUntilSettled(agent, 15.0f);
    EXPECT_LE(Horizontal(agent.transform().position(), Vector3(-20, 0, 10)), 0.05f);
}

TEST_F(NavAgentTest, AKnockBackTowardsTheEdgeEndsOnTheMesh) {
    BakeFloor(20.0f);  // walkable up to x = 9.5
    NavMeshAgent& agent = AddAgent(world, {5, 0, 0});
    world.Step(kFrame);
    // About 15.5 m/s would carry the agent some 15 m, but the edge is 4.5 m away in x. The x
    // motion must therefore be stopped there while the z part carries on.
    agent.SetVelocity({15, 0, 4});
    agent.isStopped = true;
    // 3 s, longer than the roughly 1.9 s needed to stop at 8 m/s^2, so the final position is a
    // resting one.
    for (int i = 0; i < 150; ++i) {
        world.Step(kFrame);
        ASSERT_TRUE(OnMesh(agent.transform().position())) << i;
    }
    EXPECT_NEAR(agent.transform().position().x, 9.5f, 0.15f);
    EXPECT_GT(agent.transform().position().z, 1.0f);  // slid along the edge
}

TEST_F(NavAgentTest, OffTheMeshItsOperationsAreSafeAndRefused) {
    BakeFloor(10.0f);
    NavMeshAgent& agent = AddAgent(world, {50, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    agent.ResetPath();
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    agent.SetVelocity({3, 0, 0});
    world.Step(kFrame);
    // Compared exactly: an agent off the mesh must not be moved at all, neither by the velocity
    // written above nor by snapping to the floor.
    EXPECT_EQ(agent.transform().position(), Vector3(50, 0, 0));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    // A refused warp; (60, 0, 0) is about 55 m from the floor's edge.
    EXPECT_FALSE(agent.Warp({60, 0, 0}));

    // Warped near the mesh, it joins.
    EXPECT_TRUE(agent.Warp({1, 0, 1}));
    EXPECT_TRUE(agent.isOnNavMesh());
    // An unreachable destination is refused, a bad one too.
    EXPECT_FALSE(agent.SetDestination({0, 0, 40}));
    EXPECT_FALSE(agent.SetDestination({std::nanf(""), 0, 0}));
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "not finite"));
}

TEST_F(NavAgentTest, TimeScaleZeroFreezesAgents) {
    BakeFloor();
    NavMeshAgent& agent = AddAgent(world, {0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    // 0.4 s of walking first, so that there is a nonzero velocity to preserve.
    for (int i = 0; i < 20; ++i)
        world.Step(kFrame);
    world.SetTimeScale(0.0f);
    Vector3 frozen = agent.transform().position();
    Vector3 velocity = agent.velocity();
    for (int i = 0; i < 50; ++i)
        world.Step(kFrame);
    EXPECT_EQ(agent.transform().position(), frozen);
    // The velocity is kept rather than zeroed, which lets the agent carry on when time resumes.
    EXPECT_EQ(agent.velocity(), velocity);
    world.SetTimeScale(1.0f);
    world.Step(kFrame);
    EXPECT_GT(agent.transform().position().x, frozen.x);
}

TEST_F(NavAgentTest, AnAgentWaitingForAMeshJoinsAfterTheBake) {
    NavMeshAgent& agent = AddAgent(world, {1, 0, 1});
    world.Step(kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    BakeFloor();
    // The bake itself takes in waiting agents: no step lies between it and this check.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({5, 0, 5}));

    // A new bake keeps the agent and its destination.
    ASSERT_TRUE(nav.Bake());
    EXPECT_TRUE(agent.isOnNavMesh());
    // No new SetDestination after the second bake, so arriving proves that the goal was carried
    // over to the new mesh.
    RunUntilSettled(agent, 10.0f);
    EXPECT_LE(Horizontal(agent.transform().position(), Vector3(5, 0, 5)), 0.05f);
}

TEST_F(NavAgentTest, MovingTheObjectByHandWarpsTheAgent) {
    BakeFloor(20.0f);
    NavMeshAgent& agent = AddAgent(world, {0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    // The transform is written behind the agent's back; the next step must notice the difference
    // and take the object's position as the truth.
    agent.transform().SetPosition({-5, 0, -5});
    world.Step(kFrame);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());  // a warp drops the path
    EXPECT_LE(Horizontal(agent.nextPosition(), Vector3(-5, 0, -5)), 0.01f);

    // Turning the object by hand is no move.
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    agent.transform().SetRotation(Euler(0, 45, 0));
    world.Step(kFrame);
    EXPECT_TRUE(agent.hasPath());

    // Off the mesh it leaves the crowd, and joins again when brought back.
    agent.transform().SetPosition({50, 0, 0});
    world.Step(kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());
    // The object stays where it was put instead of being pulled back to the edge of the mesh.
    EXPECT_EQ(agent.transform().position(), Vector3(50, 0, 0));
    agent.transform().SetPosition({2, 0, 2});
    world.Step(kFrame);
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavAgentTest, DisabledAndDestroyedAgentsLeaveTheCrowd) {
    BakeFloor();
    NavMeshAgent& a = AddAgent(world, {0, 0, 0}, "A");
    NavMeshAgent& b = AddAgent(world, {2, 0, 0}, "B");
    ASSERT_EQ(nav.crowd()->memberCount(), 2);
    // Enabling and disabling change the membership at once, while the destroyed object below is
    // checked after a step.
    a.SetEnabled(false);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_EQ(nav.crowd()->memberCount(), 1);
    a.SetEnabled(true);
    EXPECT_TRUE(a.isOnNavMesh());
    b.gameObject().SetActive(false);
    EXPECT_EQ(nav.crowd()->memberCount(), 1);
    world.Destroy(&a.gameObject());
    world.Step(kFrame);
    // Nobody is left: A is destroyed and B is still inactive. Activating B again brings the count
    // back to 1.
    EXPECT_EQ(nav.crowd()->memberCount(), 0);
    b.gameObject().SetActive(true);
    EXPECT_EQ(nav.crowd()->memberCount(), 1);
    world.Step(kFrame);
}

TEST_F(NavAgentTest, ACopiedAgentJoinsOnItsOwn) {
    BakeFloor();
    NavMeshAgent& original = AddAgent(world, {0, 0, 0});
    original.speed = 5.0f;
    ASSERT_TRUE(original.SetDestination({10, 0, 0}));
    // The quaternion is given w first, so (1, 0, 0, 0) means no rotation.
    GameObject& copy = world.Instantiate(original.gameObject(), Vector3(-5, 0, 5), Quaternion(1, 0, 0, 0));
    auto* clone = copy.GetComponent<NavMeshAgent>();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isOnNavMesh());
    // Settings such as speed are copied, but the original's path is not: the clone takes its own
    // place in the crowd and stands still.
    EXPECT_FALSE(clone->hasPath());
    EXPECT_EQ(clone->speed, 5.0f);
    EXPECT_EQ(nav.crowd()->memberCount(), 2);
    world.Step(kFrame);
    EXPECT_LE(Horizontal(clone->transform().position(), Vector3(-5, 0, 5)), 0.01f);
}

TEST_F(NavAgentTest, TheCrowdGrowsAndKeepsItsAgentsGoing) {
    BakeFloor(60.0f);
    std::vector<NavMeshAgent*> agents;
    // Two rows of 50, 1.1 m apart and 2 m from one another, spanning x from -27 to 26.9 on a floor
    // that reaches 30 m each way.
    for (int i = 0; i < 100; ++i)
        agents.push_back(
            &AddAgent(world, {-27.0f + 1.1f * static_cast<float>(i % 50), 0, i < 50 ? -20.0f : -18.0f}));
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh());
        ASSERT_TRUE(a->SetDestination(a->transform().position() + Vector3(0, 0, 30)));
    }
    // Joining more than the first crowd holds moves everybody into a larger one.
    NavMeshAgent& late = AddAgent(world, {0, 0, 20});
    EXPECT_TRUE(late.isOnNavMesh());
    // 12 s for 30 m, so an average of 2.5 m/s is enough to arrive.
    for (int i = 0; i < 600; ++i)
        world.Step(kFrame);
    int arrived = 0;
    for (NavMeshAgent* a : agents)
        arrived += Horizontal(a->transform().position(), a->destination()) < 0.1f ? 1 : 0;
    EXPECT_EQ(arrived, 100);
}

TEST_F(NavAgentTest, TurnsTowardsItsHeadingAtItsAngularSpeed) {
    BakeFloor();
    NavMeshAgent& agent = AddAgent(world, {0, 0, 0});
    agent.transform().SetRotation(Euler(0, -90, 0));  // facing -x
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    for (int i = 0; i < 25; ++i)
        world.Step(kFrame);  // 0.5 s at 120 degrees per second
    // Half a second turns it 60 of the 180 degrees between -x and +x. The next 75 steps bring the
    // total to 2 s, more than the 1.5 s the whole turn takes.
    EXPECT_NEAR(Angle(agent.transform().forward(), Vec3::left), 60.0f, 1.5f);
    for (int i = 0; i < 75; ++i)
        world.Step(kFrame);
    EXPECT_LT(Angle(agent.transform().forward(), Vec3::right), 1.0f);

    agent.updateRotation = false;
    // The agent is still walking towards +x here, so with updateRotation on, one step would
    // already turn it by up to 2.4 degrees.
    agent.transform().SetRotation(Euler(0, 0, 0));
    world.Step(kFrame);
    EXPECT_LT(Angle(agent.transform().forward(), Vec3::forward), 1e-3f);
}

TEST_F(NavAgentTest, BaseOffsetAndUpdatePosition) {
    BakeFloor();
    NavMeshAgent& agent = AddAgent(world, {0, 1, 0});
    agent.baseOffset = 1.0f;
    // The offset was set after the agent had been added; leaving and rejoining makes it look for
    // the mesh 1 m below the object.
    agent.SetEnabled(false);
    agent.SetEnabled(true);  // rejoins with its offset
    EXPECT_NEAR(agent.nextPosition().y, 0.0f, 0.1f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    for (int i = 0; i < 20; ++i)
        world.Step(kFrame);
    EXPECT_NEAR(agent.transform().position().y - agent.nextPosition().y, 1.0f, 1e-4f);

    // The simulated agent walks on while the transform is left alone, so nextPosition and the
    // object's position drift apart.
    agent.updatePosition = false;
    Vector3 held = agent.transform().position();
    for (int i = 0; i < 20; ++i)
        world.Step(kFrame);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_GT(agent.nextPosition().x, held.x + 0.5f);
}

// Chasers set their destination every frame, as the enemies do.
TEST_F(NavAgentTest, FollowsATargetThatMovesEveryFrame) {
    AddFloor(world, 30, 30);
    AddBox(world, "Pillar", {0, 1, 0}, {3, 2, 3}, NavMeshArea::NotWalkable);
    ASSERT_TRUE(nav.Bake());
    NavMeshAgent& agent = AddAgent(world, {-10, 0, -10});
    agent.stoppingDistance = 1.0f;
    Vector3 target;
    for (int i = 0; i < 600; ++i) {
        float t = static_cast<float>(i) * kFrame;
        // Circles at 6 m radius and 0.3 rad/s, which is 1.8 m/s, and stays clear of the pillar's
        // 1.5 m half-width, so each destination is reachable.
        target = Vector3(6.0f * std::cos(t * 0.3f), 0.0f, 6.0f * std::sin(t * 0.3f));
        ASSERT_TRUE(agent.SetDestination(target));
        world.Step(kFrame);
        Vector3 p = agent.transform().position();
        ASSERT_FALSE(std::abs(p.x) < 1.5f && std::abs(p.z) < 1.5f) << "inside the pillar at " << i;
    }
    // The stopping distance of 1 m plus another metre of lag behind the moving target.
    EXPECT_LE(Horizontal(agent.transform().position(), target), 2.0f);
}

}  // namespace
