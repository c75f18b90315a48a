/*
 * Checks the playback state of particle systems and the number, motion and randomness of their
 * particles. MakeSystem sets up playback for the first group of tests, and MakeEmitter fixes
 * speed, lifetime, radius and rate for the motion tests. Most tests then emit by hand or run the
 * world, and compare the result with values worked out from those settings and the time scale.
 */
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

ParticleSystem& MakeSystem(World& world, bool loop, float duration) {
    ParticleSystem* made = nullptr;
    // Settings made inside Build are in place before the system awakes, which the child object
    // test depends on when it turns playOnAwake off.
    world.Build([&] {
        made = &world.CreateGameObject("Flash").AddComponent<ParticleSystem>();
        made->main.loop = loop;
        made->main.duration = duration;
    });
    return *made;
}

TEST(ParticleSystem, ASystemThatDoesNotLoopStopsAfterItsDurationInScaledTime) {
    World world;
    ParticleSystem& ps = MakeSystem(world, false, 1.0f);
    EXPECT_TRUE(ps.isPlaying());  // plays on awake
    world.SetTimeScale(0.5f);
    // At half speed 1.9 seconds count as 0.95, just short of the duration of 1, and the further
    // 0.2 brings the total to 1.05.
    world.Run(1.9f, kFrame);
    EXPECT_TRUE(ps.isPlaying());
    world.Run(0.2f, kFrame);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
}

TEST(ParticleSystem, ALoopingSystemPlaysOnAndAPausedOneHolds) {
    World world;
    ParticleSystem& ps = MakeSystem(world, true, 0.5f);
    world.Run(3.0f, kFrame);
    EXPECT_TRUE(ps.isPlaying());
    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    float held = ps.time();
    world.Run(1.0f, kFrame);
    EXPECT_FLOAT_EQ(ps.time(), held);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, EmittedParticlesAreCountedLiveTheirLifetimeAndClear) {
    World world;
    ParticleSystem& ps = MakeSystem(world, true, 1.0f);
    ps.main.startLifetime = 0.5f;
    ps.main.maxParticles = 8;
    ps.Emit(5);
    // A negative count emits nothing and removes nothing.
    ps.Emit(-2);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Emit(5);
    // Ten were asked for in all, but maxParticles caps the live ones at 8.
    EXPECT_EQ(ps.particleCount(), 8);
    world.Run(0.6f, kFrame);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Emit(3);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Emit(2);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, PlayReachesTheSystemsOfChildObjects) {
    World world;
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
    world.Build([&] {
        parent = &world.CreateGameObject("Muzzle").AddComponent<ParticleSystem>();
        child = &world.CreateGameObject("Sparks", &parent->transform()).AddComponent<ParticleSystem>();
        parent->main.playOnAwake = child->main.playOnAwake = false;
    });
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false stops the parent alone, whereas Play without an argument also started the
    // child.
    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
}

}  // namespace

namespace {

ParticleSystem& MakeEmitter(World& world, const Vector3& at, float rate = 0.0f) {
    ParticleSystem* made = nullptr;
    world.Build([&] {
        auto& object = world.CreateGameObject("Emitter");
        object.transform().SetPosition(at);
        made = &object.AddComponent<ParticleSystem>();
        made->main.startSpeed = 2.0f;
        // A lifetime longer than any run in these tests keeps particles from expiring and
        // upsetting the counts and distances.
        made->main.startLifetime = 10.0f;
        made->shape.radius = 0.5f;
        made->emission.rateOverTime = rate;
    });
    return *made;
}

TEST(ParticleMotion, ParticlesStartOnTheShapesSphereAndMoveOutwardsInScaledTime) {
    World world;
    const Vector3 centre(1.0f, 2.0f, 3.0f);
    ParticleSystem& ps = MakeEmitter(world, centre);
    ps.Emit(20);
    for (const auto& p : ps.particles()) {
        EXPECT_NEAR(glm::length(p.position - centre), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-5f);
        // The dot product of two unit vectors is 1 when they point the same way, so each velocity
        // leads straight out from the centre.
        EXPECT_NEAR(glm::dot(glm::normalize(p.velocity), glm::normalize(p.position - centre)), 1.0f, 1e-5f);
    }
    world.SetTimeScale(0.5f);
    world.Run(1.0f, kFrame);  // half a second of scaled time
    for (const auto& p : ps.particles())
        EXPECT_NEAR(glm::length(p.position - centre), 0.5f + 2.0f * 0.5f, 1e-3f);
}

TEST(ParticleMotion, ARateEmitsWhilePlayingOnlyAndNoRateEmitsNothing) {
    World world;
    ParticleSystem& steady = MakeEmitter(world, Vector3(0.0f), 10.0f);
    ParticleSystem& silent = MakeEmitter(world, Vector3(0.0f));
    world.Run(1.0f, kFrame);
    EXPECT_EQ(steady.particleCount(), 10);
    EXPECT_EQ(silent.particleCount(), 0);
    steady.Pause();
    world.Run(1.0f, kFrame);
    EXPECT_EQ(steady.particleCount(), 10);
    // Stop is called on a playing system here, so the unchanged count comes from stopping and not
    // from the earlier pause.
    steady.Play();
    steady.Stop();
    world.Run(1.0f, kFrame);
    EXPECT_EQ(steady.particleCount(), 10);  // stopped emitting; the emitted ones live on
}

TEST(ParticleMotion, ParticlesDrawFromTheSystemsOwnStreamNotTheWorlds) {
    World world;
    // This is a copy of the world's generator taken before anything is emitted. If emitting drew
    // from the world's stream, the next numbers of the two would differ.
    RandomSource untouched = world.random();
    ParticleSystem& a = MakeEmitter(world, Vector3(0.0f));
    ParticleSystem& b = MakeEmitter(world, Vector3(0.0f));
    ParticleSystem& other = MakeEmitter(world, Vector3(0.0f));
    // The seed is set before the first Emit. The other two systems keep the same default seed and
    // therefore produce identical positions.
    other.randomSeed = 7;
    a.Emit(5);
    b.Emit(5);
    other.Emit(5);
    EXPECT_EQ(world.random().NextU32(), untouched.NextU32());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_NE(a.particles()[0].position, other.particles()[0].position);
}

}  // namespace
