/*
 * Bakes small scenes and probes the resulting mesh with SamplePosition, which looks for the
 * nearest walkable point within a radius. The tests cover which colliders take part in a bake, how
 * far obstacles and floor edges are cut back, and what happens to queries and settings that make
 * no sense. The last test bakes by loading scenes through the SceneManager instead of calling
 * Bake. Expected positions follow from the geometry and the agent radius, with tolerances for the
 * size of the cells.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/SceneManager.h"
#include "engine/nav/NavTestScene.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using namespace navtest;

namespace {

struct NavMeshBakeTest : ::testing::Test {
    World world;
    NavMesh& nav = world.Service<NavMesh>();
};

TEST_F(NavMeshBakeTest, BakesTheMarkedStaticFloorsOnly) {
    AddFloor(world, 10, 10);
    AddBox(world, "Dynamic", {30, -0.5f, 0}, {10, 1, 10}, NavMeshArea::Walkable, /*isStatic=*/false);
    AddBox(world, "Unmarked", {-30, -0.5f, 0}, {10, 1, 10}, NavMeshArea::Walkable, true, /*marked=*/false);
    GameObject& trigger = AddBox(world, "Trigger", {0, -0.5f, 30}, {10, 1, 10});
    // Marked and static like the floor, but a trigger is not solid ground, so the bake must leave
    // it out. The disabled collider below is the same kind of case.
    trigger.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& off = AddBox(world, "Switched off", {0, -0.5f, -30}, {10, 1, 10});
    off.GetComponent<BoxCollider>()->SetEnabled(false);

    ASSERT_TRUE(nav.Bake());
    NavMeshHit hit;
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    // Each of the four boxes is 30 m out and the real floor ends at 5 m, so a 2 m search can only
    // succeed if the excluded box was baked.
    for (Vector3 left : {Vector3(30, 0, 0), Vector3(-30, 0, 0), Vector3(0, 0, 30), Vector3(0, 0, -30)})
        EXPECT_FALSE(nav.SamplePosition(left, hit, 2.0f, NavMesh::AllAreas)) << left.x << "," << left.z;
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "'Dynamic' is marked for the bake but is not static"));
}

TEST_F(NavMeshBakeTest, NothingMarkedMeansNoMesh) {
    AddBox(world, "Unmarked", {0, -0.5f, 0}, {10, 1, 10}, NavMeshArea::Walkable, true, false);
    EXPECT_FALSE(nav.Bake());
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::AllAreas));
    // A failed query must also leave the hit record saying so, for callers that look there rather
    // than at the return value.
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshBakeTest, ObstaclesAreCarvedWithTheAgentRadiusAroundThem) {
    AddFloor(world, 20, 20);
    AddBox(world, "Pillar", {0, 1, 0}, {2, 2, 2}, NavMeshArea::NotWalkable);
    // A flat slab low enough to step onto still blocks when it is marked as an obstacle.
    AddBox(world, "Slab", {6, 0.05f, 0}, {2, 0.1f, 2}, NavMeshArea::NotWalkable);
    ASSERT_TRUE(nav.Bake());

    NavMeshHit hit;
    // Sampling from the pillar's centre returns the closest point outside it, so the distance
    // measures how much was carved away.
    ASSERT_TRUE(nav.SamplePosition({0, 0, 0}, hit, 3.0f, NavMesh::AllAreas));
    // Pillar half-width 1 plus the agent radius 0.5, within a cell.
    EXPECT_NEAR(Horizontal(hit.position, Vector3(0.0f)), 1.5f, 0.15f);
    ASSERT_TRUE(nav.SamplePosition({6, 0.1f, 0}, hit, 3.0f, NavMesh::AllAreas));
    // Half-width 1 plus radius 0.5 gives 1.5 m again; an uncarved slab would return a point almost
    // underneath the query.
    EXPECT_GT(Horizontal(hit.position, Vector3(6, 0, 0)), 1.3f);
}

TEST_F(NavMeshBakeTest, RotatedFloorsAndSpheresAsObstacles) {
    // 20 m long in x before the turn. Afterwards (0, 0, -8) is on it and (8, 0, 0) is not, which
    // shows that the collider's rotation was applied.
    GameObject& floor = AddBox(world, "Floor", {0, -0.5f, 0}, {20, 1, 4});
    floor.transform().SetRotation(Euler(0, 90, 0));  // now long along z
    GameObject& ball = world.CreateGameObject("Ball");
    ball.isStatic = true;
    ball.transform().SetPosition({0, 0.5f, 5});
    ball.AddComponent<SphereCollider>().SetRadius(1.0f);
    ball.AddComponent<NavMeshSourceTag>().area = NavMeshArea::NotWalkable;
    ASSERT_TRUE(nav.Bake());

    NavMeshHit hit;
    EXPECT_TRUE(nav.SamplePosition({0, 0, -8}, hit, 0.2f, NavMesh::AllAreas));
    EXPECT_FALSE(nav.SamplePosition({8, 0, 0}, hit, 0.2f, NavMesh::AllAreas));
    // The ball's centre is at y = 0.5, so at floor level its cross-section has a radius of about
    // 0.87 m, and the agent radius widens the hole further. A 0.5 m search from the middle finds
    // no edge.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 5}, hit, 0.5f, NavMesh::AllAreas));
}

struct SampleCase {
    const char* what;
    Vector3 source;
    float maxDistance;
    int areaMask;
    // When this is false, expected is not looked at.
    bool found;
    Vector3 expected;
};

TEST_F(NavMeshBakeTest, SamplePositionFindsTheNearestWalkablePointOrNone) {
    AddFloor(world, 10, 10);
    ASSERT_TRUE(nav.Bake());
    const float nan = std::nanf("");
    // The floor's walkable edge is 0.5 m (the agent radius) inside its 5 m half-width.
    const SampleCase cases[] = {
        {"above the floor", {1, 1.5f, 2}, 2.0f, NavMesh::AllAreas, true, {1, 0, 2}},
        {"beside the floor", {5.5f, 0, 0}, 2.0f, NavMesh::AllAreas, true, {4.5f, 0, 0}},
        {"beyond the radius", {7, 0, 0}, 2.0f, NavMesh::AllAreas, false, {}},
        {"far below", {0, -3, 0}, 2.0f, NavMesh::AllAreas, false, {}},
        {"walkable area bit", {0, 0.5f, 0}, 1.0f, 1, true, {0, 0, 0}},
        {"no areas", {0, 0.5f, 0}, 1.0f, 0, false, {}},
        {"negative radius", {0, 0, 0}, -1.0f, NavMesh::AllAreas, false, {}},
        {"not finite", {nan, 0, 0}, 2.0f, NavMesh::AllAreas, false, {}},
    };
    // The edge is at x = 4.5. From x = 5.5 that is 1.0 m, inside the 2 m radius; from x = 7 it is
    // 2.5 m, so nothing is found.
    for (const SampleCase& c : cases) {
        NavMeshHit hit;
        bool found = nav.SamplePosition(c.source, hit, c.maxDistance, c.areaMask);
        EXPECT_EQ(found, c.found) << c.what;
        EXPECT_EQ(hit.hit, c.found) << c.what;
        // Without a point there is nothing to measure, and a mismatch has already been reported
        // above.
        if (!found || !c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.11f) << c.what;
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.06f) << c.what;
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.11f) << c.what;
        // The distance is the full 3D one from the query point, height included: about 1.5 for the
        // point above the floor.
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.source), 1e-4f) << c.what;
        EXPECT_LE(hit.distance, c.maxDistance) << c.what;
        // The mask names the area that was hit; bit 0 is the walkable one used in the area bit
        // case.
        EXPECT_EQ(hit.mask, 1) << c.what;
    }
}

TEST_F(NavMeshBakeTest, OutOfRangeSettingsFallBackToTheDefaults) {
    AddFloor(world, 10, 10);
    // A zero cell size cannot divide up the floor; the bake still succeeds, but warns.
    nav.buildSettings.cellSize = 0.0f;
    EXPECT_TRUE(nav.Bake());
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "baked with the defaults"));
}

TEST(NavMeshSceneTest, BakesWhenASceneLoads) {
    // The scene builder never calls Bake, so a mesh after LoadNow shows that loading did it.
    SceneManager::Register("NavTestArena", [](World& w) {
        AddFloor(w, 10, 10);
        AddAgent(w, {0, 0, 0});
    });
    SceneManager::Register("NavTestEmpty", [](World& w) { w.CreateGameObject("Nothing"); });
    World world;
    ASSERT_TRUE(world.scenes().LoadNow("NavTestArena"));
    // FindService rather than Service, as in the fixture above: the load itself must have brought
    // the service into being.
    NavMesh* nav = world.FindService<NavMesh>();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->hasMesh());
    auto* agent = world.Find("Agent")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());

    // The next scene has nothing to bake: the old mesh goes with the old scene.
    ASSERT_TRUE(world.scenes().LoadNow("NavTestEmpty"));
    EXPECT_FALSE(nav->hasMesh());
}

}  // namespace
