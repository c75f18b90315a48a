/*
 * Pins the order in which FindSceneScript picks a script: a file in the installed directory,
 * reached from the program's directory by a relative path, and otherwise the source tree. Each
 * test starts with only the source copy of course.json on disk and adds what its case needs on the
 * installed side.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/SceneScripts.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// An installed layout (<prefix>/bin beside <prefix>/share/torvik/scripts) and a source tree.
class SceneScriptsTest : public ::testing::Test {
protected:
    testsupport::TempDirectory root{"scene-scripts"};
    fs::path bin = root.path() / "prefix" / "bin";
    fs::path installed = root.path() / "prefix" / "share" / "torvik" / "scripts";
    fs::path source = root.path() / "source" / "app" / "scripts";
    // Joined to bin this contains a "..", while the tests expect the plain installed path. Path
    // equality compares the text of the elements, so the result has to come back normalised.
    const fs::path fromBin = "../share/torvik/scripts";

    void SetUp() override {
        fs::create_directories(bin);
        fs::create_directories(installed);
        fs::create_directories(source);
        std::ofstream(source / "course.json") << "{}";
    }
};

TEST_F(SceneScriptsTest, AnInstalledScriptBesideTheProgramComesFirst) {
    std::ofstream(installed / "course.json") << "{}";
    EXPECT_EQ(game::FindSceneScript("course.json", bin, fromBin, source), installed / "course.json");
}

TEST_F(SceneScriptsTest, WithoutAnInstalledScriptTheSourceTreeIsRead) {
    EXPECT_EQ(game::FindSceneScript("course.json", bin, fromBin, source), source / "course.json");
}

TEST_F(SceneScriptsTest, ADirectoryInTheScriptsPlaceIsNoScript) {
    // A check for mere existence would accept this directory.
    fs::create_directories(installed / "course.json");
    EXPECT_EQ(game::FindSceneScript("course.json", bin, fromBin, source), source / "course.json");
}

TEST_F(SceneScriptsTest, AnUnknownProgramDirectoryLeavesTheSourceTree) {
    std::ofstream(installed / "course.json") << "{}";
    EXPECT_EQ(game::FindSceneScript("course.json", std::nullopt, fromBin, source), source / "course.json");
}

TEST_F(SceneScriptsTest, AScriptFoundNowhereIsNamedByItsSourcePath) {
    EXPECT_EQ(game::FindSceneScript("missing.json", bin, fromBin, source), source / "missing.json");
}

}  // namespace
