#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "scenes/EmptyScene.h"

namespace game {

struct ArenaOptions {
    std::string scene = kEmptySceneName;
    double seconds = 1.0;
    double rate = 60.0;  // frames per simulated second
    // Empty: $TORVIK_PREFS, else the default preferences path.
    std::filesystem::path prefsFile;
    std::uint64_t seed = 1;
    // Empty: the default devices, at rest.
    std::filesystem::path devicesFile;

    static constexpr double kMinRate = 1.0, kMaxRate = 1000.0, kMaxSeconds = 86400.0;
};

struct ArenaSummary {
    int frames = 0;
    double simulatedSeconds = 0;
    int logs = 0, warnings = 0, errors = 0;
    std::filesystem::path prefsPath;
};

// Runs one scene headless: loads it in a fresh world, steps it at a fixed frame rate for a
// simulated time while the devices follow their script, quits cleanly, then prints the log and a
// summary.
class ArenaRunner {
public:
    // The problem with the options, or empty when they can run.
    static std::string Validate(const ArenaOptions& options);

    // Returns the program's exit code; problems that stop the run go to `err`.
    int Run(const ArenaOptions& options, std::ostream& out, std::ostream& err);
    const ArenaSummary& summary() const { return result; }

private:
    ArenaSummary result;
};

}  // namespace game
