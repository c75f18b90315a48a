// torvik-arena --window and --screenshot, with a stand-in for the program's window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"
#include "input/VREmulator.h"
#include "scenes/ArenaRunner.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// What the runner did with its window.
struct WindowLog {
    bool opened = false;
    bool keptFrames = false;
    int frames = 0;
    fs::path screenshot;
    // This and the next two fields start at values a desk run must change, so the test can pass
    // only if BeforeFrame really looked at the world. The device count starts at -1 to tell "not
    // counted" from "none".
    bool emulatorMovesPlayer = false;
    bool headsetActive = true;
    int devices = -1;
};

// Writes to the test's log by reference, because the window itself is handed to the runner in a
// unique_ptr and the test keeps no hold on it. The log has to outlive the window.
class StandInWindow : public RunWindow {
public:
    StandInWindow(WindowLog& log, std::string openProblem, int closeAtFrame, std::string shotProblem)
        : log(log),
          openProblem(std::move(openProblem)),
          closeAt(closeAtFrame),
          shotProblem(std::move(shotProblem)) {}

    // An empty string means the window opened; other text is the reason it could not. The world is
    // kept for BeforeFrame, so Open must come first.
    std::string Open(engine::World& w, bool keepFrames) override {
        world = &w;
        log.opened = openProblem.empty();
        log.keptFrames = keepFrames;
        return openProblem;
    }
    void BeforeFrame() override {
        // The count is raised before it is compared, so the first frame is 1 and a closeAt of 0
        // never matches: such a window stays open until something else ends the run. With 150, the
        // quit is requested before frame 150 is played, and that frame still counts.
        if (++log.frames == closeAt) world->quitRequested = true;  // the window was closed
        // Sampled again on each frame, so the log ends with the state of the last one.
        if (const auto* emulator = world->FindObjectOfType<Torvik::VREmulator>())
            log.emulatorMovesPlayer = !emulator->EditorOnly;
        if (const auto* bridge = Torvik::InputBridge::Existing()) log.headsetActive = bridge->HMDActive;
        std::vector<engine::InputDevice> devices;
        world->Service<engine::XRDevices>().GetDevices(devices);
        log.devices = static_cast<int>(devices.size());
    }
    std::string SaveScreenshot(const fs::path& file) override {
        log.screenshot = file;
        return shotProblem;
    }

private:
    WindowLog& log;
    std::string openProblem;
    int closeAt;
    std::string shotProblem;
    engine::World* world = nullptr;
};

class ArenaWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The "prefs" folder is not created here, so its existence alone tells NothingWritten that
        // a run has saved something.
        options.prefsFile = dir.path() / "prefs" / "prefs.json";
        options.window = true;
        options.json = true;
        runner.SetPacing(false);
    }
    // The maker copies the strings, since it is called later, inside Run, when the arguments are
    // gone. It reaches the log through the fixture.
    void UseWindow(std::string openProblem = {}, int closeAt = 0, std::string shotProblem = {}) {
        runner.SetWindowMaker(
            [=, this] { return std::make_unique<StandInWindow>(log, openProblem, closeAt, shotProblem); });
    }
    int Run() {
        // Clearing both streams first means a message found after Run came from that run, which
        // matters when one test runs several cases.
        out.str("");
        err.str("");
        return runner.Run(options, out, err);
    }
    bool NothingWritten() const { return !fs::exists(dir.path() / "prefs"); }

    testsupport::TempDirectory dir{"torvik-arena-window"};
    ArenaOptions options;
    ArenaRunner runner;
    WindowLog log;
    std::ostringstream out, err;
};

TEST_F(ArenaWindowTest, PlaysAtTheDeskUntilTheWindowClosesAndSavesAsAnyQuit) {
    UseWindow({}, 150);
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_TRUE(log.opened);
    // No screenshot was asked for, so the runner does not ask the window to keep its frames; the
    // next test covers the opposite.
    EXPECT_FALSE(log.keptFrames);
    EXPECT_EQ(log.frames, 150);
    EXPECT_EQ(runner.summary().frames, 150) << "closing ends the run after that frame";
    EXPECT_TRUE(log.emulatorMovesPlayer);
    EXPECT_FALSE(log.headsetActive);
    EXPECT_EQ(log.devices, 0) << "a desk has no devices unless --devices names some";
    EXPECT_EQ(runner.summary().kicks, 0) << "nobody is scripted";
    // Read back from disk, so this checks the file that was saved and not values still in memory.
    std::ifstream saved(*options.prefsFile);
    ASSERT_TRUE(saved.good());
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("CurrentSessionScore"), std::string::npos) << text.str();
}

TEST_F(ArenaWindowTest, SecondsLimitAWindowsRunAndTheScreenshotIsTheLastFrame) {
    UseWindow();
    options.seconds = 0.5;
    options.screenshotFile = dir.path() / "last.png";
    ASSERT_EQ(Run(), 0) << err.str();
    // Half a second gives 36 frames, which is 72 a second. The window never closes itself here, so
    // the time limit is what ends the run.
    EXPECT_EQ(log.frames, 36);
    EXPECT_TRUE(log.keptFrames);
    EXPECT_EQ(log.screenshot, *options.screenshotFile);
}

TEST_F(ArenaWindowTest, AWindowThatCannotOpenStopsTheRunBeforeAnythingIsWritten) {
    UseWindow("no display");
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::CannotStart));
    EXPECT_NE(err.str().find("--window: no display"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(NothingWritten());

    // This runner was never given a window maker, so the same options must be refused for that
    // reason and again leave nothing behind.
    ArenaRunner withoutWindow;
    EXPECT_EQ(withoutWindow.Run(options, out, err), static_cast<int>(ExitCode::CannotStart));
    EXPECT_TRUE(NothingWritten());
}

TEST_F(ArenaWindowTest, BadScreenshotRequestsAreRefusedBeforeTheRun) {
    UseWindow();
    struct Case {
        const char* name;
        bool window;
        fs::path file;
        const char* problem;
    };
    // A real directory is needed for the last case. It stands beside "prefs", so it does not
    // disturb NothingWritten.
    fs::create_directories(dir.path() / "a folder");
    const Case cases[] = {
        {"without a window", false, dir.path() / "x.png", "--screenshot needs --window"},
        {"empty", true, fs::path(), "--screenshot must name a file"},
        {"missing folder", true, dir.path() / "missing" / "x.png", "does not exist"},
        {"a folder", true, dir.path() / "a folder", "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.window = c.window;
        // Assigning an empty path still sets the option, so the "empty" case is a screenshot
        // requested without a name, not a run without a screenshot.
        options.screenshotFile = c.file;
        EXPECT_EQ(Run(), static_cast<int>(ExitCode::CannotStart));
        EXPECT_NE(err.str().find(c.problem), std::string::npos) << err.str();
        // The log is shared by the cases and not reset, which works because no case may open the
        // window.
        EXPECT_FALSE(log.opened);
        EXPECT_TRUE(NothingWritten());
    }
}

TEST_F(ArenaWindowTest, AScreenshotThatCannotBeWrittenIsReportedAfterTheSave) {
    UseWindow({}, 0, "disk full");
    // The window never closes itself, so this short limit ends the run and brings it to the
    // failing save of the picture.
    options.seconds = 0.1;
    options.screenshotFile = dir.path() / "last.png";
    // The failure has its own exit code, so a caller can tell a lost picture from a run that never
    // started.
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::ScreenshotFailed));
    EXPECT_NE(err.str().find("the screenshot was not written: disk full"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(*options.prefsFile)) << "the run's results are saved all the same";
}

}  // namespace
}  // namespace game
