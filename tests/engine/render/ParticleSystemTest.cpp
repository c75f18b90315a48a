#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

ParticleSystem& MakeSystem(World& world, bool loop, float duration) {
    ParticleSystem* made = nullptr;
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
    ps.Emit(-2);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Emit(5);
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
    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
}

}  // namespace
