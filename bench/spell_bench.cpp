// What magic projectiles in flight add to the arena's frame, beside what as many bodies of the same
// kind cost bare Bullet, in the same run.
//
// BM_SpellsInFlight/N: the shipped combat arena ("SceneCombatArena") with 50 enemies chasing the
// scripted (non-kicking) player, and N Fireballs thrown as the spellcaster throws them (a free body
// without gravity on continuous detection, 20 m/s, destroyed after 5 s) up over the crowd from the
// player's chest, each thrown again as it expires. "frame_us" is one whole World::Step with the
// player's step; "spell_us" what one projectile adds to it (over N = 0 in the same run).
// Times are the thread's processor time. "bare_us" steps a bare btDiscreteDynamicsWorld holding the arena's floor and pillars and N
// continuous-detection spheres of the spell's size, launched and reset the same way; "body_us" what
// one sphere adds to it; "ratio" is spell_us / body_us; "budget_pct" compares frame_us with a 90 Hz
// frame (11.1 ms).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include "combat/VREnemyIdentity.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevices.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/DeviceScript.h"
#include "scenes/ScriptedPlayer.h"
#include "session/VRPlayerHealth.h"

namespace {
using namespace game;
using engine::Vector3;

constexpr float kFrame = 1.0f / 72.0f;
constexpr double kBudgetUs = 1e6 / 90.0;
constexpr int kEnemies = 50;
constexpr int kWarmUpFrames = 4 * 72;
constexpr int kBlock = 36;
constexpr float kSpeed = 20.0f, kFlight = 5.0f;  // the Fireball slot: 100 m at 20 m/s
constexpr float kSpellRadius = 0.5f * 0.3f;      // the template's sphere at its scale
const Vector3 kChest(0.0f, 1.4f, 0.0f);

// The thread's own processor time: the machine's other work does not count.
double NowMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e6 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_nsec);
}

// The i-th throw: 20 degrees up, round the player by the golden angle, clear of every enemy.
Vector3 Direction(int i) {
    const float around = static_cast<float>(i) * 2.39996f, up = engine::Deg2Rad * 20.0f;
    return Vector3(std::cos(up) * std::sin(around), std::sin(up), std::cos(up) * std::cos(around));
}

// The figures of N = 0, measured first, that the later counts are taken against.
double baseFrameUs = 0, baseBareUs = 0;

struct ArenaWithSpells {
    engine::World world;
    DeviceScript devices;
    ScriptedPlayer player{ScriptedPlayerSettings{.kicks = false}};
    std::vector<engine::Ref<engine::GameObject>> spells;
    int thrown = 0;

    explicit ArenaWithSpells(int count) : spells(static_cast<size_t>(count)) {
        RegisterCombatArenaScenes(CombatArenaSettings{.sessionDuration = 86400.0f,
                                                      .totalEnemies = 0,
                                                      .maxEnemiesOnScreen = 0,
                                                      .maxSimultaneousAttackers = kEnemies});
        auto& xr = world.Service<engine::XRDevices>();
        xr.SetDisplayRefreshRate(72.0f);
        xr.AddInputSubsystem();
        world.SetFixedDeltaTime(kFrame);
        devices.Connect(xr);
        world.scenes().LoadNow(kCombatArenaSceneName);
        world.FindObjectOfType<VRPlayerHealth>()->maxHealth = 1e9f;
        const char* kinds[] = {kStalkerTemplate, kProwlerTemplate};
        for (int i = 0; i < kEnemies; ++i) {
            const float angle = static_cast<float>(i) * 2.39996f, radius = 5.0f + static_cast<float>(i % 11);
            engine::GameObject& enemy =
                world.Instantiate(*engine::Resources::Load(kinds[i % 2]),
                                  Vector3(radius * std::sin(angle), 0.0f, radius * std::cos(angle)),
                                  engine::Quaternion(1, 0, 0, 0));
            enemy.GetComponent<VREnemyIdentity>()->AssignName("Bench");
        }
        player.UseDevices(devices);
    }

    // As VRSpecialAttackManager throws a full charge. The first flights are cut short in turn, so the
    // throws come spread over the flight time.
    void Throw(engine::Ref<engine::GameObject>& slot, float flight) {
        engine::GameObject& spell = world.Instantiate(*engine::Resources::Load(kFireballTemplate), kChest,
                                                      engine::Quaternion(1, 0, 0, 0));
        spell.SetTag(kFireballTemplate);
        auto* body = spell.GetComponent<engine::Rigidbody>();
        body->SetIsKinematic(false);
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        body->SetVelocity(Direction(thrown++) * kSpeed);
        world.Destroy(&spell, flight);
        slot = &spell;
    }

    void Frame() {
        for (size_t i = 0; i < spells.size(); ++i)
            if (!spells[i])
                Throw(spells[i], thrown < static_cast<int>(spells.size())
                                     ? kFlight * static_cast<float>(i + 1) / static_cast<float>(spells.size())
                                     : kFlight);
        player.BeforeFrame(world, kFrame);
        world.Step(kFrame);
    }
};

// The arena's floor and pillars in a world of its own, with count spheres flying as the spells do.
struct BareSpheres {
    static constexpr int kStaticGroup = 1, kSphereGroup = 2;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btMotionState>> motions;
    std::vector<int> age;  // steps since the sphere's throw
    int thrown = 0;

    explicit BareSpheres(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        AddStatic(btVector3(20, 0.5f, 20), btVector3(0, -0.5f, 0));
        for (float x : {-18.0f, 18.0f})
            for (float z : {-18.0f, 18.0f})
                AddStatic(btVector3(1, 1.5f, 1), btVector3(x, 1.5f, z));
        shapes.push_back(std::make_unique<btSphereShape>(kSpellRadius));
        btSphereShape* sphere = static_cast<btSphereShape*>(shapes.back().get());
        btVector3 inertia;
        sphere->calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < count; ++i) {
            motions.push_back(std::make_unique<btDefaultMotionState>());
            bodies.push_back(std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1.0f, motions.back().get(), sphere, inertia)));
            btRigidBody& body = *bodies.back();
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
            body.setCcdMotionThreshold(0.5f * kSpellRadius);
            body.setCcdSweptSphereRadius(0.5f * kSpellRadius);
            body.setActivationState(DISABLE_DEACTIVATION);
            // The spells' layer meets the enemies and the ground, never other spells.
            world.addRigidBody(&body, kSphereGroup, kStaticGroup);
            age.push_back(FlightSteps() * (count - i - 1) / count);
            Throw(body);
        }
    }
    void AddStatic(const btVector3& halfExtents, const btVector3& at) {
        shapes.push_back(std::make_unique<btBoxShape>(halfExtents));
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0.0f, motions.back().get(), shapes.back().get())));
        world.addRigidBody(bodies.back().get(), kStaticGroup, kSphereGroup);
    }
    void Throw(btRigidBody& body) {
        const Vector3 v = Direction(thrown++) * kSpeed;
        body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kChest.x, kChest.y, kChest.z)));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.setLinearVelocity(btVector3(v.x, v.y, v.z));
    }
    static int FlightSteps() { return static_cast<int>(std::lround(kFlight / kFrame)); }
    void Step() {
        const size_t statics = bodies.size() - age.size();
        for (size_t i = 0; i < age.size(); ++i)
            if (++age[i] > FlightSteps()) {
                age[i] = 0;
                Throw(*bodies[statics + i]);
            }
        world.stepSimulation(kFrame, 0, kFrame);
    }
};

void BM_SpellsInFlight(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ArenaWithSpells arena(count);
    for (int i = 0; i < kWarmUpFrames; ++i)
        arena.Frame();
    BareSpheres bare(count);
    for (int i = 0; i < kWarmUpFrames; ++i)
        bare.Step();
    double frameUs = 0, bareUs = 0;
    long frames = 0;
    for (auto _ : state) {
        double t0 = NowMicros();
        for (int i = 0; i < kBlock; ++i)
            arena.Frame();
        frameUs += NowMicros() - t0;
        t0 = NowMicros();
        for (int i = 0; i < kBlock; ++i)
            bare.Step();
        bareUs += NowMicros() - t0;
        frames += kBlock;
    }
    const double perFrame = frameUs / static_cast<double>(frames);
    const double perBare = bareUs / static_cast<double>(frames);
    if (count == 0) {
        baseFrameUs = perFrame;
        baseBareUs = perBare;
    }
    int flying = 0;
    for (const auto& spell : arena.spells)
        flying += spell ? 1 : 0;
    state.counters["spells"] = flying;
    state.counters["frame_us"] = perFrame;
    state.counters["bare_us"] = perBare;
    state.counters["budget_pct"] = 100.0 * perFrame / kBudgetUs;
    if (count > 0 && baseFrameUs > 0) {
        const double spell = (perFrame - baseFrameUs) / count, body = (perBare - baseBareUs) / count;
        state.counters["spell_us"] = spell;
        state.counters["body_us"] = body;
        state.counters["ratio"] = body > 0 ? spell / body : 0;
    }
}
// A fixed number of iterations: every count measures the same stretch of the crowd's chase.
BENCHMARK(BM_SpellsInFlight)->Arg(0)->Arg(10)->Arg(40)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
