#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scenes/CombatArenaScene.h"
#include "scenes/SessionObserver.h"

namespace game {

enum class SessionMode { Story, Challenge };

// The program's exit codes. A run stopped by a signal exits with kSignalExitBase + the signal, unless
// its results could not be saved (NotSaved wins: something was lost).
enum class ExitCode : int {
    Ok = 0,
    CannotStart = 1,       // a bad option value, an unknown scene, a bad devices or preferences file
    Usage = 2,             // the command line could not be parsed
    PreferencesInUse = 3,  // another run holds the preferences file
    NotSaved = 4,          // the run's preferences could not be saved; the file keeps what it held
    OutputFailed = 5,      // the summary could not be written to standard output
    StepNotDone = 6,       // a step of the scripted first start was not done in time
    ScreenshotFailed = 7,  // --screenshot could not write the last frame
};
inline constexpr int kSignalExitBase = 128;

// What a headless run is asked to do. An option of the program is a field here with its default,
// declared in the program's command line and checked by ArenaRunner::Validate.
struct ArenaOptions {
    std::string scene = kCombatArenaSceneName;
    // A limit of simulated time. Unset: the scene's operator says how long its run lasts.
    std::optional<double> seconds;
    double rate = 72.0;  // frames per simulated second; the simulated display runs at it too
    // Unset: $TORVIK_PREFS, else the default preferences path. Set, it must not be empty.
    std::optional<std::filesystem::path> prefsFile;
    std::uint64_t seed = 1;
    // Unset: the default devices, at rest. Set, it must not be empty.
    std::optional<std::filesystem::path> devicesFile;
    double duration = 300.0;  // the session's length, seconds
    bool idle = false;        // the scripted player never kicks, casts, punches or reaches for a crystal
    SessionMode mode = SessionMode::Story;
    bool printLog = false;
    bool json = false;
    // In a game session: the simulated second at which the scripted player pauses with the right stick
    // and, a second later, resumes through the pause menu's "ResumeButton". Set, it must be finite and
    // 0 or more.
    std::optional<double> pauseAt;
    // Play in a window in real time, driven from the keyboard and mouse (no scripted player, no
    // devices unless --devices), until it is closed or --seconds have passed.
    bool window = false;
    // With --window: the last frame is written here as PNG.
    std::optional<std::filesystem::path> screenshotFile;
    // The first start: the run loads "SceneLanguage" (in place of `scene`) and the scripted player
    // presses `language`, types `height` (centimetres, 1 to 300) and goes on to the arena.
    bool fromStart = false;
    std::string language = "en";
    int height = 170;

    static constexpr double kMinRate = 1.0, kMaxRate = 1000.0, kMaxSeconds = 86400.0;
};

// When the pause asked for with --pause-at began and ended (simulated seconds, at the end of the first
// frame paused and of the first frame running again); unset where it did not happen.
struct PauseReport {
    double at = 0;
    std::optional<double> began, ended;
};

struct ArenaSummary {
    int frames = 0;
    double simulatedSeconds = 0;
    int logs = 0, warnings = 0, errors = 0;
    std::filesystem::path prefsPath;
    // The signal that stopped the run early, or 0.
    int interruptedBy = 0;
    // Why the preferences could not be saved at the end, or empty.
    std::string saveFailure;
    // Filled when the scene held a game session; an unfinished one reports what it reached.
    bool session = false;
    SessionOutcome outcome;
    std::vector<SessionProgress> progress;
    int enemiesKilled = 0;
    int kicks = 0;
    // What the player did with the hands (HandCombatWatch).
    int spellsThrown = 0, magicHits = 0, punches = 0, crystalsTaken = 0;
    std::optional<PauseReport> pause;
    // The scripted step that was not done in time ("step ... of scene ..."), or empty.
    std::string unfinishedStep;
};

}  // namespace game
