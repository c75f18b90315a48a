// Auto-posing a hand with nothing to touch (300 steps of five sphere overlaps) beside as many bare
// Bullet sphere contact tests in the same world; and the frame of a player rig standing on a floor,
// with its physical hands (hands:1) and without (hands:0), to tell what the hands add to a frame.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/XRDevices.h"
#include "hands/AutoPoser.h"
#include "hands/HandPoser.h"
#include "scenes/DeviceScript.h"
#include "scenes/HandModelBuilder.h"
#include "scenes/PlayerRig.h"
#include "scenes/ScriptedPlayer.h"

namespace {
using namespace engine;

// Three benchmarks run on two kinds of scene. The first two each build a HandWorld: one calls
// GetAutoPose on its hand, the other moves a bare Bullet sphere through the finger tip points from
// TipPoints, making kOverlapsPerPose contact tests per iteration, the count of a pose that uses
// all its steps. The third builds a player rig fed by scripted devices, warms it up, and times the
// script and the world step together.
constexpr int kOverlapsPerPose = Torvik::AutoPoser::MaxSteps * 5;

// A floor, a ring of static walls and some resting bodies around a hand held up in the air, so the
// queries run against a populated broadphase.
struct HandWorld {
    World world;
    game::HandModelParts hand;

    HandWorld() {
        game::RegisterStockHandPoses();
        auto& floor = world.CreateGameObject("Floor");
        floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<BoxCollider>().SetSize(Vector3(40.0f, 1.0f, 40.0f));
        // Ten rows of twenty crates, their bottoms on the floor's top at y = 0. Crate 110 lands at
        // (0, 0.25, 0), right below the hand's holder but 0.7 under it.
        for (int i = 0; i < 200; ++i) {
            auto& crate = world.CreateGameObject("Crate");
            crate.transform().SetPosition(Vector3(-15.0f + static_cast<float>(i % 20) * 1.5f, 0.25f,
                                                  -15.0f + static_cast<float>(i / 20) * 3.0f));
            crate.AddComponent<BoxCollider>().SetSize(Vector3(0.5f));
            // Every fourth crate gets a body, which makes 50 with one and 150 without.
            if (i % 4 == 0) crate.AddComponent<Rigidbody>();
        }
        world.Build([&] {
            auto& holder = world.CreateGameObject("Holder");
            holder.transform().SetPosition(Vector3(0.0f, 1.2f, 0.0f));
            hand = game::BuildHandModel(world, &holder.transform(), false);
        });
        // A fifth of a simulated second for the bodies to settle before timing.
        for (int i = 0; i < 10; ++i)
            world.Step(0.02f);
    }

    // Returns one point per finger, thumb to pinky, for the hand's current pose. The contact test
    // loop indexes the result modulo 5, so the list must keep five entries.
    std::vector<Vector3> TipPoints() const {
        std::vector<Vector3> points;
        for (const auto* list :
             {&hand.poser->ThumbJoints, &hand.poser->IndexJoints, &hand.poser->MiddleJoints,
              &hand.poser->RingJoints, &hand.poser->PinkyJoints})
            points.push_back(
                hand.poser->GetFingerTipPositionWithOffset(*list, hand.autoPoser->FingerTipRadius));
        return points;
    }
};

void BM_GetAutoPoseNothingToTouch(benchmark::State& state) {
    HandWorld scene;
    int steps = 0;
    for (auto _ : state) {
        auto pose = scene.hand.autoPoser->GetAutoPose();
        benchmark::DoNotOptimize(pose);
        steps += scene.hand.autoPoser->stepCount();
    }
    // Averaged over iterations, this shows whether poses really ran the MaxSteps that
    // kOverlapsPerPose assumes; if it is lower, the two benchmarks did unequal numbers of queries.
    state.counters["steps_per_pose"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetAutoPoseNothingToTouch)->Unit(benchmark::kMicrosecond);

// Bullet calls addSingleResult for each contact point, so one touched object can add several hits.
struct CountContacts : btCollisionWorld::ContactResultCallback {
    int hits = 0;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++hits;
        return 0;
    }
};

void BM_BareBulletSphereContactTests(benchmark::State& state) {
    HandWorld scene;
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Current().bulletWorld();
    const std::vector<Vector3> tips = scene.TipPoints();
    btSphereShape sphere(scene.hand.autoPoser->FingerTipRadius);
    // The probe is not added to the world; contactTest takes it as an outside query. It keeps only
    // a pointer to the shape, so the sphere is declared first and outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kOverlapsPerPose; ++i) {
            const Vector3& p = tips[static_cast<size_t>(i % 5)];
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            CountContacts result;
            bullet.contactTest(&probe, result);
            hits += result.hits;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BareBulletSphereContactTests)->Unit(benchmark::kMicrosecond);

void BM_RigFrame(benchmark::State& state) {
    constexpr float kFrame = 1.0f / 72.0f;
    World world;
    auto& xr = world.Service<XRDevices>();
    xr.AddInputSubsystem();
    world.SetFixedDeltaTime(kFrame);
    game::DeviceScript devices;
    devices.Connect(xr);
    world.Build([&] {
        auto& floor = world.CreateGameObject("Floor");
        floor.SetLayer(8);
        floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<BoxCollider>().SetSize(Vector3(20.0f, 1.0f, 20.0f));
        // The layer mask 1 << 8 has to match the floor's layer 8 for the rig to count the floor as
        // ground.
        game::BuildPlayerRig(
            world, game::PlayerRigSettings{.groundLayers = 1 << 8, .physicalHands = state.range(0) != 0});
    });
    game::ScriptedPlayer player(game::ScriptedPlayerSettings{.kicks = false});
    player.UseDevices(devices);
    // One simulated second, untimed, lets the rig settle on the floor.
    for (int i = 0; i < 72; ++i) {
        player.BeforeFrame(world, kFrame);
        world.Step(kFrame);
    }
    // The script's BeforeFrame is timed along with the step in both variants, so compare hands:1
    // with hands:0 rather than reading either as the cost of the step alone.
    for (auto _ : state) {
        player.BeforeFrame(world, kFrame);
        world.Step(kFrame);
    }
}
BENCHMARK(BM_RigFrame)->ArgName("hands")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
