#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "scenes/CombatArenaScene.h"
#include "scenes/EmptyScene.h"
#include "scenes/SessionObserver.h"

namespace game {

enum class SessionMode { Story, Challenge };

struct ArenaOptions {
    std::string scene = kCombatArenaSceneName;
    // A limit of simulated time. Unset: a scene with a game session runs until the session is over
    // and its next scene has loaded; any other scene runs one second.
    std::optional<double> seconds;
    double rate = 72.0;  // frames per simulated second; the simulated display runs at it too
    // Empty: $TORVIK_PREFS, else the default preferences path.
    std::filesystem::path prefsFile;
    std::uint64_t seed = 1;
    // Empty: the default devices, at rest.
    std::filesystem::path devicesFile;
    double duration = 300.0;  // the session's length, seconds
    bool idle = false;        // the scripted player never kicks
    SessionMode mode = SessionMode::Story;
    bool printLog = false;
    bool json = false;

    static constexpr double kMinRate = 1.0, kMaxRate = 1000.0, kMaxSeconds = 86400.0;
};

struct ArenaSummary {
    int frames = 0;
    double simulatedSeconds = 0;
    int logs = 0, warnings = 0, errors = 0;
    std::filesystem::path prefsPath;
    // Filled when the scene held a game session.
    bool session = false;
    SessionOutcome outcome;
    std::vector<SessionProgress> progress;
    int enemiesKilled = 0;
    int kicks = 0;
};

// Runs one scene headless: loads it in a fresh world, steps it at a fixed frame rate while the
// devices follow their script (and, in a game session, the scripted player plays), quits cleanly,
// then prints a summary, as text or JSON, and the log if asked.
class ArenaRunner {
public:
    // The problem with the options, or empty when they can run.
    static std::string Validate(const ArenaOptions& options);
    // The problem with storing preferences at the path, or empty when a save can succeed; leaves
    // no file behind.
    static std::string CheckPreferencesWritable(const std::filesystem::path& file);

    // Returns the program's exit code; problems that stop the run go to `err`.
    int Run(const ArenaOptions& options, std::ostream& out, std::ostream& err);
    const ArenaSummary& summary() const { return result; }

private:
    ArenaSummary result;
};

}  // namespace game
