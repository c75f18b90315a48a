#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/PreferenceStore.h"
#include "scenes/ArenaRun.h"
#include "scenes/RunWindow.h"

namespace game {

// Runs one scene headless: loads it in a fresh world, steps it at a fixed frame rate while the
// devices follow their script and the scene's operator plays it, quits cleanly, then prints a
// summary, as text or JSON, and the log if asked.
//
// What every run keeps to (and what later options and scenes must keep):
// - Nothing is written before the options, the scene, the devices file and the preferences file have
//   been checked; a problem is one line on `err` and ExitCode::CannotStart.
// - The run holds the preferences file's lock (engine::PreferenceStoreLock) from before it loads the
//   file until it has saved it; a second run on the same file refuses with PreferencesInUse.
// - SIGINT, SIGTERM and SIGHUP end the frame in progress, then the run quits as on any quit (the
//   preferences are saved), prints the summary so far marked as interrupted, and exits with 128 + the
//   signal. Further signals wait for the save.
// - After the summary, every warning and error of the run's log goes to `err`, one line each; then a
//   failed final save (NotSaved) or a failed write of the summary (OutputFailed).
// - Text from outside (names, paths, log lines) is escaped before it reaches a terminal.
// - With --window the window opens before anything is written (no display: CannotStart); frames keep
//   the length 1 / --rate and are paced to the wall clock, never made longer to catch up.
class ArenaRunner {
public:
    // The problem with the options, or empty when they can run.
    static std::string Validate(const ArenaOptions& options);
    // The problem with using the path as the preferences file, or empty. Writes nothing.
    static std::string CheckPreferencesFile(const std::filesystem::path& file);
    // The problem with storing preferences at the path, or empty when a save can succeed; makes the
    // file's folder as a save would and leaves no file behind.
    static std::string CheckPreferencesWritable(const std::filesystem::path& file);
    // The problem with writing a screenshot at the path, or empty; leaves no file behind.
    static std::string CheckScreenshotWritable(const std::filesystem::path& file);

    // How --window makes its window (the program's; without one, --window cannot start).
    void SetWindowMaker(std::function<std::unique_ptr<RunWindow>()> maker) { windowMaker = std::move(maker); }
    // Off: a --window run's frames follow each other at once (tests).
    void SetPacing(bool on) { pacing = on; }

    // Makes the preferences' saves fail where the hook says (tests only).
    void SetPreferencesFaultHook(engine::PreferenceStore::FaultHook hook) { faultHook = std::move(hook); }

    // Returns the program's exit code (ExitCode, or kSignalExitBase + a signal); problems that stop
    // the run go to `err`.
    int Run(const ArenaOptions& options, std::ostream& out, std::ostream& err);
    const ArenaSummary& summary() const { return result; }

private:
    ArenaSummary result;
    engine::PreferenceStore::FaultHook faultHook;
    std::function<std::unique_ptr<RunWindow>()> windowMaker;
    bool pacing = true;
};

}  // namespace game
