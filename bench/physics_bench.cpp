// The physics step of our engine beside the same scene built directly on Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using namespace engine;

// One simulated second of falling and first contacts, left out of the timing.
constexpr int kWarmUpSteps = 50;
// A fixed count makes both benchmarks time the same two simulated seconds of the falling pile. It
// also keeps their touching_pairs sums comparable, since those grow with every step.
constexpr int kMeasuredSteps = 100;
// Only the bare world is handed this value. OnFixedStep takes no length, so the comparison holds
// while the engine's fixed step is the same.
constexpr float kStep = 0.02f;
constexpr float kArena = 10.0f;  // half the inner width of the box
constexpr float kFriction = 0.5f;
// A Bullet manifold can keep points whose surfaces are still slightly apart; those with a gap of 1
// cm or more do not count as touching.
constexpr float kTouchDistance = 0.01f;

// Layout casts i % 3 to this type, so the order and the count of the values set the mix of shapes.
enum class Kind { Box, Sphere, Capsule };

struct BodySpec {
    Kind kind;
    bool trigger;
    Vector3 position;
};

// Every tenth body a trigger, the rest cycling box, sphere, capsule, stacked on a 1 m grid.
std::vector<BodySpec> Layout(int count) {
    std::vector<BodySpec> out;
    // 18 bodies a row leave room at the walls and make layers of 324, so 1000 bodies fill 4 layers
    // and 5000 fill 16, below the 20 m wall tops.
    const int perRow = static_cast<int>(2 * kArena) - 2;
    for (int i = 0; i < count; ++i) {
        int x = i % perRow, z = (i / perRow) % perRow, y = i / (perRow * perRow);
        // Small shifts from 0 to about 0.09 m keep the stacks from lining up exactly, and repeat
        // identically in each run. For i = 20, 740 % 7 = 5 gives 0.07 m.
        float jitter = 0.1f * static_cast<float>((i * 37) % 7) / 7.0f;
        out.push_back({static_cast<Kind>(i % 3), i % 10 == 9,
                       Vector3(-kArena + 1.5f + x + jitter, 1.0f + y * 1.0f, -kArena + 1.5f + z - jitter)});
    }
    return out;
}

struct WallSpec {
    Vector3 center, size;
};
std::vector<WallSpec> Walls() {
    // The extra 2 m carries the floor under the 1 m thick walls. Their inner faces lie at 10 m
    // from the centre and the floor's top at y = 0.
    float w = 2 * kArena + 2;
    return {{Vector3(0, -0.5f, 0), Vector3(w, 1, w)},
            {Vector3(-kArena - 0.5f, 10, 0), Vector3(1, 20, w)},
            {Vector3(kArena + 0.5f, 10, 0), Vector3(1, 20, w)},
            {Vector3(0, 10, -kArena - 0.5f), Vector3(w, 20, 1)},
            {Vector3(0, 10, kArena + 0.5f), Vector3(w, 20, 1)}};
}

// Gives the engine's contact callbacks a receiver on every body, so that their delivery is part of
// the measured step. The walk over the manifolds plays this part in the bare world.
class ContactCounter : public Behaviour {
public:
    int calls = 0;
    void OnCollisionEnter(const Collision&) override { ++calls; }
    void OnCollisionStay(const Collision&) override { ++calls; }
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
};

void BM_EngineStep(benchmark::State& state) {
    World world;
    auto material = std::make_shared<PhysicMaterial>();
    material->dynamicFriction = kFriction;
    // Bullet multiplies the two frictions by default, 0.5 * 0.5 = 0.25, so the engine is set to
    // combine them the same way.
    material->frictionCombine = PhysicMaterialCombine::Multiply;
    material->bounceCombine = PhysicMaterialCombine::Multiply;
    for (const WallSpec& w : Walls()) {
        GameObject& go = world.CreateGameObject("Wall");
        go.transform().SetPosition(w.center);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(w.size);
        box.SetSharedMaterial(material);
    }
    std::vector<ContactCounter*> counters;
    for (const BodySpec& b : Layout(static_cast<int>(state.range(0)))) {
        GameObject& go = world.CreateGameObject("Body");
        go.transform().SetPosition(b.position);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetAngularDrag(0.0f);
        // Puts the spin limit out of reach, as the bare bodies are given none.
        rb.SetMaxAngularVelocity(1e9f);
        Collider* c = nullptr;
        if (b.kind == Kind::Box) {
            auto& box = go.AddComponent<BoxCollider>();
            box.SetSize(Vector3(0.5f));
            c = &box;
        } else if (b.kind == Kind::Sphere) {
            auto& sphere = go.AddComponent<SphereCollider>();
            sphere.SetRadius(0.25f);
            c = &sphere;
        } else {
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.2f);
            // This height includes both round ends. Bullet's capsule takes the length between the
            // end centres, hence 0.8 - 2 * 0.2 = 0.4 in the bare scene.
            capsule.SetHeight(0.8f);
            c = &capsule;
        }
        c->SetIsTrigger(b.trigger);
        c->SetSharedMaterial(material);
        counters.push_back(&go.AddComponent<ContactCounter>());
    }
    PhysicsWorld& physics = PhysicsWorld::Current();
    for (int i = 0; i < kWarmUpSteps; ++i)
        physics.OnFixedStep();
    int64_t pairs = 0;
    for (auto _ : state) {
        // The physics step is called directly rather than through World::Step, so the rest of a
        // frame stays out of the time.
        physics.OnFixedStep();
        pairs += physics.activePairCount();
    }
    int64_t calls = 0;
    for (ContactCounter* c : counters)
        calls += c->calls;
    state.counters["touching_pairs"] = static_cast<double>(pairs);
    state.counters["callbacks"] = static_cast<double>(calls);
}

void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Only active bodies get their bounds refreshed each step, so sleeping ones and the walls cost
    // nothing there.
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const WallSpec& w : Walls()) {
        // Bullet boxes take half extents, while WallSpec holds full sizes.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) * 0.5f));
        // Mass 0 makes the body static. Without a motion state, its place comes from
        // m_startWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes.back().get());
        info.m_startWorldTransform.setOrigin(btVector3(w.center.x, w.center.y, w.center.z));
        info.m_friction = kFriction;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    for (const BodySpec& b : Layout(static_cast<int>(state.range(0)))) {
        if (b.kind == Kind::Box)
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)));
        else if (b.kind == Kind::Sphere)
            shapes.push_back(std::make_unique<btSphereShape>(0.25f));
        else
            shapes.push_back(std::make_unique<btCapsuleShape>(0.2f, 0.4f));
        btVector3 inertia;
        // Left at zero, the inertia would keep the body from ever rotating.
        shapes.back()->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(b.position.x, b.position.y, b.position.z));
        info.m_friction = kFriction;
        info.m_angularDamping = 0.0f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(0.1f, 0.1f);
        // Such a body still gets manifolds, so walk counts its touches, but the solver does not
        // push it and it falls through the floor.
        if (b.trigger)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The world keeps a plain pointer. Moving the unique_ptr into bodies leaves the body at
        // the same address.
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    // The listener: one walk over the manifolds, counting touching pairs.
    auto walk = [&] {
        int touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() < kTouchDistance) {
                    ++touching;
                    // One close point is enough: a box resting on four points is one touching
                    // pair.
                    break;
                }
        }
        return touching;
    };
    for (int i = 0; i < kWarmUpSteps; ++i) {
        // With 0 substeps Bullet advances once by exactly kStep, with no time carried over or
        // interpolated.
        world.stepSimulation(kStep, 0);
        walk();
    }
    int64_t pairs = 0;
    for (auto _ : state) {
        world.stepSimulation(kStep, 0);
        pairs += walk();
    }
    state.counters["touching_pairs"] = static_cast<double>(pairs);
    // The bodies are destroyed before the world, being declared after it, so they must be taken
    // out of it first.
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
}

BENCHMARK(BM_BareBulletStep)->Arg(1000)->Arg(5000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineStep)->Arg(1000)->Arg(5000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);

}  // namespace
