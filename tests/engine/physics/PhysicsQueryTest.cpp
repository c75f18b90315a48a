/*
 * Checks rays, casts and overlaps against four boxes in a row along +Z. The fixture builds a new
 * world and the row before each test; a test then changes a box or adds objects and compares the
 * names that come back. Names joins them by commas, so one string comparison covers both content
 * and order: near to far for rays, creation order for overlaps. The short-ray suite at the end has
 * a world of its own with one floor box.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// Along +Z from the origin: a trigger at 3, a box at 5, an "Ignore Raycast" box at 7, a layer-8
// box at 9 (all 1 m wide).
struct PhysicsQueryTest : ::testing::Test {
    World world;
    GameObject* trigger = nullptr;
    GameObject* box = nullptr;
    GameObject* ignored = nullptr;
    GameObject* layer8 = nullptr;
    void SetUp() override {
        // The boxes are 1 m wide, so their near faces lie half a metre before their centres, at
        // 2.5, 4.5, 6.5 and 8.5. The expected ray distances below are these numbers.
        trigger = &MakeBox(world, "Trigger", Vector3(0, 0, 3));
        trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
        box = &MakeBox(world, "Box", Vector3(0, 0, 5));
        ignored = &MakeBox(world, "Ignored", Vector3(0, 0, 7));
        ignored->SetLayer(2);
        layer8 = &MakeBox(world, "Layer8", Vector3(0, 0, 9));
        layer8->SetLayer(8);
    }
    // Keeps the order of the hits instead of sorting, so a comparison also fails on a wrong order.
    // No hits give an empty string.
    static std::string Names(const std::vector<RaycastHit>& hits) {
        std::string s;
        for (const auto& h : hits)
            s += (s.empty() ? "" : ",") + h.collider->gameObject().name();
        return s;
    }
    static std::string Names(const std::vector<Collider*>& found) {
        std::string s;
        for (const auto* c : found)
            s += (s.empty() ? "" : ",") + c->gameObject().name();
        return s;
    }
};

struct RayCase {
    const char* label;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    // Matters in the rows with UseGlobal; Ignore and Collide give the same result whatever this
    // flag says.
    bool globalHitsTriggers;
    const char* nearest;  // "" for no hit
    float distance;
    const char* all;
};

TEST_F(PhysicsQueryTest, RaycastsHonourDistanceMaskAndTriggerChoice) {
    const int l8 = 1 << 8;
    const RayCase cases[] = {
        {"defaults hit the trigger", Infinity, Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, true, "Trigger", 2.5f, "Trigger,Box,Layer8"},
        {"ignore triggers", Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true,
         "Box", 4.5f, "Box,Layer8"},
        {"global off", Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false,
         "Box", 4.5f, "Box,Layer8"},
        {"collide overrides global off", Infinity, Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Collide, false, "Trigger", 2.5f, "Trigger,Box,Layer8"},
        {"all layers include Ignore Raycast", Infinity, Physics::AllLayers, QueryTriggerInteraction::Ignore,
         true, "Box", 4.5f, "Box,Ignored,Layer8"},
        {"only layer 8", Infinity, l8, QueryTriggerInteraction::UseGlobal, true, "Layer8", 8.5f, "Layer8"},
        {"short ray", 2.0f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "", 0.0f, ""},
        {"ray ends inside the box range", 5.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore, true,
         "Box", 4.5f, "Box"},
    };
    for (const RayCase& c : cases) {
        // Set again for each row, since the flag outlives the query and a false from one row would
        // otherwise decide the next. The last row leaves it true.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        bool got = Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(got, std::string(c.nearest) != "") << c.label;
        if (got) {
            EXPECT_EQ(hit.collider->gameObject().name(), c.nearest) << c.label;
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.label;
            // The ray starts at the origin and runs along +Z, so the z of the hit point equals the
            // distance, and the face it meets points back along -Z.
            EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.label;
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.label;
            EXPECT_EQ(hit.transform.get(), &hit.collider->transform()) << c.label;
        }
        // The list holds what lies within the distance, not just the nearest hit. A 5 m ray
        // reaches the face at 4.5 but not the one at 6.5, so its list is Box alone.
        EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), c.maxDistance, c.mask, c.triggers)),
                  c.all)
            << c.label;
        EXPECT_EQ(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), c.maxDistance, c.mask, c.triggers), got)
            << c.label;
    }
}

TEST_F(PhysicsQueryTest, LinecastAndSphereCast) {
    RaycastHit hit;
    // This line stops at z = 2, short of the trigger's face at 2.5. The next one ends at z = 6,
    // past the box but before the ignored box at 6.5.
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 0, 2), hit));
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 0, 6), hit, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Box");

    // A sphere of radius 0.5 passing 0.8 m beside the boxes' centres still touches their edge, when its
    // centre is 0.4 m before the face.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.8f, 0, 0), 0.5f, Vector3(0, 0, 1), hit, Infinity,
                                    Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Box");
    // The sphere's path runs 0.8 - 0.5 = 0.3 m beside the edge, so it touches when its centre is
    // sqrt(0.25 - 0.09) = 0.4 m before the face at 4.5.
    EXPECT_NEAR(hit.distance, 4.1f, 0.03f);
    // A plain ray on the same line misses, which shows that the hit above came from the radius.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.8f, 0, 0), Vector3(0, 0, 1), 100.0f,
                                  Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Names(Physics::SphereCastAll(Vector3(0.8f, 0, 0), 0.5f, Vector3(0, 0, 1))),
              "Trigger,Box,Layer8");
}

TEST_F(PhysicsQueryTest, OverlapsComeInCreationOrder) {
    // The sphere spans z from 3 to 9 and touches all four. Box and Ignored are the nearest to its
    // centre, yet Trigger comes first, so the order is not by distance. The default mask here
    // includes layer 2, unlike that of CheckSphere below.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 0, 6), 3.0f)), "Trigger,Box,Ignored,Layer8");
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 0, 6), 3.0f, Physics::DefaultRaycastLayers,
                                           QueryTriggerInteraction::Ignore)),
              "Box,Layer8");
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(0, 0, 5), Vector3(0.2f))), "Box");
    // Taken as half extents, 0.45 spans z from 3.55 to 4.45, just inside the gap from 3.5 to 4.5.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(0, 0, 4), Vector3(0.2f, 0.2f, 0.45f))), "")
        << "the gap between trigger and box";
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 5), 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0, 7), 0.1f)) << "Ignore Raycast is not in the default mask";
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 7), 0.1f, Physics::AllLayers));
}

TEST_F(PhysicsQueryTest, DisabledCollidersAndInactiveObjectsAreNeverHit) {
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    trigger->SetActive(false);
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), Infinity, Physics::AllLayers)),
              "Ignored,Layer8");
    // The sphere spans z from 2.4 to 5.6, over both the inactive trigger and the disabled box, and
    // stops before the ignored box at 6.5.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 0, 4), 1.6f)), "");
    // Enabling takes effect for the next query, with no physics step between.
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 5), 0.1f));
}

TEST_F(PhysicsQueryTest, QueriesSeeATransformMovedThisFrame) {
    // Box was created before the other two but now lies farthest away, so finding it last also
    // proves that ray hits are sorted by distance.
    box->transform().SetPosition(Vector3(0, 0, 20));
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), Infinity, Physics::AllLayers,
                                        QueryTriggerInteraction::Ignore)),
              "Ignored,Layer8,Box");
}

TEST_F(PhysicsQueryTest, BadQueryInputIsRefused) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(std::nanf("")), Vector3(0, 0, 1), hit));
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "non-finite"));
    // A zero vector gives no direction to cast along, so the answer is no hit. The negative radius
    // below gives an empty list although its centre lies inside the box.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), hit));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 5), -1.0f).empty());
}

TEST_F(PhysicsQueryTest, ClosestPointAndBounds) {
    auto* c = box->GetComponent<BoxCollider>();
    Vector3 p = c->ClosestPoint(Vector3(3, 0, 5));
    EXPECT_NEAR(p.x, 0.5f, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f, 1e-3f);
    EXPECT_EQ(c->ClosestPoint(Vector3(0.1f, 0, 5)), Vector3(0.1f, 0, 5)) << "inside";
    Bounds b = c->bounds();
    EXPECT_NEAR(b.center.z, 5.0f, 1e-4f);
    EXPECT_NEAR(b.size.x, 1.0f, 1e-4f);
    EXPECT_TRUE(b.Contains(Vector3(0.4f, 0.4f, 5.4f)));

    GameObject& capsule = world.CreateGameObject("Capsule");
    auto& cap = capsule.AddComponent<CapsuleCollider>();
    cap.SetDirection(0);
    // Direction 0 lays the capsule along X: its default length of 2 shows up in x and its diameter
    // of 1 in y.
    EXPECT_NEAR(cap.bounds().size.x, 2.0f, 1e-4f);
    EXPECT_NEAR(cap.bounds().size.y, 1.0f, 1e-4f);
    Vector3 q = cap.ClosestPoint(Vector3(0, 3, 0));
    EXPECT_NEAR(q.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, MeshCollidersConvexAndTriangles) {
    GameObject& floor = world.CreateGameObject("Floor");
    floor.transform().SetPosition(Vector3(0, -10, 0));
    auto& mesh = floor.AddComponent<MeshCollider>();
    // Two triangles form a 10 m square in the object's own space. The right-hand rule on this
    // vertex order gives normals along +Y, towards the ray and the falling rock.
    mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 0, 1), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider.get(), &mesh);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);

    GameObject& rock = world.CreateGameObject("Rock");
    rock.transform().SetPosition(Vector3(0, -5, 0));
    auto& hull = rock.AddComponent<MeshCollider>();
    // A convex mesh is built from its points, so the eight cube corners come with an empty index
    // list.
    hull.SetConvex(true);
    hull.SetMesh(
        {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
        {});
    rock.AddComponent<Rigidbody>();
    // The cube's half height is 1, so it comes to rest at -10 + 1 = -9. The 4 m fall takes about
    // 0.9 s, and 100 steps give 2 s, which leaves time to settle.
    for (int i = 0; i < 100; ++i)
        world.Step(0.02f);
    EXPECT_NEAR(rock.transform().position().y, -9.0f, 0.05f) << "the hull rests on the triangle floor";

    // Indices 1 and 2 point past the single vertex, so the mesh is reported in the log.
    mesh.SetMesh({{0, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "bad mesh triangles"));
}

}  // namespace

// Rays that start just above a surface (a teleport arc is a chain of 1 cm rays) must still hit it.
struct ShortRay {
    float height;     // start above the top face, metres
    float tolerance;  // of the reported distance: Bullet's GJK reports a start within 1 mm at 0
    friend void PrintTo(const ShortRay& r, std::ostream* os) { *os << r.height; }
};

class ShortRayAboveBoxTest : public ::testing::TestWithParam<ShortRay> {};

TEST_P(ShortRayAboveBoxTest, HitsTheTopAtItsDistance) {
    World world;
    MakeBox(world, "Floor", Vector3(0, -0.5f, 0));  // top face at y = 0
    const float height = GetParam().height;
    // Both lengths reach the face even from the greatest height, 0.1 m, so the length must not
    // change the reported distance.
    for (float length : {0.5f, 1.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(0.1f, height, 0.2f), Vector3(0, -1, 0), hit, length))
            << "length " << length;
        EXPECT_NEAR(hit.distance, height, GetParam().tolerance);
        EXPECT_NEAR(hit.point.y, 0.0f, GetParam().tolerance);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, ShortRayAboveBoxTest,
                         ::testing::Values(ShortRay{0.001f, 0.0011f}, ShortRay{0.002f, 1e-4f},
                                           ShortRay{0.005f, 1e-4f}, ShortRay{0.02f, 1e-4f},
                                           ShortRay{0.1f, 1e-4f}),
                         [](const ::testing::TestParamInfo<ShortRay>& info) {
                             // Adding 0.5 before the cast rounds to the nearest millimetre; plain
                             // truncation could turn a product just under 5 into 4. Suite names
                             // must be unique, and these heights give 1, 2, 5, 20 and 100.
                             return std::to_string(static_cast<int>(info.param.height * 1000.0f + 0.5f)) +
                                    "mm";
                         });
