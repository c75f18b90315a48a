/*
 * Runs ArenaRunner from start to exit code and checks what a user would see: the code, the two
 * output streams, the summary and the preferences file on disk. Tests fill in the fixture's
 * `options`, call Run(), then read `out`, `err` and `runner.summary()`, and open a new
 * PreferenceStore to see what was really saved. Small probe behaviours, registered as scenes of
 * their own, give the runs something to log, store, quit on or signal. Those probes take their
 * settings from namespace-level variables, which must be set before the run starts, or before the
 * fork when the run happens in a child process.
 */
#include "scenes/ArenaRunner.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/PreferenceStoreLock.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "scenes/DeviceScript.h"
#include "scenes/EmptyScene.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using C = engine::InputDeviceCharacteristics;

// Logs a draw of the world's random source when it wakes.
class RandomLogger : public engine::Behaviour {
public:
    // Drawing in Awake rather than Update means the line is logged even when the run is given zero
    // seconds. The wide range makes it unlikely that two seeds give the same first number.
    void Awake() override { engine::Debug::Log(fmt::format("draw {}", engine::Random::Range(0, 1000000))); }
};

// Stores its frame count and asks for a quit on the third frame.
class QuitsOnThirdFrame : public engine::Behaviour {
public:
    // The count is stored on each frame, the quitting one included, so both the summary and the
    // stored value should read 3. Any other number shows that the quit came early or late.
    void Update() override {
        engine::PlayerPrefs::SetInt("Frames", engine::World::Current().frameCount());
        if (engine::World::Current().frameCount() == 3) engine::Application::Quit();
    }
};

// Logs the right controller's trigger whenever it changes.
class TriggerLogger : public engine::Behaviour {
public:
    void Update() override {
        const auto device =
            engine::World::Current().Service<engine::XRDevices>().FirstDeviceWithCharacteristics(
                C::Controller | C::Right);
        // -1 stands for "no reading", which is distinct from a trigger at rest, 0. It is set again
        // when the read fails, so the logged value does not depend on what the call left in the
        // variable.
        float trigger = -1;
        if (!device.TryGetFeatureValue(engine::CommonUsages::trigger, trigger)) trigger = -1;
        if (trigger != last) engine::Debug::Log(fmt::format("trigger {}", trigger));
        last = trigger;
    }

private:
    // Differs from both -1 and a real reading, so the first frame logs a line whatever it finds.
    float last = -2;
};

// The signal the "Signal" scene raises in its third frame, in the middle of the frame.
int signalToRaise = SIGINT;

// Puts one store before the signal and one after it. "Frames" at 3 together with "FrameEnded" at 1
// therefore shows that the signal stopped the run only after the frame had been played out.
class SignalsOnThirdFrame : public engine::Behaviour {
public:
    void Update() override {
        const int frame = engine::World::Current().frameCount();
        engine::PlayerPrefs::SetInt("Frames", frame);
        // Tests for equality, so the signal is raised once even if the run were to go on past the
        // third frame.
        if (frame != 3) return;
        raise(signalToRaise);
        engine::PlayerPrefs::SetInt("FrameEnded", 1);
    }
};

// Pipes to a test that runs a scene in a child process: the scene writes a byte to `readyFd` at
// frame `reportAtFrame` and, if `goFd` is set, then waits for a byte on it.
int readyFd = -1, goFd = -1, reportAtFrame = 1;

// Holds the run inside a frame for as long as the other process likes, because the read on `goFd`
// blocks Update. With `goFd` at -1 it only reports and the run carries on.
class ReportsAndWaits : public engine::Behaviour {
public:
    void Update() override {
        engine::PlayerPrefs::SetInt("Frames", engine::World::Current().frameCount());
        if (engine::World::Current().frameCount() != reportAtFrame) return;
        const char byte = 'r';
        // This runs in a forked child, where a gtest assertion would not reach the parent. The
        // exit status does: 90 means the report could not be written, 91 that no go-ahead was
        // read.
        if (write(readyFd, &byte, 1) != 1) _exit(90);
        char go = 0;
        if (goFd >= 0 && read(goFd, &go, 1) != 1) _exit(91);
    }
};

// The lambda captures nothing; the probe's type comes from T alone. Each load of the scene builds
// a new "Probe" object, so no probe state carries over from one run to the next.
template <class T>
void RegisterSceneWith(const char* name) {
    engine::SceneManager::Register(
        name, [](engine::World& world) { world.CreateGameObject("Probe").AddComponent<T>(); });
}

// GoogleTest builds a new fixture for each test, so the directory, options, runner and streams
// start fresh. The scene registrations and the probes' variables above belong to the process and
// outlive a test, which is why tests set the variables they rely on.
class ArenaRunnerTest : public ::testing::Test {
protected:
    // Fixtures derived from this one inherit this function, and GoogleTest calls it once for each
    // of those suites. In a full run the same scene names are therefore registered several times
    // over.
    static void SetUpTestSuite() {
        RegisterSceneWith<RandomLogger>("ArenaRunnerTest Random");
        RegisterSceneWith<QuitsOnThirdFrame>("ArenaRunnerTest Quit");
        RegisterSceneWith<TriggerLogger>("ArenaRunnerTest Trigger");
        RegisterSceneWith<SignalsOnThirdFrame>("ArenaRunnerTest Signal");
        RegisterSceneWith<ReportsAndWaits>("ArenaRunnerTest Hold");
        // The shipped arena with a probe that reports how far the session got.
        engine::SceneManager::Register("ArenaRunnerTest Session", [](engine::World& world) {
            CombatArenaSettings settings;
            // An hour is far beyond the 2000 frames the interrupted run waits for, so the
            // session's own timer cannot end it first.
            settings.sessionDuration = 3600.0f;
            BuildCombatArena(world, settings);
            world.CreateGameObject("Probe").AddComponent<ReportsAndWaits>();
        });
    }
    // The defaults are an empty scene, preferences inside the test's own directory and the log
    // copied to `out`, where tests search for the probes' lines. The devices file is left unset,
    // which means the default devices.
    void SetUp() override {
        options.prefsFile = prefs;
        options.scene = kEmptySceneName;
        options.printLog = true;
    }

    // Clears both streams first, so a test that runs several times checks the output of the last
    // run alone. The runner itself is reused, so summary() also speaks of the last run.
    int Run() {
        out.str("");
        err.str("");
        return runner.Run(options, out, err);
    }
    // Each call overwrites the same file, which lets a table of scripts run in a loop, and also
    // points the options at it. The unnamed stream is destroyed at the end of its statement, so
    // the text is on disk before the runner opens it.
    fs::path WriteDevices(const std::string& text) {
        const fs::path file = dir / "devices.json";
        std::ofstream(file) << text;
        options.devicesFile = file;
        return file;
    }
    // Every name under the test's directory, so a test can tell that nothing was written or moved.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            names.insert(entry.path().lexically_relative(dir).string());
        return names;
    }
    // Runs the runner in a child process, its output going to files in the test's directory; the
    // test reads them once the child is reaped.
    pid_t RunInChild() {
        // The parent gets the result of fork() as it is, -1 included, so callers must check it
        // before they wait on it or signal it.
        const pid_t pid = fork();
        if (pid != 0) return pid;
        std::ofstream childOut(dir / "child.out"), childErr(dir / "child.err");
        // A runner of its own, while `options` is the child's copy from the moment of the fork.
        // The parent may change its own options straight away without touching the child's run.
        ArenaRunner child;
        const int code = child.Run(options, childOut, childErr);
        // _exit() runs no destructors, so the files must be closed by hand or buffered output
        // would be lost. It is used because the fixture's clean-up and GoogleTest's own exit work
        // belong to the parent.
        childOut.close();
        childErr.close();
        _exit(code);
    }
    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The order of these members matters: `dir` is made from `temp` and `prefs` from `dir`, and
    // members are initialised in the order they are declared.
    testsupport::TempDirectory temp{"arena-runner-test"};
    const fs::path dir = temp.path();
    const fs::path prefs = dir / "prefs.json";
    ArenaOptions options;
    ArenaRunner runner;
    std::ostringstream out, err;
};

TEST_F(ArenaRunnerTest, RunsTheSceneForTheGivenTimeAndSummarises) {
    // Two seconds at 60 frames a second make 120 frames. The simulated time is compared with a
    // small tolerance because 1/60 has no exact binary form.
    options.seconds = 2;
    options.rate = 60;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(runner.summary().frames, 120);
    EXPECT_NEAR(runner.summary().simulatedSeconds, 2.0, 1e-4);
    EXPECT_EQ(runner.summary().errors, 0);
    EXPECT_EQ(runner.summary().prefsPath, prefs);
    const std::string text = out.str();
    EXPECT_NE(text.find("scene: Empty"), std::string::npos) << text;
    EXPECT_NE(text.find("frames run: 120"), std::string::npos) << text;
    EXPECT_NE(text.find("log lines: 0 log, 0 warning, 0 error"), std::string::npos) << text;
    EXPECT_NE(text.find("preferences: " + prefs.string()), std::string::npos) << text;
    EXPECT_TRUE(err.str().empty());
    // Nothing was written, so no file was made.
    EXPECT_FALSE(fs::exists(prefs));
}

TEST_F(ArenaRunnerTest, EmptySceneHasTheMainCamera) {
    // The world is used here without the runner, so the test registers the scene itself. The
    // camera must be found by its tag and be the only object.
    RegisterEmptyScene();
    engine::World world;
    ASSERT_TRUE(world.scenes().LoadNow("Empty"));
    const engine::GameObject* camera = world.FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(ArenaRunnerTest, UnknownSceneFailsNamingTheKnownOnes) {
    options.scene = "No Such Scene";
    EXPECT_NE(Run(), 0);
    EXPECT_NE(err.str().find("unknown scene \"No Such Scene\""), std::string::npos) << err.str();
    // The known names are quoted in the message, so a mistyped scene can be put right from the
    // message alone. Standard output stays empty because no run took place.
    EXPECT_NE(err.str().find("\"Empty\""), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(ArenaRunnerTest, OptionsOutOfRangeAreRefused) {
    // Comparisons with NaN are false, so a check written as "too small or too large" would let it
    // through. That is why it has rows of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds, rate;
        const char* complaint;
    };
    // Each row spoils one option and keeps the other valid, so the message has to name the right
    // one. For example, 1 second at a rate of -60 must complain about --rate.
    for (const Case& c :
         {Case{1, 0, "--rate"}, Case{1, -60, "--rate"}, Case{1, nan, "--rate"}, Case{1, 1e6, "--rate"},
          Case{-1, 60, "--seconds"}, Case{nan, 60, "--seconds"}, Case{1e9, 60, "--seconds"}}) {
        SCOPED_TRACE(fmt::format("seconds {} rate {}", c.seconds, c.rate));
        options.seconds = c.seconds;
        options.rate = c.rate;
        EXPECT_NE(Run(), 0);
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
    }
}

TEST_F(ArenaRunnerTest, EmptyFileNamesAreRefusedLikeAnEmptyScene) {
    struct Case {
        std::function<void(ArenaOptions&)> set;
        const char* complaint;
    };
    // An empty devices path is not the same as none: SetUp leaves the option unset and runs
    // succeed, while a path that is set but empty must be refused.
    const Case cases[] = {
        {[](ArenaOptions& o) { o.scene.clear(); }, "--scene must name a scene"},
        {[](ArenaOptions& o) { o.prefsFile = fs::path(); }, "--prefs must name a file"},
        {[](ArenaOptions& o) { o.devicesFile = fs::path(); }, "--devices must name a file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complaint);
        // Saved and put back around each row, so just one name is empty at a time and the message
        // can only be about that one.
        ArenaOptions saved = options;
        c.set(options);
        EXPECT_EQ(Run(), static_cast<int>(ExitCode::CannotStart));
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
        EXPECT_TRUE(Listing().empty());
        options = saved;
    }
}

TEST_F(ArenaRunnerTest, EchoedNamesReachTheTerminalEscaped) {
    // Holds a real escape character, which a terminal would act on, and a real line break, which
    // would split the message in two.
    options.scene = "\x1b[2J\nwiped";
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::CannotStart));
    EXPECT_NE(err.str().find("unknown scene \"\\x1b[2J\\nwiped\""), std::string::npos) << err.str();
    const std::string text = err.str();
    // The escape must appear as visible text, not as the raw byte. The single line break allowed
    // is the one that ends the message.
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST_F(ArenaRunnerTest, SeedReachesTheWorld) {
    options.scene = "ArenaRunnerTest Random";
    // No time needs to pass, since the probe draws when it wakes.
    options.seconds = 0;
    auto draw = [&](std::uint64_t seed) {
        options.seed = seed;
        EXPECT_EQ(Run(), 0) << err.str();
        const std::string text = out.str();
        const size_t line = text.find("draw ");
        // Cuts out the text from "draw " up to the end of its line. If there is no such line the
        // whole output is returned, so the failed check below shows what was printed instead.
        return line == std::string::npos ? text : text.substr(line, text.find('\n', line) - line);
    };
    const std::string first = draw(7);
    EXPECT_TRUE(first.starts_with("draw ")) << first;
    // The same seed must repeat the draw through a second full run, so no random state may leak
    // from one run into the next. A different seed must change it.
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
}

TEST_F(ArenaRunnerTest, QuitEndsTheRunAndSavesThePreferences) {
    options.scene = "ArenaRunnerTest Quit";
    // Far longer than three frames take, so only the quit can explain a count of 3.
    options.seconds = 10;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(runner.summary().frames, 3);
    EXPECT_EQ(engine::PreferenceStore(prefs).GetInt("Frames"), 3);
}

TEST_F(ArenaRunnerTest, DeviceScriptDrivesTheDevicesOnTime) {
    options.scene = "ArenaRunnerTest Trigger";
    options.seconds = 1;
    options.rate = 10;
    // The later entry comes first in the file on purpose: changes must take effect by their time,
    // not by their place in the list.
    WriteDevices(R"({"frames": [{"t": 0.5, "device": "Right Controller", "feature": "trigger", "value": 0.75},
                                {"t": 0.25, "device": "Right Controller", "feature": "trigger", "value": 0.5}]})");
    ASSERT_EQ(Run(), 0) << err.str();
    const std::string text = out.str();
    // At rest the trigger reads 0; a change takes effect in the first frame that begins at or after it.
    EXPECT_NE(text.find("  [frame 1] Log: trigger 0\n"), std::string::npos) << text;
    // At rate 10, frame n begins at (n - 1) / 10 seconds. The change at 0.25 misses frame 3, which
    // begins at 0.2, and shows in frame 4 at 0.3. The change at 0.5 shows in frame 6, which begins
    // at exactly that time.
    EXPECT_NE(text.find("  [frame 4] Log: trigger 0.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  [frame 6] Log: trigger 0.75\n"), std::string::npos) << text;
    EXPECT_EQ(runner.summary().logs, 3);
}

TEST_F(ArenaRunnerTest, ScriptedDevicesReplaceTheDefaultOnes) {
    options.scene = "ArenaRunnerTest Trigger";
    options.seconds = 0.1;
    // The list holds a headset only. Were it added to the default devices, the right controller
    // would still be found and the probe would log 0 rather than -1.
    WriteDevices(
        R"({"devices": [{"name": "Headset", "characteristics": ["HeadMounted", "TrackedDevice"]}]})");
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_NE(out.str().find("Log: trigger -1\n"), std::string::npos) << out.str();
}

TEST_F(ArenaRunnerTest, BadDeviceFilesAreReportedClearly) {
    struct Case {
        const char* text;
        const char* complaint;
    };
    // Each script is wrong in one way, and the expected text says where or what. Rows without a
    // "devices" list use the default devices, which include one named "Headset", so they get past
    // the device's name and reach the fault meant for them.
    const Case cases[] = {
        {"{\"frames\": [", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"device": []})", "unknown key \"device\""},
        {R"({"devices": {}})", "\"devices\" must be an array"},
        {R"({"devices": [{"characteristics": []}]})", "devices[0]: \"name\" is missing"},
        {R"({"devices": [{"name": "A", "characteristics": ["Wings"]}]})", "unknown characteristic \"Wings\""},
        {R"({"devices": [{"name": "A", "characteristics": []}, {"name": "A", "characteristics": []}]})",
         "devices[1]: the name \"A\" is used twice"},
        {R"({"frames": [{"t": -1, "device": "Headset", "feature": "trigger", "value": 1}]})",
         "frames[0]: \"t\""},
        {R"({"frames": [{"t": 0, "device": "Nobody", "feature": "trigger", "value": 1}]})",
         "no device is named \"Nobody\""},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "smell", "value": 1}]})",
         "unknown feature \"smell\""},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "trigger", "value": true}]})",
         "must be a number"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "menuButton", "value": 1}]})",
         "must be true or false"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "primary2DAxis", "value": [1]}]})",
         "array of 2 numbers"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "deviceRotation", "value": [0, 0, 0, 0]}]})",
         "zero rotation"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "trigger"}]})", "\"value\" is missing"},
        {R"({"frames": [{"t": 0, "device": "Headset", "rename": ""}]})", "\"rename\""},
        {R"({"frames": [{"t": 0, "device": "Headset", "rename": 3}]})", "\"rename\""},
        {R"({"frames": [{"t": 0, "device": "Headset", "rename": "X", "feature": "trigger", "value": 1}]})",
         "a \"rename\" entry has no \"feature\" or \"value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = WriteDevices(c.text);
        EXPECT_NE(Run(), 0);
        EXPECT_NE(err.str().find("bad devices file"), std::string::npos) << err.str();
        // The message must give the file as well as the fault, since the fault alone does not say
        // which file to open.
        EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
    }
    // No test step creates this file. A path that leads nowhere has its own message, apart from
    // those about bad contents.
    options.devicesFile = dir / "missing.json";
    EXPECT_NE(Run(), 0);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
}

// Device scripts and preference files that are no regular files are refused before anything is
// read or written: a FIFO would block the run for ever, /dev/zero would be read until memory runs out,
// and a device would be moved aside and replaced by a file.
struct NotAFileCase {
    const char* name;
    bool asPrefs;  // else as the devices file
    // A function rather than a path, because the cases are listed before any test has a directory
    // to put a FIFO or link in.
    std::function<fs::path(const fs::path& dir)> make;
    const char* problem;
    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }
};

fs::path MakeFifo(const fs::path& dir) {
    const fs::path fifo = dir / "fifo";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a path.
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    return fifo;
}

// The link itself is harmless to replace, but what it points at is a device. The run must judge
// the target, so the expected message speaks of a character device and not of a link.
fs::path LinkToDevNull(const fs::path& dir) {
    fs::create_symlink("/dev/null", dir / "link");
    return dir / "link";
}

class ArenaRunnerNotAFileTest : public ArenaRunnerTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(ArenaRunnerNotAFileTest, IsRefusedWithNothingMovedOrWritten) {
    const NotAFileCase& c = GetParam();
    const fs::path file = c.make(dir);
    if (c.asPrefs) {
        options.prefsFile = file;
    } else {
        options.devicesFile = file;
    }
    // Taken after the FIFO or link has been made, so that item is part of the picture and any
    // difference later comes from the run.
    const std::set<std::string> before = Listing();
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::CannotStart));
    EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.problem), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Listing(), before);
    // Looks at the real /dev/null: with enough rights, a run that moved files aside could have put
    // a plain file in its place.
    struct stat info {};
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ArenaRunnerNotAFileTest,
    ::testing::Values(
        NotAFileCase{"FifoAsPrefs", true, MakeFifo, "is a FIFO, not a regular file"},
        NotAFileCase{"FifoAsDevices", false, MakeFifo, "is a FIFO, not a regular file"},
        NotAFileCase{"DevZeroAsPrefs", true, [](const fs::path&) { return fs::path("/dev/zero"); },
                     "is a character device, not a regular file"},
        NotAFileCase{"DevZeroAsDevices", false, [](const fs::path&) { return fs::path("/dev/zero"); },
                     "is a character device, not a regular file"},
        NotAFileCase{"DevNullAsPrefs", true, [](const fs::path&) { return fs::path("/dev/null"); },
                     "is a character device, not a regular file"},
        NotAFileCase{"LinkToDevNullAsPrefs", true, LinkToDevNull,
                     "is a character device, not a regular file"},
        NotAFileCase{"DevFullAsDevices", false, [](const fs::path&) { return fs::path("/dev/full"); },
                     "is a character device, not a regular file"},
        NotAFileCase{"DirectoryAsDevices", false, [](const fs::path& d) { return d; },
                     "is a directory, not a regular file"}),
    testsupport::CaseName());

TEST_F(ArenaRunnerTest, DevicesFileOverTheSizeCapIsRefusedUnread) {
    // Starts as a valid, empty script, so size is the only ground for refusing it. One byte past
    // the limit is the smallest size that must be turned away.
    const fs::path file = WriteDevices("{}");
    fs::resize_file(file, DeviceScript::kMaxFileBytes + 1);  // sparse: quick to make
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::CannotStart));
    EXPECT_NE(err.str().find("is larger than 64 MiB"), std::string::npos) << err.str();
}

// Nesting is refused before the script is built or printed: 100,000 levels once overflowed the stack
// while the message printed the value, and 50,000 printed a message of 100 KB.
struct NestingCase {
    const char* name;
    int levels;  // arrays nested in the first device's "characteristics"
    const char* complaint;
    friend void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }
};

class ArenaRunnerNestingTest : public ArenaRunnerTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(ArenaRunnerNestingTest, IsRefusedWithAShortMessageNamingTheEntry) {
    // The script adds three levels around these arrays: the outer object, the "devices" array and
    // the device object. So 61 arrays make 64 levels, which pass the depth check and fail later as
    // a wrong kind of value, while 62 make 65.
    const int levels = GetParam().levels;
    WriteDevices(R"({"devices": [{"name": "A", "characteristics": )" + std::string(levels, '[') +
                 std::string(levels, ']') + "}]}");
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::CannotStart));
    EXPECT_NE(err.str().find(GetParam().complaint), std::string::npos) << err.str();
    // The limit holds for 100,000 levels as well as for 61, so the length of the message cannot
    // depend on the depth of the input.
    EXPECT_LT(err.str().size(), 400u) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Depths, ArenaRunnerNestingTest,
    ::testing::Values(NestingCase{"SixtyFourLevelsInAll", 61,
                                  "devices[0]: characteristics[0] must be a characteristic's name, "
                                  "not an array"},
                      NestingCase{"SixtyFiveLevelsInAll", 62, "devices[0].characteristics[0][0]"},
                      NestingCase{"FiftyThousand", 50000, "nests deeper than 64 levels"},
                      NestingCase{"HundredThousand", 100000, "nests deeper than 64 levels"}),
    testsupport::CaseName());

TEST_F(ArenaRunnerTest, BadValuesAreDescribedByKindAndPositionNeverPrintedWhole) {
    // Both fillers are far longer than the 400 characters a message may have: this one is 10,000
    // characters and the list below holds 3,001 numbers. A message that printed either in full
    // would be caught by its length.
    const std::string big(10000, 'x');
    std::string numbers = "0";
    for (int i = 0; i < 3000; ++i)
        numbers += ", 1";
    struct Case {
        std::string text;
        const char* complaint;
    };
    const Case cases[] = {
        {R"({"devices": [{"name": "A", "characteristics": [{"k": ")" + big + R"("}]}]})",
         "devices[0]: characteristics[0] must be a characteristic's name, not an object"},
        {R"({"devices": [{"name": "A", "characteristics": [")" + big + R"("]}]})",
         "unknown characteristic \"xxx"},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": ")" + big + R"(", "value": 1}]})",
         "frames[0]: unknown feature \"xxx"},
        {R"({"devices": [{"name": "A", "characteristics": [], "\u001b[2J": 1}]})",
         "devices[0]: unknown key \"\\x1b[2J\""},
        {R"({"frames": [{"t": 0, "device": "Head\nset", "feature": "trigger", "value": 1}]})",
         "no device is named \"Head\\nset\""},
        {R"({"frames": [{"t": 0, "device": "Headset", "feature": "trigger", "value": [)" + numbers + "]}]}",
         "the value of \"trigger\" must be a number, not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complaint);
        WriteDevices(c.text);
        EXPECT_EQ(Run(), static_cast<int>(ExitCode::CannotStart));
        const std::string text = err.str();
        EXPECT_NE(text.find(c.complaint), std::string::npos) << text;
        // Three rules for each message: it is short, carries no raw escape character, and takes up
        // one line, with its only line break at the end.
        EXPECT_LT(text.size(), 400u);
        EXPECT_EQ(text.find('\x1b'), std::string::npos);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    }
}

TEST_F(ArenaRunnerTest, LinkedPreferencesFileStaysALinkAndItsTargetGetsTheResults) {
    options.scene = "ArenaRunnerTest Quit";
    options.seconds = 10;
    const fs::path target = dir / "real" / "prefs.json";
    fs::create_directory(dir / "real");
    // The target does not exist yet, so the link leads nowhere when the run begins and the first
    // save has to create the file behind it.
    fs::create_symlink(target, prefs);
    ASSERT_EQ(Run(), 0) << err.str();
    // A save that renames a new file onto the given path would replace the link. It survives only
    // if the path is resolved to its target first.
    EXPECT_TRUE(fs::is_symlink(prefs));
    EXPECT_EQ(engine::PreferenceStore(target).GetInt("Frames"), 3);
    // The lock lies beside the real file, not beside the link, so a run that uses the link and one
    // that uses the target meet at the same lock.
    EXPECT_TRUE(fs::exists(dir / "real" / "prefs.json.lock"));
    // The exact list also shows that no temporary file was left behind and that no second lock was
    // made next to the link.
    EXPECT_EQ(Listing(),
              (std::set<std::string>{"prefs.json", "real", "real/prefs.json", "real/prefs.json.lock"}));
}

// A final save that fails is no success: the reason goes to stderr after the summary, the exit code
// says so, and the file keeps what it held.
struct FinalSaveCase {
    const char* name;
    // The step of the save at which the hook says no.
    engine::SavePhase failAt;
    friend void PrintTo(const FinalSaveCase& c, std::ostream* os) { *os << c.name; }
};

class ArenaRunnerFinalSaveTest : public ArenaRunnerTest,
                                 public ::testing::WithParamInterface<FinalSaveCase> {};

TEST_P(ArenaRunnerFinalSaveTest, FailureIsReportedAfterTheSummaryAndKeepsTheOldFile) {
    {
        // Puts a known key on disk through a store of its own, which is gone before the runner
        // opens the same file.
        engine::PreferenceStore before(prefs);
        before.SetInt("Old", 1);
        ASSERT_TRUE(before.Save());
    }
    options.scene = "ArenaRunnerTest Quit";
    options.seconds = 10;
    options.printLog = false;
    // Returning false makes the save fail at that step with the reason "injected failure". The
    // other steps are allowed to go ahead.
    runner.SetPreferencesFaultHook([&](engine::SavePhase phase) { return phase != GetParam().failAt; });
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::NotSaved));
    EXPECT_NE(out.str().find("Summary"), std::string::npos) << out.str();
    // The failed save is counted in the printed summary, so the save has to be tried before the
    // summary is written.
    EXPECT_NE(out.str().find("1 error"), std::string::npos) << out.str();
    const std::string text = err.str();
    // The failure is told twice on stderr: first as the logged error, then as a closing line that
    // gives the reason. The check on their positions below keeps that order.
    const size_t logged = text.find("torvik-arena: error: Could not save preferences to '" + prefs.string());
    const size_t closing = text.find("torvik-arena: the run's preferences were not saved to '" +
                                     prefs.string() + "': injected failure");
    EXPECT_NE(logged, std::string::npos) << text;
    EXPECT_NE(closing, std::string::npos) << text;
    EXPECT_LT(logged, closing);
    // A result of 0 from find() means the stored reason begins with this text, not merely that it
    // contains it.
    EXPECT_EQ(runner.summary().saveFailure.find("injected failure"), 0u);
    const engine::PreferenceStore onDisk(prefs);
    // Only the old key is there. "Frames" was set during the run but never reached the file, so
    // the failed save left no half-written mix.
    EXPECT_EQ(onDisk.Keys(), (std::vector<std::string>{"Old"}));
}

INSTANTIATE_TEST_SUITE_P(Phases, ArenaRunnerFinalSaveTest,
                         ::testing::Values(FinalSaveCase{"Write", engine::SavePhase::AfterWrite},
                                           FinalSaveCase{"Sync", engine::SavePhase::BeforeFsync},
                                           FinalSaveCase{"Rename", engine::SavePhase::BeforeRename}),
                         testsupport::CaseName());

// Takes nothing: as standard output on a full disk.
class FullDiskBuffer : public std::streambuf {
protected:
    // Together these two refuse both single characters and blocks. The stream on top then goes
    // into a failed state without throwing, and the runner has to check for that state itself.
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(ArenaRunnerTest, SummaryThatCannotBeWrittenIsAFailure) {
    options.scene = "ArenaRunnerTest Quit";
    options.seconds = 10;
    FullDiskBuffer full;
    std::ostream failing(&full);
    // Calls the runner directly, since the fixture's Run() would pass its own working stream.
    // Errors still go to `err`, where the message is looked for.
    EXPECT_EQ(runner.Run(options, failing, err), static_cast<int>(ExitCode::OutputFailed));
    EXPECT_NE(err.str().find("the summary could not be written to standard output"), std::string::npos);
    // The results were saved before the summary.
    EXPECT_EQ(engine::PreferenceStore(prefs).GetInt("Frames"), 3);
}

TEST_F(ArenaRunnerTest, WarningsAndErrorsAlwaysReachStderrOneLineEach) {
    // Joins two oddities: a line break in the name, and contents that are not JSON. The run moves
    // the bad file aside under a ".corrupt-1" name, warns about it and still succeeds.
    const fs::path odd = dir / "odd\nname.json";
    std::ofstream(odd) << "not json";
    options.prefsFile = odd;
    // With the log switched off, the warning can reach the user only through stderr, which is the
    // point of the test.
    options.printLog = false;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_NE(out.str().find("0 log, 1 warning, 0 error"), std::string::npos) << out.str();
    const std::string text = err.str();
    EXPECT_TRUE(text.starts_with("torvik-arena: warning: Preferences file '"));
    EXPECT_NE(text.find("odd\\nname.json.corrupt-1"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(ArenaRunnerTest, JsonSummaryOfANameThatIsNoUtf8IsStillJson) {
    // The bytes ff and fe cannot occur in UTF-8. The JSON library's dump() throws on such text by
    // default, so the name has to be converted before it goes into the summary.
    options.prefsFile = dir / "\xff\xfe.json";
    options.json = true;
    options.printLog = false;
    ASSERT_EQ(Run(), 0) << err.str();
    const auto doc = nlohmann::json::parse(out.str());
    EXPECT_EQ(doc["interrupted"], false);
    // The "signal" key is left out altogether when nothing interrupted the run, rather than being
    // present and empty.
    EXPECT_FALSE(doc.contains("signal"));
}

// ---- Two runs on one preferences file

TEST_F(ArenaRunnerTest, SecondRunOnAFileInUseRefusesAtOnceWritingNothing) {
    // The lock is taken by this same process, so the message below must name this process's own
    // pid. It stays held until the end of the test.
    engine::PreferenceStoreLock otherRun;
    ASSERT_EQ(otherRun.Acquire(prefs), engine::PreferenceStoreLock::Status::Held);
    options.scene = "ArenaRunnerTest Quit";
    // Listed after the lock is taken, so whatever taking it leaves in the directory is not blamed
    // on the refused run.
    const std::set<std::string> before = Listing();
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::PreferencesInUse));
    EXPECT_NE(err.str().find(fmt::format("preferences file '{}' is in use by another run (pid {})",
                                         prefs.string(), getpid())),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Listing(), before);
}

// Polls for a byte from a child; false after the timeout.
bool AwaitByte(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    // False also covers a child that died: once each write end is closed, poll() returns at once
    // and read() gives 0 bytes, so the caller need not sit out the timeout.
    return poll(&p, 1, timeoutMs) == 1 && read(fd, &byte, 1) == 1;
}

TEST_F(ArenaRunnerTest, TwoRunsAtOnceTheSecondRefusesTheFirstsResultsAreWhole) {
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    // The probe's variables must be set before the fork, because the child works with its own
    // copies from then on.
    readyFd = ready[1];
    goFd = go[0];
    reportAtFrame = 1;
    options.scene = "ArenaRunnerTest Hold";
    // Half a second at rate 10 makes five frames, the count expected in the file at the end.
    options.seconds = 0.5;
    options.rate = 10;
    const pid_t first = RunInChild();
    ASSERT_GE(first, 0);
    // The parent gives up the ends that belong to the child. While it kept the write end of
    // `ready` open, the child's death could not show up as end of file.
    close(ready[1]);
    close(go[0]);
    // Only the parent's copies are reset, so no later run in this process can write to a closed
    // descriptor.
    readyFd = goFd = -1;
    const bool started = AwaitByte(ready[0], 60000);
    // A child that never reported is killed before the assertion leaves the test, so it does not
    // stay behind holding the file.
    if (!started) kill(first, SIGKILL);
    ASSERT_TRUE(started);

    // The first run is inside its first frame, holding the file.
    options.scene = "ArenaRunnerTest Quit";
    EXPECT_EQ(Run(), static_cast<int>(ExitCode::PreferencesInUse));
    // The pid named is the child's, not the one of the process that was refused, so the message
    // tells the user which run to look for.
    EXPECT_NE(err.str().find(fmt::format("is in use by another run (pid {})", first)), std::string::npos)
        << err.str();

    // Lets the first run out of its first frame. Until this byte is written it stays blocked, so
    // the refusal above cannot be a matter of lucky timing.
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    close(ready[0]);
    int status = 0;
    // The child saves on its way out, so the file may be read only after the wait.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir / "child.err");
    const engine::PreferenceStore stored(prefs);
    // The refused run must have left no trace: the only key is the first run's, with its full
    // count of 5.
    EXPECT_EQ(stored.Keys(), (std::vector<std::string>{"Frames"}));
    EXPECT_EQ(stored.GetInt("Frames"), 5);
}

// ---- Signals

struct SignalCase {
    // Serves as the expected text too: the summary must name the signal in just this spelling.
    const char* name;
    int signal;
    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

class ArenaRunnerSignalTest : public ArenaRunnerTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ArenaRunnerSignalTest, EndsTheFrameSavesAndPrintsTheSummarySoFar) {
    // The signal is raised in the test's own process. If the runner did not catch it, the default
    // action would end the whole test program.
    signalToRaise = GetParam().signal;
    options.scene = "ArenaRunnerTest Signal";
    options.seconds = 10;
    options.printLog = false;
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "text");
        options.json = json;
        // Without this the second pass could find the first pass's values in the file and succeed
        // without saving anything.
        fs::remove(prefs);
        // The exit code carries the signal's number on top of a fixed base, so a calling script
        // can tell which signal ended the run.
        EXPECT_EQ(Run(), kSignalExitBase + GetParam().signal) << err.str();
        EXPECT_EQ(runner.summary().frames, 3);
        EXPECT_EQ(runner.summary().interruptedBy, GetParam().signal);
        const engine::PreferenceStore stored(prefs);
        EXPECT_EQ(stored.GetInt("Frames"), 3);
        // This key is set after the signal is raised, so it is there only if the frame ran to its
        // end before the save.
        EXPECT_EQ(stored.GetInt("FrameEnded"), 1);
        if (json) {
            const auto doc = nlohmann::json::parse(out.str());
            EXPECT_EQ(doc["interrupted"], true);
            EXPECT_EQ(doc["signal"], GetParam().name);
            EXPECT_EQ(doc["frames"], 3);
        } else {
            EXPECT_NE(out.str().find(fmt::format("  interrupted: by {}", GetParam().name)), std::string::npos)
                << out.str();
        }
    }
    // The program's own handling ends with the run.
    struct sigaction now {};
    // With a null second argument sigaction() changes nothing and only reports the current
    // handler. It must be the default again, or the program would go on swallowing the signal
    // after the run.
    sigaction(GetParam().signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, ArenaRunnerSignalTest,
                         ::testing::Values(SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGTERM", SIGTERM},
                                           SignalCase{"SIGHUP", SIGHUP}),
                         testsupport::CaseName());

TEST_F(ArenaRunnerTest, SecondSignalDuringTheSaveWaitsForIt) {
    signalToRaise = SIGINT;
    options.scene = "ArenaRunnerTest Signal";
    options.seconds = 10;
    bool raisedInSave = false;
    runner.SetPreferencesFaultHook([&](engine::SavePhase phase) {
        // The flag keeps the second signal to one, even if the save passes this step more than
        // once.
        if (phase == engine::SavePhase::AfterWrite && !raisedInSave) {
            raisedInSave = true;
            raise(SIGTERM);
        }
        // The save is to go on, so this test differs from the failing ones only by the signal.
        return true;
    });
    // The first signal decides the exit code and the summary. SIGTERM arrives while the file is
    // being written and must neither cut the save short nor replace SIGINT in the report.
    EXPECT_EQ(Run(), kSignalExitBase + SIGINT);
    EXPECT_TRUE(raisedInSave);
    EXPECT_EQ(engine::PreferenceStore(prefs).GetInt("Frames"), 3);
    EXPECT_NE(out.str().find("interrupted: by SIGINT"), std::string::npos);
}

// A real session in its own process, stopped from outside with Ctrl-C's signal.
TEST_F(ArenaRunnerTest, InterruptedSessionKeepsWhatItPlayedWithoutEndingTheSession) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    readyFd = ready[1];
    // The probe should only report here. The session keeps playing while the signal is on its way,
    // as it would for a user at a keyboard.
    goFd = -1;
    reportAtFrame = 2000;  // about 28 s into the session
    options.scene = "ArenaRunnerTest Session";
    options.printLog = false;
    const pid_t child = RunInChild();
    ASSERT_GE(child, 0);
    close(ready[1]);
    readyFd = -1;
    const bool reached = AwaitByte(ready[0], 120000);
    close(ready[0]);
    // The child is sent one signal or the other, SIGKILL if it never reported, so the wait below
    // cannot hang on a session that would last an hour.
    if (reached) kill(child, SIGINT);
    int status = 0;
    if (!reached) kill(child, SIGKILL);
    // The child is reaped before `reached` is asserted, so a failed test leaves no process behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(reached);
    // A normal exit is required: the runner must catch the signal and leave by itself with a code
    // of its own.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), kSignalExitBase + SIGINT) << ReadFile(dir / "child.err");

    const std::string text = ReadFile(dir / "child.out");
    EXPECT_NE(text.find("Outcome: the session is not over\n  score so far: "), std::string::npos) << text;
    EXPECT_NE(text.find("interrupted: by SIGINT"), std::string::npos) << text;
    const engine::PreferenceStore stored(prefs);
    // The score so far is kept, while the keys that a finished session stores must be missing.
    // Otherwise an interrupted game would later look like one that was won or lost.
    EXPECT_TRUE(stored.HasKey("CurrentSessionScore"));
    EXPECT_FALSE(stored.HasKey("Survived"));  // not ended as if played out
    EXPECT_FALSE(stored.HasKey("LastSessionScore"));
    EXPECT_TRUE(ReadFile(dir / "child.err").empty()) << ReadFile(dir / "child.err");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Sessions of the shipped arena, shortened with --duration.
class ArenaSessionTest : public ArenaRunnerTest {
protected:
    // The base version must come first, since it sets the empty scene and the printed log, both of
    // which are replaced here.
    void SetUp() override {
        ArenaRunnerTest::SetUp();
        options.scene = kCombatArenaSceneName;
        options.printLog = false;
    }
    // Leaves `options.json` switched on, so a test that wants text afterwards must switch it off.
    // parse() throws if anything besides one JSON document was printed, which fails the test.
    nlohmann::json RunJson() {
        options.json = true;
        EXPECT_EQ(Run(), 0) << err.str();
        return nlohmann::json::parse(out.str());
    }
};

TEST_F(ArenaSessionTest, ShortSessionTimesOutByModeStoresItsResultsAndShowsTheEndScene) {
    struct Case {
        SessionMode mode;
        int survived;
        const char* outcome;
        const char* endScene;
    };
    // The same time out counts as a defeat in story mode and a victory in challenge mode. Both
    // passes share one preferences file, so the second must also overwrite the first one's
    // results.
    for (const Case& c : {Case{SessionMode::Story, 0, "Defeat", kArenaGameOverSceneName},
                          Case{SessionMode::Challenge, 1, "Victory", kArenaVictorySceneName}}) {
        SCOPED_TRACE(c.outcome);
        options.mode = c.mode;
        options.duration = 35;
        options.json = false;
        ASSERT_EQ(Run(), 0) << err.str();
        const std::string text = out.str();
        // At 30 of 35 seconds about five are left. The text stops before the last digit, so the
        // check does not depend on how the seconds are rounded.
        EXPECT_NE(text.find("[  30 s] time left 00:0"), std::string::npos) << text;
        EXPECT_NE(text.find(fmt::format("Outcome: {} (time out)", c.outcome)), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("next scene: ") + c.endScene), std::string::npos) << text;
        const ArenaSummary& s = runner.summary();
        EXPECT_TRUE(s.session);
        EXPECT_EQ(s.outcome.victory, c.survived == 1);
        EXPECT_GT(s.outcome.score, 0);
        EXPECT_GT(s.enemiesKilled, 0);
        const engine::PreferenceStore stored(prefs);
        // The default of -1 matters because 0 is a real result here. A missing key would otherwise
        // pass for a defeat.
        EXPECT_EQ(stored.GetInt("Survived", -1), c.survived);
        EXPECT_EQ(stored.GetFloat("TimeLeft", -1), 0.0f);
        EXPECT_GT(stored.GetFloat("LifeLeft", 0), 0.0f);
        EXPECT_EQ(stored.GetInt("LastSessionScore", -1), s.outcome.score);
        EXPECT_EQ(stored.GetString("LastLevel"), kCombatArenaSceneName);
    }
}

TEST_F(ArenaSessionTest, TheScriptedPlayerFightsWithTheHandsToo) {
    options.duration = 45;
    const nlohmann::json played = RunJson();
    EXPECT_EQ(played["reason"], "time out");
    EXPECT_GT(played["spellsThrown"].get<int>(), 0);
    EXPECT_GT(played["magicHits"].get<int>(), 0);
    // A spell can hit at most once in this count, so there cannot be more hits than throws.
    EXPECT_LE(played["magicHits"].get<int>(), played["spellsThrown"].get<int>());
    EXPECT_GT(played["punches"].get<int>(), 0);
    // Taking crystals depends on how the fight goes, so zero is accepted. The line still fails if
    // the key is missing or is no number.
    EXPECT_GE(played["crystalsTaken"].get<int>(), 0);
    EXPECT_GT(played["LifeLeft"].get<float>(), 0.0f);
    // RunJson() switched JSON on, so it is switched off here. The text run gets its own file and
    // does not start from the first run's results.
    options.json = false;
    options.prefsFile = dir / "text.json";
    ASSERT_EQ(Run(), 0) << err.str();
    for (const char* line : {"  spells thrown: ", "  magic hits: ", "  punches: ", "  crystals taken: "})
        EXPECT_NE(out.str().find(line), std::string::npos) << line;
}

TEST_F(ArenaSessionTest, IdlePlayerInChallengeModeDiesBeforeTheTimer) {
    options.idle = true;
    options.mode = SessionMode::Challenge;
    // The line about the player's health is an ordinary log line, so it appears only with the
    // printed log, which this fixture turns off.
    options.printLog = true;
    ASSERT_EQ(Run(), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("Log: [GAME MANAGER] Player HP 0 -> GAME OVER"), std::string::npos);
    EXPECT_NE(text.find("Outcome: Defeat (player died)"), std::string::npos);
    const ArenaSummary& s = runner.summary();
    EXPECT_EQ(s.kicks, 0);
    EXPECT_EQ(s.spellsThrown + s.punches + s.crystalsTaken, 0);
    EXPECT_EQ(s.outcome.lifeLeft, 0.0f);
    // Time left over, and an end before the full duration, show that the player's death ended the
    // session. Challenge mode would have made a time out a victory.
    EXPECT_GT(s.outcome.timeLeft, 0.0f);
    EXPECT_LT(s.outcome.endedAt, options.duration);
    EXPECT_EQ(s.outcome.endScene, kArenaGameOverSceneName);
}

TEST_F(ArenaSessionTest, SameSeedGivesTheSameSummary) {
    options.duration = 20;
    options.seed = 7;
    nlohmann::json first = RunJson();
    // A new file for the second run, so results stored by the first cannot affect it and both
    // start alike.
    options.prefsFile = dir / "other.json";
    nlohmann::json second = RunJson();
    EXPECT_EQ(first["preferences"], (dir / "prefs.json").string());
    // The path is the one field meant to differ. It is checked above and then removed, so the rest
    // can be compared as a whole.
    first.erase("preferences");
    second.erase("preferences");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["mode"], "story");
    EXPECT_EQ(first["Survived"], 0);
    EXPECT_GT(first["kicks"].get<int>(), 0);
}

TEST_F(ArenaSessionTest, UnwritablePreferencesStopTheRunBeforeItStarts) {
    const fs::path plainFile = dir / "plain.txt";
    std::ofstream(plainFile) << "not a folder";
    fs::create_directory(dir / "folder");
    // The loop variable hides the fixture's `prefs`. One path is a directory, the other lies
    // beneath a plain file, so neither can ever hold the preferences.
    for (const fs::path& prefs : {dir / "folder", plainFile / "prefs.json"}) {
        SCOPED_TRACE(prefs.string());
        options.prefsFile = prefs;
        EXPECT_NE(Run(), 0);
        EXPECT_NE(err.str().find(prefs.string()), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
    // The directory must still be empty: finding out that the path cannot be used may not leave a
    // lock or temporary file in it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "folder"), fs::directory_iterator()), 0);
    std::ifstream in(plainFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder");
}

TEST_F(ArenaSessionTest, SessionLengthOutOfRangeIsRefused) {
    // Zero is refused as well, unlike --seconds, where a run of 0 is allowed. NaN is listed
    // because it slips past plain range comparisons.
    for (double duration : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 1e9}) {
        SCOPED_TRACE(duration);
        options.duration = duration;
        EXPECT_NE(Run(), 0);
        EXPECT_NE(err.str().find("--duration"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace game
