// Frame cost of the shipped combat arena ("SceneCombatArena") with many enemies alive, beside the
// bare libraries doing the physics and crowd work of the same scene in the same run, and the wall
// time of one whole default session as the main job plays it.
//
// BM_ArenaFrame/N/H: N enemies stand on the spawn ring and chase the scripted (non-kicking) player, who
// wears the headset and holds the controllers on the default simulated devices, the spawner's attacker
// limit raised to N; H is 1 with the player rig's physical hands, 0 without. "frame_us" is one whole
// World::Step (with the scripted player's step); "bare_us" is one btDiscreteDynamicsWorld::stepSimulation
// plus one dtCrowd::update of the same world, and "bare_moved_us" the same with the enemies' kinematic
// capsules put where their agents are, as the frame does; "ratio" and "ratio_moved" are frame_us over
// each; "us_per_enemy" is frame_us / N; "budget_pct" compares frame_us with a 90 Hz frame (11.1 ms).
// BM_WholeSession: the main job's default run (300 s at 72 Hz, seed 1) through ArenaRunner.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <recastnavigation/DetourCrowd.h>

#include "combat/VREnemyAI.h"
#include "combat/VREnemyIdentity.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevices.h"
#include "scenes/ArenaRunner.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/DeviceScript.h"
#include "scenes/ScriptedPlayer.h"
#include "session/VRPlayerHealth.h"

namespace {
using namespace game;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 72.0f;
constexpr double kBudgetUs = 1e6 / 90.0;
constexpr int kWarmUpFrames = 4 * 72;  // every enemy has started and is chasing
constexpr int kBlock = 36;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void PlaceEnemies(engine::World& world, int count) {
    const char* kinds[] = {kStalkerTemplate, kProwlerTemplate};
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
        const float radius = 5.0f + static_cast<float>(i % 11);
        const engine::Vector3 at(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
        engine::GameObject* prefab = engine::Resources::Load(kinds[i % 2]);
        engine::GameObject& enemy = world.Instantiate(*prefab, at, engine::Quaternion(1, 0, 0, 0));
        if (auto* identity = enemy.GetComponent<VREnemyIdentity>()) identity->AssignName("Bench");
    }
}

// An enemy's kinematic capsule in Bullet and the crowd agent that carries it.
struct CarriedBody {
    btRigidBody* body;
    int agent;
    btVector3 offset;  // the body's origin (its centre of mass) from the agent's position
};

// Pairs every enemy's body with the crowd agent standing where the enemy's agent is.
std::vector<CarriedBody> CarriedBodies(engine::World& world, dtCrowd& crowd) {
    std::vector<CarriedBody> out;
    for (VREnemyAI* enemy : world.FindObjectsOfType<VREnemyAI>()) {
        auto* rigidbody = enemy->GetComponent<engine::Rigidbody>();
        auto* agent = enemy->GetComponent<engine::NavMeshAgent>();
        if (!rigidbody || !agent || !agent->isOnNavMesh() || !rigidbody->bulletBody()) continue;
        const engine::Vector3 at = agent->nextPosition();
        int nearest = -1;
        float best = 1e9f;
        for (int i = 0; i < crowd.getAgentCount(); ++i) {
            const dtCrowdAgent* a = crowd.getAgent(i);
            if (!a->active) continue;
            const float d = engine::Distance(at, engine::Vector3(a->npos[0], a->npos[1], a->npos[2]));
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        if (nearest < 0) continue;
        btRigidBody* body = rigidbody->bulletBody();
        out.push_back({body, nearest, body->getWorldTransform().getOrigin() - btVector3(at.x, at.y, at.z)});
    }
    return out;
}

void MoveCarriedBodies(btDiscreteDynamicsWorld& bullet, dtCrowd& crowd,
                       const std::vector<CarriedBody>& carried) {
    for (const CarriedBody& c : carried) {
        const float* p = crowd.getAgent(c.agent)->npos;
        btTransform frame = c.body->getWorldTransform();
        frame.setOrigin(btVector3(p[0], p[1], p[2]) + c.offset);
        c.body->setWorldTransform(frame);
        bullet.updateSingleAabb(c.body);
    }
}

void BM_ArenaFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    // The spawner brings nobody in (its screen limit is 0) but lets every placed enemy attack.
    RegisterCombatArenaScenes(CombatArenaSettings{.sessionDuration = 86400.0f,
                                                  .storyMode = true,
                                                  .totalEnemies = 0,
                                                  .maxEnemiesOnScreen = 0,
                                                  .maxSimultaneousAttackers = enemies,
                                                  .physicalHands = state.range(1) != 0});
    engine::World world;
    auto& xr = world.Service<engine::XRDevices>();
    xr.SetDisplayRefreshRate(72.0f);
    xr.AddInputSubsystem();
    world.SetFixedDeltaTime(kFrame);
    // The runner's default devices, worn and held by the scripted player as in the main job.
    DeviceScript devices;
    devices.Connect(xr);
    world.scenes().LoadNow(kCombatArenaSceneName);
    // The player must outlive the measurement.
    world.FindObjectOfType<VRPlayerHealth>()->maxHealth = 1e9f;
    PlaceEnemies(world, enemies);
    ScriptedPlayer player(ScriptedPlayerSettings{.kicks = false});
    player.UseDevices(devices);
    auto frame = [&] {
        player.BeforeFrame(world, kFrame);
        world.Step(kFrame);
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();

    auto& bullet = world.Service<engine::PhysicsWorld>().bulletWorld();
    dtCrowd& crowd = world.Service<engine::NavMesh>().crowd()->detourCrowd();
    const std::vector<CarriedBody> carried = CarriedBodies(world, crowd);
    double frameUs = 0, bareUs = 0, bareMovedUs = 0;
    long frames = 0, bareSteps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            frame();
        frameUs += Micros(Clock::now() - t0);
        frames += kBlock;
        t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            bullet.stepSimulation(kFrame, 0, kFrame);
            crowd.update(kFrame, nullptr);
        }
        bareUs += Micros(Clock::now() - t0);
        t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            bullet.stepSimulation(kFrame, 0, kFrame);
            crowd.update(kFrame, nullptr);
            MoveCarriedBodies(bullet, crowd, carried);
        }
        bareMovedUs += Micros(Clock::now() - t0);
        bareSteps += kBlock;
    }
    int alive = 0;
    for (const VREnemyAI* enemy : world.FindObjectsOfType<VREnemyAI>())
        if (enemy->currentState != EnemyState::Dead) ++alive;
    const double perFrame = frameUs / static_cast<double>(frames);
    const double perBare = bareUs / static_cast<double>(bareSteps);
    const double perBareMoved = bareMovedUs / static_cast<double>(bareSteps);
    state.counters["enemies"] = alive;
    state.counters["carried"] = static_cast<double>(carried.size());
    state.counters["frame_us"] = perFrame;
    state.counters["bare_us"] = perBare;
    state.counters["bare_moved_us"] = perBareMoved;
    state.counters["ratio"] = perBare > 0 ? perFrame / perBare : 0;
    state.counters["ratio_moved"] = perBareMoved > 0 ? perFrame / perBareMoved : 0;
    state.counters["us_per_enemy"] = perFrame / enemies;
    state.counters["budget_pct"] = 100.0 * perFrame / kBudgetUs;
}
BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"enemies", "hands"})
    ->Args({5, 1})
    ->Args({10, 1})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond);

void BM_WholeSession(benchmark::State& state) {
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("arena-bench-" + std::to_string(::getpid()) + ".json");
    ArenaOptions options;
    options.prefsFile = prefs;
    double simulated = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        ArenaRunner runner;
        benchmark::DoNotOptimize(runner.Run(options, out, err));
        simulated = runner.summary().simulatedSeconds;
    }
    std::filesystem::remove(prefs);
    std::filesystem::remove(std::filesystem::path(prefs) += ".lock");
    state.counters["simulated_s"] = simulated;
}
BENCHMARK(BM_WholeSession)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
