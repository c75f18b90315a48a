/*
 * Turns a set of options into one finished run and its exit code. Run refuses early on bad
 * options, an unknown scene or unusable files, then takes the preferences lock, opens the
 * preferences and loads the scene, in that order. The frame loop lets the device script and the
 * scene's operator act around each step of the world. What the run did gathers in `result`, which
 * the print helpers and ExitCodeOf read once the world has quit.
 */
#include "scenes/ArenaRunner.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/PreferenceStoreLock.h"
#include "engine/Preferences.h"
#include "engine/RegularFile.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "scenes/ControlsSandboxScene.h"
#include "scenes/DeviceSandboxScene.h"
#include "scenes/DeviceScript.h"
#include "scenes/EmptyScene.h"
#include "scenes/FiringRangeScene.h"
#include "scenes/GrabCourseScene.h"
#include "scenes/HandsSandboxScene.h"
#include "scenes/InterruptSignals.h"
#include "scenes/MovementCourseScene.h"
#include "scenes/RigCourseScene.h"
#include "scenes/SceneOperator.h"
#include "scenes/SetupScenes.h"
#include "scenes/SpellsSandboxScene.h"
#include "scenes/TorvikDemoScene.h"
#include "scenes/UISandboxScene.h"
#include "session/HeightSceneSetup.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::EscapeForTerminal;

int Code(ExitCode code) {
    return static_cast<int>(code);
}

// A path as messages show it.
std::string Shown(const fs::path& path) {
    return "'" + EscapeForTerminal(path.string()) + "'";
}

// The Log case leaves the switch and shares the last return, so a value outside the enum also
// prints as "Log". Without a default case a compiler can still warn when a new type is added.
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

// Reads whatever is registered at the time of the call, so Run may use it only after all its
// Register calls. Two scenes A and B come out as "A", "B".
std::string RegisteredList() {
    std::string list;
    for (const auto& name : engine::SceneManager::RegisteredNames())
        list += (list.empty() ? "\"" : ", \"") + EscapeForTerminal(name) + "\"";
    return list;
}

// Keeps a run's frames to the wall clock: frame i starts no earlier than i / rate seconds after the
// first. A frame that starts late is not lengthened; the next ones just follow at once.
class FramePacer {
public:
    // The clock starts here, so the pacer must be made after the scene has loaded; made earlier,
    // the loading time would count as lateness and the first frames would rush.
    FramePacer(double rate, bool on)
        : period(1.0 / rate), enabled(on), start(std::chrono::steady_clock::now()) {}
    void WaitForFrame(int frame) const {
        if (!enabled) return;
        // Counted from the start and not from the previous frame, so small oversleeps do not add
        // up: at 72 Hz frame 144 is due 2 s after the start. A due time already past makes
        // sleep_until return at once.
        const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(period * frame));
        std::this_thread::sleep_until(due);
    }

private:
    double period;
    bool enabled;
    std::chrono::steady_clock::time_point start;
};

// Rounds up, so a part of a frame costs a whole one: 0.01 s at 72 Hz is 0.72 and gives 1 frame,
// while 0 s gives none. The largest --seconds and --rate that Validate accepts give 86,400,000
// frames, which fits an int.
int FrameCount(double seconds, double rate) {
    // The slack keeps 2 s at 60 Hz at 120 frames despite rounding in the product.
    return static_cast<int>(std::ceil(seconds * rate - 1e-9));
}

void PrintLog(const engine::LogBook& log, std::ostream& out) {
    out << (log.Entries().empty() ? "Log: empty\n" : "Log:\n");
    for (const auto& entry : log.Entries())
        out << fmt::format("  [frame {}] {}: {}\n", entry.frame, TypeName(entry.type),
                           EscapeForTerminal(entry.message));
}

void PrintSummary(const ArenaOptions& options, const ArenaSummary& s, std::ostream& out) {
    // Six significant digits are shown: 300 s prints as 300, and 1000 frames at 72 Hz print as
    // 13.8889. The JSON summary passes the number on unrounded.
    out << fmt::format(
        "Summary\n"
        "  scene: {}\n"
        "  seed: {}\n"
        "  frames run: {}\n"
        "  simulated seconds: {:.6g}\n"
        "  log lines: {} log, {} warning, {} error\n"
        "  preferences: {}\n",
        EscapeForTerminal(options.scene), options.seed, s.frames, s.simulatedSeconds, s.logs, s.warnings,
        s.errors, EscapeForTerminal(s.prefsPath.string()));
    if (s.interruptedBy != 0)
        out << fmt::format("  interrupted: by {}; the summary is of the run so far\n",
                           InterruptSignals::Name(s.interruptedBy));
}

// The ordered document keeps its keys as they are inserted, so the operator's own fields stand
// between the simulated time and the log counts. Names and paths go in as they are, since the JSON
// writer does its own escaping. "signal" exists only in an interrupted run, so readers should test
// "interrupted" first.
void PrintJson(const ArenaOptions& options, const ArenaSummary& s, const SceneOperator& op,
               std::ostream& out) {
    nlohmann::ordered_json doc;
    doc["scene"] = options.scene;
    doc["seed"] = options.seed;
    doc["frames"] = s.frames;
    doc["simulatedSeconds"] = s.simulatedSeconds;
    op.AddJson(s, doc);
    doc["log"] = {{"log", s.logs}, {"warning", s.warnings}, {"error", s.errors}};
    doc["preferences"] = s.prefsPath.string();
    doc["interrupted"] = s.interruptedBy != 0;
    if (s.interruptedBy != 0) doc["signal"] = InterruptSignals::Name(s.interruptedBy);
    // Names and paths from outside need not be UTF-8.
    out << doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

// Adds to the counts it finds, so it relies on Run having reset the summary and must be called
// once per run. An entry that is neither a warning nor an error counts as a plain log line.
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

// The warnings and errors of the run, one line each, whether or not the log was asked for.
void ReportProblems(const engine::LogBook& log, std::ostream& err) {
    for (const auto& entry : log.Entries()) {
        if (entry.type == engine::LogType::Log) continue;
        err << fmt::format("torvik-arena: {}: {}\n",
                           entry.type == engine::LogType::Warning ? "warning" : "error",
                           EscapeForTerminal(entry.message));
    }
}

// The settings are handed over when the scenes are registered, so they must be complete before any
// scene is loaded. The arena and the mission scenes get the same ones.
CombatArenaSettings ArenaSettingsFor(const ArenaOptions& options) {
    CombatArenaSettings settings;
    settings.sessionDuration = static_cast<float>(options.duration);
    settings.storyMode = options.mode == SessionMode::Story;
    settings.playedAtDesk = options.window;
    return settings;
}

// The comparison is exact, so upper and lower case matter.
bool IsLanguageCode(const std::string& code) {
    for (const char* known : kLanguageCodes)
        if (code == known) return true;
    return false;
}

std::string LanguageCodeList() {
    std::string list;
    for (const char* code : kLanguageCodes)
        list += (list.empty() ? "" : ", ") + std::string(code);
    return list;
}

// The order of the tests is the order of importance. A run stopped by SIGTERM (15) exits with 143,
// but with 4 if its preferences were also lost. A failed screenshot is not known here; Run adds it
// last.
int ExitCodeOf(const ArenaSummary& s, bool outputFailed) {
    if (!s.saveFailure.empty()) return Code(ExitCode::NotSaved);
    if (outputFailed) return Code(ExitCode::OutputFailed);
    if (s.interruptedBy != 0) return kSignalExitBase + s.interruptedBy;
    if (!s.unfinishedStep.empty()) return Code(ExitCode::StepNotDone);
    return Code(ExitCode::Ok);
}
}  // namespace

// Returns the first problem found, so a command line with several mistakes reports them one run at
// a time. It looks at values only and touches no file.
std::string ArenaRunner::Validate(const ArenaOptions& options) {
    // Written as "not inside the range" because every comparison with NaN is false: a test for
    // "below the minimum or above the maximum" would let NaN through. The other floating-point
    // options are tested in the same way.
    if (!(options.rate >= ArenaOptions::kMinRate && options.rate <= ArenaOptions::kMaxRate))
        return fmt::format("--rate must be between {} and {} frames per second", ArenaOptions::kMinRate,
                           ArenaOptions::kMaxRate);
    if (options.seconds && !(*options.seconds >= 0 && *options.seconds <= ArenaOptions::kMaxSeconds))
        return fmt::format("--seconds must be between 0 and {}", ArenaOptions::kMaxSeconds);
    // Zero is refused here but allowed for --seconds, where it means a run of no frames.
    if (!(options.duration > 0 && options.duration <= ArenaOptions::kMaxSeconds))
        return fmt::format("--duration must be more than 0 and at most {} seconds",
                           ArenaOptions::kMaxSeconds);
    if (options.scene.empty()) return "--scene must name a scene";
    if (options.prefsFile && options.prefsFile->empty()) return "--prefs must name a file";
    if (options.devicesFile && options.devicesFile->empty()) return "--devices must name a file";
    if (options.pauseAt && !(*options.pauseAt >= 0 && *options.pauseAt <= ArenaOptions::kMaxSeconds))
        return fmt::format("--pause-at must be a number of simulated seconds from 0 to {}",
                           ArenaOptions::kMaxSeconds);
    // The arena's name is let through because it is the default, and a default cannot be told from
    // the same name typed by the user. Run then replaces either name with the language scene.
    if (options.fromStart && options.scene != kCombatArenaSceneName && options.scene != kLanguageSceneName)
        return fmt::format("--from-start starts at \"{}\" and takes no --scene", kLanguageSceneName);
    if (!IsLanguageCode(options.language))
        return fmt::format("--language must be one of {}", LanguageCodeList());
    if (options.height < HeightSceneSetup::kMinHeightCm || options.height > HeightSceneSetup::kMaxHeightCm)
        return fmt::format("--height must be a whole number of centimetres from {} to {}",
                           HeightSceneSetup::kMinHeightCm, HeightSceneSetup::kMaxHeightCm);
    if (options.screenshotFile && !options.window) return "--screenshot needs --window";
    if (options.screenshotFile && options.screenshotFile->empty()) return "--screenshot must name a file";
    return {};
}

std::string ArenaRunner::CheckScreenshotWritable(const fs::path& file) {
    std::error_code ec;
    // This test follows links, so a link to a folder is refused as a folder.
    if (fs::is_directory(file, ec)) return fmt::format("screenshot file {} is a directory", Shown(file));
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // existing and goes through the check. A path with nothing at it skips the check, as the
    // screenshot will create it.
    if (fs::exists(fs::symlink_status(file, ec)))
        if (const std::string problem = engine::NotRegularFileProblem(file); !problem.empty())
            return fmt::format("screenshot file {} {}", Shown(file), problem);
    // A bare name such as "shot.png" has no parent path; its folder is the current one.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec))
        return fmt::format("the folder of screenshot file {} does not exist", Shown(file));
    // The picture is written beside the target and renamed over it: the folder must take new files.
    const fs::path probe = fs::path(file.string() + fmt::format(".probe-{}", ::getpid()));
    // O_EXCL makes the open fail if the name is taken, so the probe can never empty or overwrite a
    // file that was there. The process id in the name keeps two runs probing the same folder
    // apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fmt::format("cannot write screenshot file {}: {}", Shown(file), engine::ErrnoText());
    ::close(fd);
    fs::remove(probe, ec);
    return {};
}

std::string ArenaRunner::CheckPreferencesFile(const fs::path& file) {
    // Links are followed first, so the tests apply to the file that holds the data, while messages
    // show the path as the user gave it.
    const fs::path target = engine::PreferenceStore::ResolveLinks(file);
    std::error_code ec;
    if (fs::is_directory(target, ec)) return fmt::format("preferences file {} is a directory", Shown(file));
    if (const std::string problem = engine::NotRegularFileProblem(target); !problem.empty())
        return fmt::format("preferences file {} {}", Shown(file), problem);
    return {};
}

// Unlike CheckPreferencesFile this one changes the disk, so Run calls it only when it holds the
// lock. It repeats the plain check because the file may have changed since Run's first look.
std::string ArenaRunner::CheckPreferencesWritable(const fs::path& file) {
    if (const std::string problem = CheckPreferencesFile(file); !problem.empty()) return problem;
    const fs::path target = engine::PreferenceStore::ResolveLinks(file);
    // The folder of the resolved target, not of the link: the rename at the end of a save happens
    // there, and the two folders can have different permissions.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        // The store makes the folders on its first save; making them now is what that save would do.
        fs::create_directories(dir, ec);
        if (ec)
            return fmt::format("cannot create the folder of preferences file {}: {}", Shown(file),
                               ec.message());
    }
    // A save writes a file beside the target and renames it over: the folder must take new files.
    const fs::path probe = fs::path(target.string() + fmt::format(".probe-{}", ::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fmt::format("cannot write preferences file {}: {}", Shown(file), engine::ErrnoText());
    ::close(fd);
    fs::remove(probe, ec);
    return {};
}

int ArenaRunner::Run(const ArenaOptions& asked, std::ostream& out, std::ostream& err) {
    // Clears what an earlier run on the same runner left. After a refusal, summary() therefore
    // shows an empty run and not the previous one.
    result = {};
    // A copy, because --from-start replaces the scene name. Validate below still gets `asked`, so
    // its messages are about what the user typed.
    ArenaOptions options = asked;
    if (options.fromStart) options.scene = kLanguageSceneName;
    // From here on a signal asks for a clean quit instead of ending the program.
    const InterruptSignals signals;
    auto refuse = [&](ExitCode code, const std::string& problem) {
        err << "torvik-arena: " << problem << "\n";
        return Code(code);
    };
    if (const std::string problem = Validate(asked); !problem.empty())
        return refuse(ExitCode::CannotStart, problem);
    RegisterEmptyScene();
    RegisterCombatArenaScenes(ArenaSettingsFor(options));
    RegisterRigCourseScene();
    RegisterHandsSandboxScene();
    RegisterGrabCourseScene();
    RegisterDeviceSandboxScene();
    RegisterUISandboxScene();
    RegisterSpellsSandboxScene();
    RegisterFiringRangeScene();
    RegisterControlsSandboxScene();
    RegisterMovementCourseScene();
    RegisterSetupScenes();
    RegisterMissionScenes(ArenaSettingsFor(options));
    RegisterTorvikDemoScene();
    // Has to follow the registrations above, or every name would be unknown.
    if (!engine::SceneManager::IsRegistered(options.scene))
        return refuse(ExitCode::CannotStart, fmt::format("unknown scene \"{}\" (known scenes: {})",
                                                         EscapeForTerminal(options.scene), RegisteredList()));
    DeviceScript script;
    // A window is played at a desk: no devices but those --devices names.
    const bool deviceless = options.window && !options.devicesFile;
    // The file given by --devices comes first. Without one, a window gets none and a headless run
    // gets the scene's own file, if it has one. When no file applies, `script` stays as it was
    // default-constructed.
    if (const auto devicesFile = options.devicesFile ? options.devicesFile
                                 : deviceless        ? std::nullopt
                                                     : SceneDevicesFile(options.scene)) {
        std::string error;
        auto loaded = DeviceScript::Load(*devicesFile, error);
        if (!loaded) return refuse(ExitCode::CannotStart, "bad devices file: " + error);
        script = std::move(*loaded);
    }
    const fs::path prefsPath =
        options.prefsFile ? *options.prefsFile : engine::PreferenceStore::DefaultPath();
    // Only the check that writes nothing runs here. The one that may create a folder waits until
    // the window is open and the lock is held, so a run refused before that leaves no new folder.
    if (const std::string problem = CheckPreferencesFile(prefsPath); !problem.empty())
        return refuse(ExitCode::CannotStart, problem);
    if (options.screenshotFile)
        if (const std::string problem = CheckScreenshotWritable(*options.screenshotFile); !problem.empty())
            return refuse(ExitCode::CannotStart, problem);

    engine::World world(engine::WorldOptions{.seed = options.seed});
    // Declared after the world it is opened on, so it is destroyed before it.
    std::unique_ptr<RunWindow> window;
    if (options.window) {
        // Calling an empty std::function would throw, so a program that set no maker is refused
        // here with a message.
        if (!windowMaker) return refuse(ExitCode::CannotStart, "--window: this program has no window");
        window = windowMaker();
        if (const std::string problem = window->Open(world, options.screenshotFile.has_value());
            !problem.empty())
            return refuse(ExitCode::CannotStart, "--window: " + EscapeForTerminal(problem));
    }
    // A local of Run, so it outlives world.Quit() and the final save. Moving it into a smaller
    // scope would let a second run open the file while this one can still write it.
    engine::PreferenceStoreLock lock;
    switch (lock.Acquire(prefsPath)) {
        case engine::PreferenceStoreLock::Status::InUse:
            // A holder id of 0 or less is no process id and is shown as "unknown".
            return refuse(
                ExitCode::PreferencesInUse,
                fmt::format("preferences file {} is in use by another run (pid {})", Shown(prefsPath),
                            lock.holder() > 0 ? std::to_string(lock.holder()) : "unknown"));
        case engine::PreferenceStoreLock::Status::Held:
            break;
        default:
            return refuse(ExitCode::CannotStart,
                          fmt::format("cannot lock preferences file {}: {}", Shown(prefsPath),
                                      EscapeForTerminal(lock.error())));
    }
    if (const std::string problem = CheckPreferencesWritable(prefsPath); !problem.empty())
        return refuse(ExitCode::CannotStart, problem);

    auto& prefs = world.Service<engine::Preferences>();
    // Opened only now, under the lock, so that no other run can change the file between this load
    // and the final save.
    prefs.Open(prefsPath);
    // Installed before the scene loads, so saves made during loading meet the hook too.
    if (faultHook) prefs.store().SetFaultHook(faultHook);
    result.prefsPath = prefs.path();
    // The simulated display runs at the frame rate, with the physics step matched to it as on
    // the headset, and reports the tracking origin modes of a standalone headset.
    auto& xr = world.Service<engine::XRDevices>();
    xr.SetDisplayRefreshRate(static_cast<float>(options.rate));
    xr.AddInputSubsystem();
    world.SetFixedDeltaTime(static_cast<float>(1.0 / options.rate));
    // Connected before the scene loads, so that objects starting with the scene already find the
    // devices.
    if (!deviceless) script.Connect(xr);
    world.scenes().LoadNow(options.scene);

    // Made after the load, since it is given the world with the scene in it.
    const std::unique_ptr<SceneOperator> op = MakeSceneOperator(world, options, script);
    // A window plays until it is closed, unless --seconds says otherwise.
    const int frames =
        options.seconds || !window
            ? FrameCount(options.seconds ? *options.seconds : op->DefaultSeconds(options), options.rate)
            : std::numeric_limits<int>::max();
    const float frameTime = static_cast<float>(1.0 / options.rate);
    FramePacer pacer(options.rate, window && pacing);
    // The stop conditions are read only between frames, so a signal or a quit request lets the
    // frame in progress finish.
    for (int i = 0; i < frames && !world.quitRequested && InterruptSignals::Received() == 0; ++i) {
        // Once the operator is done, the scene gets one more frame (an end scene starts and shows).
        const bool lastFrame = !options.seconds && !window && op->Finished();
        pacer.WaitForFrame(i);
        if (window) window->BeforeFrame();
        // Device changes due by now go in first, then the operator acts, then the world steps, so
        // the step sees the input of its own frame.
        script.ApplyDue(world.unscaledTimeAsDouble());
        op->BeforeFrame(world, frameTime);
        world.Step(frameTime);
        ++result.frames;
        op->AfterFrame(world);
        if (lastFrame) break;
    }
    std::string screenshotFailure;
    // Taken before world.Quit(), while the scene is still there to be seen.
    if (window && options.screenshotFile) screenshotFailure = window->SaveScreenshot(*options.screenshotFile);
    // Read again after the loop, so a signal that came during the very last frame still marks the
    // run as interrupted.
    result.interruptedBy = InterruptSignals::Received();
    result.simulatedSeconds = world.unscaledTimeAsDouble();
    // The operator reads its results from the live world, so this must come before the quit.
    op->Collect(world, result);
    world.Quit();
    // Quitting saves the preferences; changes still unsaved after it mean that the save failed.
    if (prefs.store().HasUnsavedChanges()) result.saveFailure = prefs.store().lastSaveError();

    // Counted after the quit, so that messages logged while quitting are included.
    CountLog(world.log(), result);
    if (options.printLog) PrintLog(world.log(), out);
    if (options.json) {
        PrintJson(options, result, *op, out);
    } else {
        op->PrintText(result, out);
        PrintSummary(options, result, out);
    }
    // A full disk or closed pipe may show only when the buffer is written out, so the stream is
    // flushed before its state is tested.
    out.flush();
    const bool outputFailed = !out;
    ReportProblems(world.log(), err);
    if (!result.saveFailure.empty())
        err << fmt::format("torvik-arena: the run's preferences were not saved to {}: {}\n", Shown(prefsPath),
                           EscapeForTerminal(result.saveFailure));
    if (outputFailed) err << "torvik-arena: the summary could not be written to standard output\n";
    if (!screenshotFailure.empty())
        err << "torvik-arena: the screenshot was not written: " << EscapeForTerminal(screenshotFailure)
            << "\n";
    err.flush();
    const int code = ExitCodeOf(result, outputFailed);
    // A lost screenshot changes the code only of a run that was otherwise fine: one stopped by
    // SIGINT (2) still exits with 130.
    return code == Code(ExitCode::Ok) && !screenshotFailure.empty() ? Code(ExitCode::ScreenshotFailed) : code;
}

}  // namespace game
