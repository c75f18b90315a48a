// Cost of one input-bridge sampling step with a headset and two fully featured controllers.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"

namespace {

using C = engine::InputDeviceCharacteristics;
namespace Usages = engine::CommonUsages;

// Three benchmarks call one InputBridge directly, without stepping the world in the timed loop.
// Rig registers a headset and two controllers, fills their features through this function, creates
// the bridge and steps once; the loops then repeat UpdateInputs, for either input source, or the
// wider Update. Feature values are set once and stay constant, so each iteration samples the same
// input.
void FillController(engine::XRDevice& device) {
    device.SetFeatureValue(Usages::grip, 0.4f);
    device.SetFeatureValue(Usages::trigger, 0.7f);
    device.SetFeatureValue(Usages::indexTouch, 1.0f);
    device.SetFeatureValue(Usages::thumbTouch, 0.0f);
    device.SetFeatureValue(Usages::primaryTouch, false);
    device.SetFeatureValue(Usages::secondaryTouch, false);
    device.SetFeatureValue(Usages::primary2DAxisTouch, true);
    device.SetFeatureValue(Usages::primary2DAxis, glm::vec2(0.3f, -0.6f));
    device.SetFeatureValue(Usages::secondary2DAxis, glm::vec2(0.0f, 0.0f));
    device.SetFeatureValue(Usages::primary2DAxisClick, false);
    device.SetFeatureValue(Usages::primaryButton, true);
    device.SetFeatureValue(Usages::secondaryButton, false);
    device.SetFeatureValue(Usages::menuButton, false);
    device.SetFeatureValue(Usages::devicePosition, glm::vec3(0.2f, 1.0f, 0.3f));
}

struct Rig {
    engine::World world;
    Torvik::InputBridge* bridge = nullptr;

    // The devices are registered before the bridge is created, and the source is chosen before the
    // first step, so that step already runs with the full setup.
    explicit Rig(Torvik::XRInputSource source) {
        auto& xr = world.Service<engine::XRDevices>();
        auto hmd = xr.AddDevice({.name = "Headset",
                                 .manufacturer = "Oculus",
                                 .characteristics = C::HeadMounted | C::TrackedDevice});
        hmd->SetFeatureValue(Usages::userPresence, true);
        FillController(
            *xr.AddDevice({.name = "Left", .characteristics = C::Left | C::Controller | C::HeldInHand}));
        FillController(
            *xr.AddDevice({.name = "Right", .characteristics = C::Right | C::Controller | C::HeldInHand}));
        world.Build([&] {
            bridge = &world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
            bridge->InputSource = source;
        });
        world.Step(1.0f / 72.0f);
    }
};

// Shared loop for both sources, so their timings differ only by the source given to the rig.
void Sample(benchmark::State& state, Torvik::XRInputSource source) {
    Rig rig(source);
    for (auto _ : state) {
        rig.bridge->UpdateInputs();
        // Reading a sampled field keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(rig.bridge->RightTrigger);
    }
}

void BM_BridgeSampleXRInput(benchmark::State& state) {
    Sample(state, Torvik::XRInputSource::XRInput);
}
void BM_BridgeSampleVantaInput(benchmark::State& state) {
    Sample(state, Torvik::XRInputSource::VantaInput);
}

// The whole per-frame step: presence, sampling and the key check.
void BM_BridgeFrameStepXRInput(benchmark::State& state) {
    // Update is called on the bridge alone, so the cost of the rest of a world step stays out.
    Rig rig(Torvik::XRInputSource::XRInput);
    for (auto _ : state) {
        rig.bridge->Update();
        benchmark::DoNotOptimize(rig.bridge->HMDActive);
    }
}

}  // namespace

BENCHMARK(BM_BridgeSampleXRInput);
BENCHMARK(BM_BridgeSampleVantaInput);
BENCHMARK(BM_BridgeFrameStepXRInput);
