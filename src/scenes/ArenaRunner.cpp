#include "scenes/ArenaRunner.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "scenes/DeviceScript.h"

namespace game {
namespace {
constexpr int kRunFailed = 1;

const char* TypeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Warning:
            return "Warning";
        case engine::LogType::Error:
            return "Error";
        case engine::LogType::Log:
            break;
    }
    return "Log";
}

std::string RegisteredList() {
    std::string list;
    for (const auto& name : engine::SceneManager::RegisteredNames())
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list;
}

int FrameCount(const ArenaOptions& options) {
    // The slack keeps 2 s at 60 Hz at 120 frames despite rounding in the product.
    return static_cast<int>(std::ceil(options.seconds * options.rate - 1e-9));
}

void PrintLog(const engine::LogBook& log, std::ostream& out) {
    out << (log.Entries().empty() ? "Log: empty\n" : "Log:\n");
    for (const auto& entry : log.Entries())
        out << fmt::format("  [frame {}] {}: {}\n", entry.frame, TypeName(entry.type), entry.message);
}

void PrintSummary(const ArenaOptions& options, const ArenaSummary& s, std::ostream& out) {
    out << fmt::format(
        "Summary\n"
        "  scene: {}\n"
        "  seed: {}\n"
        "  frames run: {}\n"
        "  simulated seconds: {:.6g}\n"
        "  log lines: {} log, {} warning, {} error\n"
        "  preferences: {}\n",
        options.scene, options.seed, s.frames, s.simulatedSeconds, s.logs, s.warnings, s.errors,
        s.prefsPath.string());
}
}  // namespace

std::string ArenaRunner::Validate(const ArenaOptions& options) {
    if (!(options.rate >= ArenaOptions::kMinRate && options.rate <= ArenaOptions::kMaxRate))
        return fmt::format("--rate must be between {} and {} frames per second", ArenaOptions::kMinRate,
                           ArenaOptions::kMaxRate);
    if (!(options.seconds >= 0 && options.seconds <= ArenaOptions::kMaxSeconds))
        return fmt::format("--seconds must be between 0 and {}", ArenaOptions::kMaxSeconds);
    if (options.scene.empty()) return "--scene must name a scene";
    return {};
}

int ArenaRunner::Run(const ArenaOptions& options, std::ostream& out, std::ostream& err) {
    result = {};
    if (const std::string problem = Validate(options); !problem.empty()) {
        err << "torvik-arena: " << problem << "\n";
        return kRunFailed;
    }
    RegisterEmptyScene();
    if (!engine::SceneManager::IsRegistered(options.scene)) {
        err << fmt::format("torvik-arena: unknown scene \"{}\" (known scenes: {})\n", options.scene,
                           RegisteredList());
        return kRunFailed;
    }
    DeviceScript script;
    if (!options.devicesFile.empty()) {
        std::string error;
        auto loaded = DeviceScript::Load(options.devicesFile, error);
        if (!loaded) {
            err << "torvik-arena: bad devices file: " << error << "\n";
            return kRunFailed;
        }
        script = std::move(*loaded);
    }

    engine::World world(engine::WorldOptions{.seed = options.seed});
    auto& prefs = world.Service<engine::Preferences>();
    prefs.Open(options.prefsFile.empty() ? engine::PreferenceStore::DefaultPath() : options.prefsFile);
    result.prefsPath = prefs.path();
    script.Connect(world.Service<engine::XRDevices>());
    world.scenes().LoadNow(options.scene);

    const int frames = FrameCount(options);
    const float frameTime = static_cast<float>(1.0 / options.rate);
    for (int i = 0; i < frames && !world.quitRequested; ++i) {
        script.ApplyDue(world.unscaledTimeAsDouble());
        world.Step(frameTime);
        ++result.frames;
    }
    result.simulatedSeconds = world.unscaledTimeAsDouble();
    world.Quit();

    for (const auto& entry : world.log().Entries()) {
        if (entry.type == engine::LogType::Warning)
            ++result.warnings;
        else if (entry.type == engine::LogType::Error)
            ++result.errors;
        else
            ++result.logs;
    }
    PrintLog(world.log(), out);
    PrintSummary(options, result, out);
    return 0;
}

}  // namespace game
