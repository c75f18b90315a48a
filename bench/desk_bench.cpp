// What the desk and the window add to a headless run, and the pose driver's device look-ups.
//
// BM_ArenaFrameVisuals/V: one frame of the arena with 10 enemies chasing the scripted player, with
// the window's meshes and colours in the scene (V = 1) or without (V = 0); "frame_us" per frame.
// The goal is that V = 1 costs at most 1.05 times V = 0 (nothing draws headless).
// BM_PoseDriverFrame: one frame of one pose driver's three updates (frame step, physics step, before
// rendering), beside "bare_us", the six device look-ups those updates make done directly on the
// device layer; "ratio" is the driver over the bare look-ups (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "input/XRTrackedPoseDriver.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/DeviceScript.h"
#include "scenes/ScriptedPlayer.h"
#include "session/VRPlayerHealth.h"

namespace {
using namespace game;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 72.0f;
constexpr int kEnemies = 10;
constexpr int kBlock = 36;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void BM_ArenaFrameVisuals(benchmark::State& state) {
    RegisterCombatArenaScenes(CombatArenaSettings{.sessionDuration = 86400.0f,
                                                  .totalEnemies = 0,
                                                  .maxEnemiesOnScreen = 0,
                                                  .maxSimultaneousAttackers = kEnemies,
                                                  .visuals = state.range(0) != 0});
    engine::World world;
    auto& xr = world.Service<engine::XRDevices>();
    xr.SetDisplayRefreshRate(72.0f);
    xr.AddInputSubsystem();
    world.SetFixedDeltaTime(kFrame);
    DeviceScript devices;
    devices.Connect(xr);
    world.scenes().LoadNow(kCombatArenaSceneName);
    world.FindObjectOfType<VRPlayerHealth>()->maxHealth = 1e9f;
    for (int i = 0; i < kEnemies; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;
        const engine::Vector3 at(8.0f * std::sin(angle), 0.0f, 8.0f * std::cos(angle));
        world.Instantiate(*engine::Resources::Load(i % 2 ? kStalkerTemplate : kProwlerTemplate), at,
                          engine::Quaternion(1, 0, 0, 0));
    }
    ScriptedPlayer player(ScriptedPlayerSettings{.kicks = false});
    player.UseDevices(devices);
    auto frame = [&] {
        player.BeforeFrame(world, kFrame);
        world.Step(kFrame);
    };
    for (int i = 0; i < 4 * 72; ++i)
        frame();
    double us = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            frame();
        us += Micros(Clock::now() - t0);
        frames += kBlock;
    }
    state.counters["frame_us"] = us / static_cast<double>(frames);
}
BENCHMARK(BM_ArenaFrameVisuals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PoseDriverFrame(benchmark::State& state) {
    using C = engine::InputDeviceCharacteristics;
    engine::World world;
    auto& xr = world.Service<engine::XRDevices>();
    auto headset = xr.AddDevice({.name = "Headset", .characteristics = C::HeadMounted | C::TrackedDevice});
    xr.AddDevice({.name = "Left", .characteristics = C::Left | C::Controller | C::HeldInHand});
    xr.AddDevice({.name = "Right", .characteristics = C::Right | C::Controller | C::HeldInHand});
    headset->SetFeatureValue(engine::CommonUsages::devicePosition, engine::Vector3(0.0f, 1.65f, 0.0f));
    auto& driver = world.CreateGameObject("Head").AddComponent<Torvik::XRTrackedPoseDriver>();
    driver.Update();
    constexpr int kRepeats = 1000;
    double driverUs = 0, bareUs = 0;
    long frames = 0;
    std::vector<engine::InputDevice> all, found;
    engine::Vector3 position(0.0f);
    engine::Quaternion rotation(1, 0, 0, 0);
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRepeats; ++i) {
            driver.Update();
            driver.FixedUpdate();
            driver.OnBeforeRender();
        }
        driverUs += Micros(Clock::now() - t0);
        t0 = Clock::now();
        for (int i = 0; i < kRepeats; ++i)
            for (int lookUp = 0; lookUp < 6; ++lookUp) {
                xr.GetDevices(all);
                xr.GetDevicesWithCharacteristics(C::HeadMounted, found);
                if (lookUp % 2 == 0)
                    found.front().TryGetFeatureValue(engine::CommonUsages::devicePosition, position);
                else
                    found.front().TryGetFeatureValue(engine::CommonUsages::deviceRotation, rotation);
            }
        bareUs += Micros(Clock::now() - t0);
        frames += kRepeats;
        benchmark::DoNotOptimize(position);
        benchmark::DoNotOptimize(rotation);
    }
    state.counters["driver_us"] = driverUs / static_cast<double>(frames);
    state.counters["bare_us"] = bareUs / static_cast<double>(frames);
    state.counters["ratio"] = bareUs > 0 ? driverUs / bareUs : 0;
}
BENCHMARK(BM_PoseDriverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
