/*
 * Checks that a query sees scene changes made since the last one, although no physics step runs in
 * between. Each case probes a spot that must be empty, applies one change and probes again. A
 * separate test counts the transform walks, so that moving objects without colliders costs none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "support/CaseNames.h"

using namespace engine;
using namespace physics_test;

namespace {

// A box under a parent, a resting ball and a probe sphere the queries look through.
struct SyncScene {
    // Must stay the first member: the initialisers of parent and bystander below already create
    // objects in it.
    World world;
    GameObject& parent = world.CreateGameObject("Parent");
    GameObject* box = nullptr;
    GameObject* ball = nullptr;
    GameObject& bystander = world.CreateGameObject("Bystander");

    SyncScene() {
        box = &MakeBox(world, "Box", Vector3(0.0f), Vector3(0.2f));
        box->transform().SetParent(&parent.transform());
        ball = &MakeBall(world, "Ball", Vector3(0.0f, 0.0f, 5.0f), 0.1f);
        ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
        // Brings the physics side up to date with the finished scene, so a test starts with no
        // setup changes pending.
        PhysicsWorld::Current().SyncTransforms();
    }
    bool Touches(const Vector3& at, int mask = Physics::AllLayers) {
        return !Physics::OverlapSphere(at, 0.05f, mask).empty();
    }
};

struct SyncCase {
    // Prints the name for a failing case, as the stored function has no readable form.
    friend void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::function<void(SyncScene&)> change;
    Vector3 probe;  // where the changed collider is afterwards
    int mask = Physics::AllLayers;
};

class PhysicsSyncChanges : public ::testing::TestWithParam<SyncCase> {};

// Between two queries, with no physics step: the second query sees the change.
TEST_P(PhysicsSyncChanges, TheNextQuerySeesTheChange) {
    const SyncCase& c = GetParam();
    SyncScene scene;
    // Shows that the spot was empty and also syncs the old state, so the change is the one thing
    // the second probe has to pick up.
    EXPECT_FALSE(scene.Touches(c.probe, c.mask));
    c.change(scene);
    EXPECT_TRUE(scene.Touches(c.probe, c.mask));
}

// GrownCollider: 0.2 m times 20 is 4 m, so the box reaches x = 2 and covers the probe at 1.5.
// NewLayerUnderAMask: the box already lies at the probe, and the mask hides it until its layer
// changes.
INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsSyncChanges,
    ::testing::Values(
        SyncCase{"MovedCollider",
                 [](SyncScene& s) { s.box->transform().SetPosition(Vector3(2.0f, 0.0f, 0.0f)); },
                 Vector3(2.0f, 0.0f, 0.0f)},
        SyncCase{"MovedParent",
                 [](SyncScene& s) { s.parent.transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f)); },
                 Vector3(0.0f, 3.0f, 0.0f)},
        SyncCase{"TurnedParentSwingsAnOffsetChild",
                 [](SyncScene& s) {
                     s.box->transform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
                     // Syncs the child at x = 1 first, so that the parent's turn alone must carry
                     // it to z = 1.
                     s.Touches(Vector3(0.0f));
                     s.parent.transform().SetRotation(Euler(0.0f, -90.0f, 0.0f));
                 },
                 Vector3(0.0f, 0.0f, 1.0f)},
        SyncCase{"GrownCollider", [](SyncScene& s) { s.box->transform().SetLocalScale(Vector3(20.0f)); },
                 Vector3(1.5f, 0.0f, 0.0f)},
        SyncCase{"MovedBody",
                 [](SyncScene& s) { s.ball->transform().SetPosition(Vector3(0.0f, 0.0f, 7.0f)); },
                 Vector3(0.0f, 0.0f, 7.0f)},
        SyncCase{"NewLayerUnderAMask", [](SyncScene& s) { s.box->SetLayer(8); }, Vector3(0.0f), 1 << 8},
        SyncCase{"SwitchedOnCollider",
                 [](SyncScene& s) {
                     auto& extra = s.bystander.AddComponent<BoxCollider>();
                     extra.SetEnabled(false);
                     // This query runs while the collider is off. The object then moves before it
                     // is switched on, so the collider must appear at the new place and not where
                     // it was added.
                     s.Touches(Vector3(0.0f, -4.0f, 0.0f));
                     s.bystander.transform().SetPosition(Vector3(0.0f, -4.0f, 0.0f));
                     extra.SetEnabled(true);
                 },
                 Vector3(0.0f, -4.0f, 0.0f)}),
    testsupport::CaseName());

TEST(PhysicsSync, MovingObjectsWithoutCollidersNeedsNoWalk) {
    SyncScene scene;
    PhysicsWorld& physics = PhysicsWorld::Current();
    // Read after the scene is built, so the walks of the setup do not count.
    const int walks = physics.transformSyncWalks();
    for (int i = 0; i < 100; ++i) {
        scene.bystander.transform().SetPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
        scene.Touches(Vector3(0.0f));
    }
    EXPECT_EQ(physics.transformSyncWalks(), walks);
    // The box has a collider, so this one move costs exactly one walk.
    scene.box->transform().SetPosition(Vector3(0.5f, 0.0f, 0.0f));
    scene.Touches(Vector3(0.0f));
    EXPECT_EQ(physics.transformSyncWalks(), walks + 1);
}

}  // namespace
