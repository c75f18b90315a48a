// The program's runs that work world-space UI: the UI sandbox and the arena paused with --pause-at.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/ArenaRunner.h"
#include "scenes/UISandboxOperator.h"
#include "scenes/UISandboxScene.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Runs the program in process through ArenaRunner and catches its output in strings. The options
// persist between the runs of one test, so a second run repeats the first except for what was
// changed in between.
class UIRunTest : public ::testing::Test {
protected:
    // Runs within one test share this preferences file, while the temporary directory keeps it
    // apart from other tests.
    void SetUp() override { options.prefsFile = temp.path() / "prefs.json"; }
    // Both streams are emptied first, so they hold the latest run only. Returns the exit code, 0
    // for success.
    int Run() {
        out.str("");
        err.str("");
        return runner.Run(options, out, err);
    }
    // Leaves options.json switched on; a test that wants the text report afterwards must switch it
    // off again.
    nlohmann::json RunJson() {
        options.json = true;
        EXPECT_EQ(Run(), 0) << err.str();
        return nlohmann::json::parse(out.str());
    }

    // Declared first and therefore destroyed last, so the directory outlives the runner and the
    // streams.
    testsupport::TempDirectory temp{"ui-run-test"};
    ArenaOptions options;
    ArenaRunner runner;
    std::ostringstream out, err;
};

TEST_F(UIRunTest, TheSandboxPlaysItsOperatorAndReportsWhatItDid) {
    options.scene = kUISandboxSceneName;
    ASSERT_EQ(Run(), 0) << err.str();
    const std::string text = out.str();
    for (const char* line : {"  button clicks: 1\n", "  cube clicks: 1\n", "  slider: 0.800\n",
                             "  toggle: on\n", "  field text: \"Hello 1x\"\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // The sandbox's own section comes before the summary. If "UI sandbox" were absent, find would
    // return npos, the largest value, and this would fail too.
    EXPECT_LT(text.find("UI sandbox"), text.find("Summary"));
    EXPECT_EQ(err.str(), "");
    const nlohmann::json doc = RunJson();
    EXPECT_EQ(doc["clicks"], 1);
    EXPECT_EQ(doc["cubeClicks"], 1);
    EXPECT_NEAR(doc["slider"].get<double>(), 0.8, 0.01);
    EXPECT_EQ(doc["toggle"], true);
    EXPECT_EQ(doc["fieldText"], "Hello 1x");
    EXPECT_NEAR(doc["simulatedSeconds"].get<double>(), UISandboxOperator().length(), 2.0 / options.rate);
}

TEST_F(UIRunTest, ADevicesFileReplacesTheSandboxsOperator) {
    options.scene = kUISandboxSceneName;
    const fs::path devices = temp.path() / "devices.json";
    // An empty frame list is still a valid script. Nothing is clicked or typed, which shows that
    // the operator does not play alongside the file.
    std::ofstream(devices) << R"({"frames": []})";
    options.devicesFile = devices;
    const nlohmann::json doc = RunJson();
    EXPECT_EQ(doc["clicks"], 0);
    EXPECT_EQ(doc["fieldText"], "");
    EXPECT_FALSE(doc["toggle"].get<bool>());
}

TEST_F(UIRunTest, PauseAtPausesTheSessionAndThePointerResumesItASecondLater) {
    options.duration = 5.0;
    options.pauseAt = 2.0;
    const nlohmann::json doc = RunJson();
    ASSERT_TRUE(doc.contains("pause")) << doc.dump(2);
    const double frame = 1.0 / options.rate;
    EXPECT_EQ(doc["pause"]["at"], 2.0);
    // The pause begins one frame after the second asked for. At 72 frames a second that is 2 +
    // 1/72, printed as 2.014 in the text report below.
    EXPECT_NEAR(doc["pause"]["began"].get<double>(), 2.0 + frame, frame / 2);
    EXPECT_NEAR(doc["pause"]["ended"].get<double>(), 3.1 + frame, frame);
    // The session ran its 5 s of game time: it ended later by the length of the pause.
    EXPECT_EQ(doc["outcome"], "Defeat");
    // 5 s of play plus a pause of about 1.1 s gives 6.1 s, with three frames of tolerance.
    EXPECT_NEAR(doc["endedAt"].get<double>(), 5.0 + 1.1, 3 * frame);
    // The same options must give exactly the same times, so these comparisons allow no tolerance.
    const nlohmann::json again = RunJson();
    EXPECT_EQ(again["pause"], doc["pause"]);
    EXPECT_EQ(again["endedAt"], doc["endedAt"]);

    options.json = false;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_NE(out.str().find("Pause asked for at 2.000 s: began 2.014 s, ended 3.125 s"), std::string::npos)
        << out.str();
}

TEST_F(UIRunTest, APauseAfterTheSessionNeverBegins) {
    options.duration = 2.0;
    options.pauseAt = 30.0;
    const nlohmann::json doc = RunJson();
    // The keys are present with a null value, which the text report words as "never".
    EXPECT_TRUE(doc["pause"]["began"].is_null());
    EXPECT_TRUE(doc["pause"]["ended"].is_null());
    options.json = false;
    ASSERT_EQ(Run(), 0);
    EXPECT_NE(out.str().find("began never, ended never"), std::string::npos) << out.str();
}

struct BadPause {
    std::string name;
    double at;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadPause& c, std::ostream* os) {
    *os << c.name;
}

class UIRunPauseAtRefused : public ::testing::TestWithParam<BadPause> {};

TEST_P(UIRunPauseAtRefused, ABadSecondIsRefusedNamingTheOption) {
    ArenaOptions options;
    options.pauseAt = GetParam().at;
    // Validate returns a message, empty when the options are acceptable, so no run is needed here.
    EXPECT_NE(ArenaRunner::Validate(options).find("--pause-at"), std::string::npos);
}

// NaN compares false with any bound, so a plain "below or above" test would let it through. 1e9 is
// finite and positive, so only an upper limit can refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, UIRunPauseAtRefused,
                         ::testing::Values(BadPause{"Negative", -1.0},
                                           BadPause{"NotANumber", std::numeric_limits<double>::quiet_NaN()},
                                           BadPause{"Infinite", std::numeric_limits<double>::infinity()},
                                           BadPause{"PastTheLongestRun", 1e9}),
                         testsupport::CaseName());

// The lower edge of the range: -1 is refused above, 0 is accepted.
TEST(UIRunPauseAt, ZeroIsASecondLikeAnyOther) {
    ArenaOptions options;
    options.pauseAt = 0.0;
    EXPECT_EQ(ArenaRunner::Validate(options), "");
}

}  // namespace
}  // namespace game
