#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "scenes/ArenaRun.h"
#include "scenes/ArenaRunner.h"
#include "support/TempDirectory.h"

namespace testsupport {

// The program on one scene, as `torvik-arena --scene NAME --json` runs it, its preferences in a
// directory of its own.
struct SceneProgram {
    TempDirectory dir{"scene-program"};
    game::ArenaOptions options;
    std::string errors;  // what the last run wrote to standard error

    explicit SceneProgram(const std::string& scene) {
        options.scene = scene;
        options.json = true;
        options.prefsFile = dir.path() / "prefs.json";
    }
    // Its JSON summary; a run that does not exit 0 fails the test and gives null.
    nlohmann::json Run() {
        std::ostringstream out, err;
        const int code = game::ArenaRunner().Run(options, out, err);
        errors = err.str();
        EXPECT_EQ(code, 0) << errors;
        return code == 0 ? nlohmann::json::parse(out.str()) : nlohmann::json();
    }
};

}  // namespace testsupport
