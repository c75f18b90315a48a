// Automatic guns firing every frame at a wall and crates while bullet holes pile up, beside bare
// Bullet ray tests of the same rays on the same Bullet world.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/BulletHole.h"
#include "weapons/Damageable.h"
#include "weapons/RaycastWeapon.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;
using Torvik::RaycastWeapon;

constexpr float kFrame = 1.0f / 72.0f;
constexpr int kGuns = 8;
constexpr int kCrates = 12;
constexpr float kRange = 25.0f;
// Holes live this long in the capped range (guns x 72 x this many at the cap) and in the other.
constexpr float kCappedHoleSeconds = 2.0f;
constexpr float kFewHoleSeconds = 0.05f;
constexpr int kPhaseFrames = 200;
constexpr int kPhaseRounds = 5;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// A wall 10 m ahead with crates before it, and a row of automatic guns aimed across both.
struct Range {
    World world;
    std::vector<RaycastWeapon*> guns;
    Torvik::BulletHole* holeTemplate = nullptr;

    explicit Range(float holeSeconds) {
        world.SetFixedDeltaTime(kFrame);
        world.Build([&] {
            GameObject& wall = world.CreateGameObject("Wall");
            wall.isStatic = true;
            wall.transform().SetPosition(Vector3(0, 1.5f, 10));
            wall.transform().SetLocalScale(Vector3(8, 3, 0.2f));
            wall.AddComponent<BoxCollider>();
            for (int i = 0; i < kCrates; ++i) {
                GameObject& crate = world.CreateGameObject("Crate");
                crate.transform().SetPosition(Vector3(-2.75f + 0.5f * static_cast<float>(i),
                                                      0.5f + 0.5f * static_cast<float>(i % 3), 6));
                crate.AddComponent<BoxCollider>().SetSize(Vector3(0.4f));
                auto& body = crate.AddComponent<Rigidbody>();
                body.SetIsKinematic(true);
                crate.AddComponent<Torvik::Damageable>().Health = 1e30f;
            }
            GameObject& hole =
                world.CreateGameObject("Hole", &world.Service<ResourceStore>().root().transform());
            GameObject& decal = world.CreateGameObject("Decal", &hole.transform());
            auto& holeComponent = hole.AddComponent<Torvik::BulletHole>();
            holeComponent.BulletHoleDecal = &decal.transform();
            holeComponent.DestroyTime = holeSeconds;
            holeTemplate = &holeComponent;
            for (int i = 0; i < kGuns; ++i) {
                GameObject& go = world.CreateGameObject("Rifle");
                go.transform().SetPosition(Vector3(-1.75f + 0.5f * static_cast<float>(i), 1.0f, 0));
                // Every other gun aims a little down, into the crates.
                go.transform().SetRotation(Euler(i % 2 == 0 ? 0.0f : 4.0f, 0.0f, 0.0f));
                GameObject& muzzle = world.CreateGameObject("Muzzle", &go.transform());
                muzzle.transform().SetLocalPosition(Vector3(0, 0, 0.3f));
                auto& gun = go.AddComponent<Torvik::RaycastWeapon>();
                gun.FiringMethod = Torvik::FiringType::Automatic;
                gun.FiringRate = 0.0f;
                gun.BulletImpactForce = 0.0f;
                gun.ValidLayers = 1 << 0;
                gun.MuzzlePointTransform = &muzzle.transform();
                gun.HitFXPrefab = &hole;
                guns.push_back(&gun);
            }
        });
        world.Step(kFrame);
    }

    // One frame of fire: every gun's trigger held, then the world's step.
    void Frame() {
        for (RaycastWeapon* gun : guns)
            gun->OnTrigger(1.0f);
        world.Step(kFrame);
    }
    int Holes() const { return static_cast<int>(world.FindObjectsOfType<Torvik::BulletHole>().size()); }
};

// The guns' rays.
struct Ray3 {
    Vector3 from, direction;
};
std::vector<Ray3> RaysOf(const Range& range) {
    std::vector<Ray3> rays;
    for (const RaycastWeapon* gun : range.guns)
        rays.push_back({gun->MuzzlePointTransform->position(), gun->MuzzlePointTransform->forward()});
    return rays;
}

// Bullet's closest-hit ray test; `exact` asks for the exact convex test the engine's queries use
// (the default one misses surfaces within a shape's margin of the ray's start).
bool BareRay(btDiscreteDynamicsWorld& bullet, const Ray3& ray, bool exact = false) {
    const Vector3 to = ray.from + ray.direction * kRange;
    btVector3 a(ray.from.x, ray.from.y, ray.from.z), b(to.x, to.y, to.z);
    btCollisionWorld::ClosestRayResultCallback hit(a, b);
    if (exact) hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bullet.rayTest(a, b, hit);
    return hit.hasHit();
}

// Our ray query (layer mask, triggers ignored, the hit's collider and body) beside Bullet's own,
// default and exact.
void BM_RayQuery(benchmark::State& state) {
    Range range(kCappedHoleSeconds);
    const std::vector<Ray3> rays = RaysOf(range);
    btDiscreteDynamicsWorld& bullet = range.world.Service<PhysicsWorld>().bulletWorld();
    double oursUs = 0, bareUs = 0, exactUs = 0;
    int hits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Ray3& ray : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(ray.from, ray.direction, hit, kRange, 1 << 0,
                                     QueryTriggerInteraction::Ignore);
        }
        auto t1 = Clock::now();
        for (const Ray3& ray : rays)
            hits += BareRay(bullet, ray);
        auto t2 = Clock::now();
        for (const Ray3& ray : rays)
            hits += BareRay(bullet, ray, true);
        auto t3 = Clock::now();
        oursUs += Micros(t1 - t0);
        bareUs += Micros(t2 - t1);
        exactUs += Micros(t3 - t2);
    }
    const double queries = static_cast<double>(state.iterations()) * static_cast<double>(rays.size());
    state.counters["bare_exact_us"] = exactUs / queries;
    state.counters["ours_us"] = oursUs / queries;
    state.counters["bare_us"] = bareUs / queries;
    state.counters["ratio"] = oursUs / bareUs;
    state.counters["ratio_to_exact"] = oursUs / exactUs;
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RayQuery)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A frame of fire with the holes at their cap beside one with few, in the same world, and what a
// whole shot (ray, hole, push, damage, callbacks) costs next to the bare ray it casts.
double TimeFrames(Range& range, int frames) {
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i)
        range.Frame();
    return Micros(Clock::now() - t0) / frames;
}

void BM_FiringFrame(benchmark::State& state) {
    Range range(kFewHoleSeconds);
    const int settle = static_cast<int>(1.5f * kCappedHoleSeconds / kFrame);
    // The phases alternate and each keeps its best round, so a busy machine shows less in the ratio.
    double fewUs = 1e30, cappedUs = 1e30;
    int fewHoles = 0, cappedHoles = 0;
    for (int round = 0; round < kPhaseRounds; ++round) {
        range.holeTemplate->DestroyTime = kFewHoleSeconds;
        for (int i = 0; i < settle; ++i)
            range.Frame();
        fewUs = std::min(fewUs, TimeFrames(range, kPhaseFrames));
        fewHoles = range.Holes();
        range.holeTemplate->DestroyTime = kCappedHoleSeconds;
        for (int i = 0; i < settle; ++i)
            range.Frame();
        cappedUs = std::min(cappedUs, TimeFrames(range, kPhaseFrames));
        cappedHoles = range.Holes();
    }

    const std::vector<Ray3> rays = RaysOf(range);
    btDiscreteDynamicsWorld& bullet = range.world.Service<PhysicsWorld>().bulletWorld();
    double shotsUs = 0, bareUs = 0;
    int hits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (RaycastWeapon* gun : range.guns)
            gun->Shoot();
        auto t1 = Clock::now();
        for (const Ray3& ray : rays)
            hits += BareRay(bullet, ray);
        auto t2 = Clock::now();
        shotsUs += Micros(t1 - t0);
        bareUs += Micros(t2 - t1);
        state.PauseTiming();
        range.world.Step(kFrame);  // the shots' holes wake and the old ones go
        state.ResumeTiming();
    }
    state.counters["holes_few"] = fewHoles;
    state.counters["holes_capped"] = cappedHoles;
    state.counters["few_us"] = fewUs;
    state.counters["capped_us"] = cappedUs;
    state.counters["frame_ratio"] = cappedUs / fewUs;
    state.counters["shot_us"] = shotsUs / (static_cast<double>(state.iterations()) * kGuns);
    state.counters["shot_to_bare_ray"] = shotsUs / bareUs;
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_FiringFrame)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
