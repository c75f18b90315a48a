// A frame of the calibration scene with the calibration button held (a calibration and a save of the
// preferences file every frame) beside the same frame with the button up, and the wall time of a whole
// first start (set-up scenes, then a full arena session) as the program runs it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "scenes/ArenaRunner.h"
#include "scenes/ControllerAiming.h"
#include "scenes/SetupScenes.h"

namespace {
namespace fs = std::filesystem;
using C = engine::InputDeviceCharacteristics;
constexpr float kFrame = 1.0f / 72.0f;
// The frame budget the figures are read against (90 Hz).
constexpr double kBudgetMs = 11.1;

fs::path FreshFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return fs::temp_directory_path();
    return pattern;
}

// state.range(0): 1 holds the calibration button every frame, 0 leaves it up.
void CalibrationSceneFrame(benchmark::State& state) {
    const fs::path dir = FreshFolder("setup-bench");
    {
        engine::World world;
        world.Service<engine::Preferences>().Open(dir / "prefs.json");
        world.SetFixedDeltaTime(kFrame);
        auto& xr = world.Service<engine::XRDevices>();
        xr.AddInputSubsystem();
        auto head = xr.AddDevice({.name = "Headset", .characteristics = C::HeadMounted | C::TrackedDevice});
        auto left = xr.AddDevice({.name = "Left", .characteristics = C::Left | C::Controller | C::HeldInHand});
        xr.AddDevice({.name = "Right", .characteristics = C::Right | C::Controller | C::HeldInHand});
        head->SetFeatureValue(engine::CommonUsages::userPresence, true);
        game::PoseDevice(*head, engine::Vector3(0.0f, 1.7f, 0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        game::RegisterSetupScenes();
        world.scenes().LoadNow(game::kCalibrationSceneName);
        for (int i = 0; i < 72; ++i)
            world.Step(kFrame);
        left->SetFeatureValue(engine::CommonUsages::secondaryButton, state.range(0) == 1);
        for (auto _ : state)
            world.Step(kFrame);
    }
    fs::remove_all(dir);
    state.counters["budget_ms"] = kBudgetMs;
}
BENCHMARK(CalibrationSceneFrame)->Arg(0)->Arg(1)->ArgName("held")->Unit(benchmark::kMillisecond);

void FirstStartRun(benchmark::State& state) {
    const fs::path dir = FreshFolder("setup-bench-run");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        game::ArenaOptions options;
        options.fromStart = true;
        options.prefsFile = dir / "prefs.json";
        std::ostringstream out, err;
        game::ArenaRunner runner;
        state.ResumeTiming();
        if (runner.Run(options, out, err) != 0) state.SkipWithError("the first start did not finish");
        state.counters["simulated_s"] = runner.summary().simulatedSeconds;
    }
    fs::remove_all(dir);
}
BENCHMARK(FirstStartRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
