#include "scenes/ArenaRunner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "scenes/DeviceScript.h"
#include "scenes/ScriptedPlayer.h"

namespace game {
namespace {
namespace fs = std::filesystem;
constexpr int kRunFailed = 1;
// A session that has not ended this long after its timer should have run out is cut off.
constexpr double kSessionOverrun = 60.0;
// After the timer: the game manager's delay before it loads the next scene, and a frame for it.
constexpr double kEndSceneAllowance = 11.0;
constexpr double kDefaultSceneSeconds = 1.0;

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

int FrameCount(double seconds, double rate) {
    // The slack keeps 2 s at 60 Hz at 120 frames despite rounding in the product.
    return static_cast<int>(std::ceil(seconds * rate - 1e-9));
}

std::string Clock(float seconds) {
    seconds = std::max(seconds, 0.0f);
    const int whole = static_cast<int>(std::floor(seconds));
    return fmt::format("{:02d}:{:02d}", whole / 60, whole % 60);
}

const char* ModeName(SessionMode mode) {
    return mode == SessionMode::Story ? "story" : "challenge";
}

std::string OutcomeName(const ArenaSummary& s) {
    if (!s.outcome.over) return "not over";
    return s.outcome.victory ? "Victory" : "Defeat";
}

void PrintLog(const engine::LogBook& log, std::ostream& out) {
    out << (log.Entries().empty() ? "Log: empty\n" : "Log:\n");
    for (const auto& entry : log.Entries())
        out << fmt::format("  [frame {}] {}: {}\n", entry.frame, TypeName(entry.type), entry.message);
}

void PrintSession(const ArenaSummary& s, std::ostream& out) {
    for (const SessionProgress& p : s.progress)
        out << fmt::format("[{:>4.0f} s] time left {} | score {} | health {:.0f} | enemies alive {}\n", p.at,
                           Clock(p.timeLeft), p.score, p.health, p.enemiesAlive);
    const SessionOutcome& o = s.outcome;
    if (!o.over) {
        out << "Outcome: the session is not over\n";
        return;
    }
    out << fmt::format(
        "Outcome: {} ({})\n"
        "  score: {}\n"
        "  high score: {}\n"
        "  time left: {}\n"
        "  life left: {:.6g}\n"
        "  enemies killed: {}\n"
        "  kicks: {}\n"
        "  next scene: {}\n",
        OutcomeName(s), o.reason, o.score, o.highScore, Clock(o.timeLeft), o.lifeLeft, s.enemiesKilled,
        s.kicks, o.endScene.empty() ? "(not loaded)" : o.endScene);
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

void PrintJson(const ArenaOptions& options, const ArenaSummary& s, std::ostream& out) {
    nlohmann::ordered_json doc;
    doc["scene"] = options.scene;
    doc["seed"] = options.seed;
    doc["frames"] = s.frames;
    doc["simulatedSeconds"] = s.simulatedSeconds;
    if (s.session) {
        const SessionOutcome& o = s.outcome;
        doc["mode"] = ModeName(options.mode);
        doc["idle"] = options.idle;
        doc["outcome"] = OutcomeName(s);
        doc["reason"] = o.reason;
        doc["Survived"] = o.over ? (o.victory ? 1 : 0) : 0;
        doc["score"] = o.score;
        doc["highScore"] = o.highScore;
        doc["TimeLeft"] = o.timeLeft;
        doc["LifeLeft"] = o.lifeLeft;
        doc["endedAt"] = o.endedAt;
        doc["enemiesKilled"] = s.enemiesKilled;
        doc["kicks"] = s.kicks;
        doc["nextScene"] = o.endScene;
        auto& progress = doc["progress"] = nlohmann::ordered_json::array();
        for (const SessionProgress& p : s.progress)
            progress.push_back({{"at", p.at},
                                {"timeLeft", p.timeLeft},
                                {"score", p.score},
                                {"health", p.health},
                                {"enemiesAlive", p.enemiesAlive}});
    }
    doc["log"] = {{"log", s.logs}, {"warning", s.warnings}, {"error", s.errors}};
    doc["preferences"] = s.prefsPath.string();
    out << doc.dump(2) << "\n";
}

void CountLog(const engine::LogBook& log, ArenaSummary& s) {
    for (const auto& entry : log.Entries()) {
        if (entry.type == engine::LogType::Warning)
            ++s.warnings;
        else if (entry.type == engine::LogType::Error)
            ++s.errors;
        else
            ++s.logs;
    }
}

CombatArenaSettings ArenaSettingsFor(const ArenaOptions& options) {
    CombatArenaSettings settings;
    settings.sessionDuration = static_cast<float>(options.duration);
    settings.storyMode = options.mode == SessionMode::Story;
    return settings;
}
}  // namespace

std::string ArenaRunner::Validate(const ArenaOptions& options) {
    if (!(options.rate >= ArenaOptions::kMinRate && options.rate <= ArenaOptions::kMaxRate))
        return fmt::format("--rate must be between {} and {} frames per second", ArenaOptions::kMinRate,
                           ArenaOptions::kMaxRate);
    if (options.seconds && !(*options.seconds >= 0 && *options.seconds <= ArenaOptions::kMaxSeconds))
        return fmt::format("--seconds must be between 0 and {}", ArenaOptions::kMaxSeconds);
    if (!(options.duration > 0 && options.duration <= ArenaOptions::kMaxSeconds))
        return fmt::format("--duration must be more than 0 and at most {} seconds",
                           ArenaOptions::kMaxSeconds);
    if (options.scene.empty()) return "--scene must name a scene";
    return {};
}

std::string ArenaRunner::CheckPreferencesWritable(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return fmt::format("preferences file '{}' is a directory", file.string());
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) {
        // The store makes the folders on its first save; making them now is what that save would do.
        fs::create_directories(dir, ec);
        if (ec)
            return fmt::format("cannot create the folder of preferences file '{}': {}", file.string(),
                               ec.message());
    }
    // A save writes a file beside the target and renames it over: the folder must take new files.
    const fs::path probe = fs::path(file.string() + fmt::format(".probe-{}", ::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return fmt::format("cannot write preferences file '{}': {}", file.string(), std::strerror(errno));
    ::close(fd);
    fs::remove(probe, ec);
    return {};
}

int ArenaRunner::Run(const ArenaOptions& options, std::ostream& out, std::ostream& err) {
    result = {};
    if (const std::string problem = Validate(options); !problem.empty()) {
        err << "torvik-arena: " << problem << "\n";
        return kRunFailed;
    }
    RegisterEmptyScene();
    RegisterCombatArenaScenes(ArenaSettingsFor(options));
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
    const fs::path prefsPath =
        options.prefsFile.empty() ? engine::PreferenceStore::DefaultPath() : options.prefsFile;
    if (const std::string problem = CheckPreferencesWritable(prefsPath); !problem.empty()) {
        err << "torvik-arena: " << problem << "\n";
        return kRunFailed;
    }

    engine::World world(engine::WorldOptions{.seed = options.seed});
    auto& prefs = world.Service<engine::Preferences>();
    prefs.Open(prefsPath);
    result.prefsPath = prefs.path();
    // The simulated display runs at the frame rate, with the physics step matched to it as on
    // the headset, and reports the tracking origin modes of a standalone headset.
    auto& xr = world.Service<engine::XRDevices>();
    xr.SetDisplayRefreshRate(static_cast<float>(options.rate));
    xr.AddInputSubsystem();
    world.SetFixedDeltaTime(static_cast<float>(1.0 / options.rate));
    script.Connect(xr);
    world.scenes().LoadNow(options.scene);

    result.session = SessionObserver::HasSession(world);
    ScriptedPlayer player(ScriptedPlayerSettings{.kicks = !options.idle});
    player.SetHeadset(script.ConnectedDevice(engine::InputDeviceCharacteristics::HeadMounted));
    SessionObserver observer;
    const double limit = options.seconds  ? *options.seconds
                         : result.session ? options.duration + kEndSceneAllowance + kSessionOverrun
                                          : kDefaultSceneSeconds;
    const int frames = FrameCount(limit, options.rate);
    const float frameTime = static_cast<float>(1.0 / options.rate);
    bool endSceneStarted = false;
    for (int i = 0; i < frames && !world.quitRequested && !endSceneStarted; ++i) {
        // Once the end scene shows, it gets one frame so it starts and shows the stored result.
        endSceneStarted = !options.seconds && observer.finished();
        script.ApplyDue(world.unscaledTimeAsDouble());
        if (result.session && !observer.outcome().over) player.BeforeFrame(world, frameTime);
        world.Step(frameTime);
        ++result.frames;
        if (result.session) observer.AfterFrame(world);
    }
    result.simulatedSeconds = world.unscaledTimeAsDouble();
    result.outcome = observer.outcome();
    result.progress = observer.progress();
    result.enemiesKilled = observer.enemiesKilled();
    result.kicks = player.kicksStarted();
    world.Quit();

    CountLog(world.log(), result);
    if (options.printLog) PrintLog(world.log(), out);
    if (options.json) {
        PrintJson(options, result, out);
    } else {
        if (result.session) PrintSession(result, out);
        PrintSummary(options, result, out);
    }
    return 0;
}

}  // namespace game
