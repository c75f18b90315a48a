/*
 * Round-trips hand poses through asset files and checks how missing, malformed and unusable files
 * are reported. Good files come from HandPoseFile::Write with fixture poses, bad ones are plain
 * text put on disk by WriteText. Reading reports failure through a false result and an error
 * string, whereas registering a folder reports through its count and the world's log. The folder
 * test then fetches the pose by name from HandPoseLibrary, which ties the two classes together.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine/World.h"
#include "hands/HandPoseFile.h"
#include "hands/HandPoseLibrary.h"
#include "hands/PoserHandFixture.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

namespace Torvik {
namespace {

using handtest::PoserHand;

// The stream is a temporary that closes at the end of the statement, so whoever opens the file
// next sees the whole text.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(HandPoseFile, WritesAndReadsAPoseBack) {
    testsupport::TempDirectory dir("posefile");
    auto pose = PoserHand::Closed();
    // The size check of 1 further down relies on the fixture pose bringing no other joints of its
    // own.
    pose->Joints.OtherJoints.push_back(
        FingerJoint{"Palm", engine::Vector3(0.0f, 0.01f, 0.02f), engine::Euler(0.0f, 0.0f, 15.0f)});
    // The folder "sub" is not created here, so Write has to make it.
    const auto path = dir.path() / "sub" / "Closed.asset";
    std::string error;
    ASSERT_TRUE(HandPoseFile::Write(*pose, path, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    auto read = HandPoseFile::Read(path, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->PoseName, "Closed");
    ASSERT_EQ(read->Joints.PinkyJoints.size(), 3u);
    EXPECT_EQ(read->Joints.PinkyJoints[1].TransformName, "Pinky2");
    // Rotations are compared by angle with a small tolerance, while the position below must come
    // back exactly.
    EXPECT_LT(
        engine::Angle(read->Joints.PinkyJoints[1].LocalRotation, pose->Joints.PinkyJoints[1].LocalRotation),
        1e-3f);
    ASSERT_EQ(read->Joints.OtherJoints.size(), 1u);
    EXPECT_EQ(read->Joints.OtherJoints[0].LocalPosition, engine::Vector3(0.0f, 0.01f, 0.02f));
}

struct BadFile {
    // GoogleTest finds this by argument-dependent lookup and prints the case name; otherwise it
    // would dump the struct's bytes.
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string text;  // empty: no file at all
    // Only a part of the expected message; the test searches for it inside the error text.
    std::string reason;
};

class HandPoseFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(HandPoseFileErrors, RefusesWithAReason) {
    const BadFile& c = GetParam();
    testsupport::TempDirectory dir("posefile");
    const auto path = dir.path() / "Bad.asset";
    if (!c.text.empty()) WriteText(path, c.text);
    std::string error;
    EXPECT_FALSE(HandPoseFile::Read(path, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// A valid wrist, so that the cases built on it can fail only through their finger joint.
const char* const kWrist = R"("WristJoint": {"TransformName": "Wrist", "LocalPosition": [0, 0, 0],
                                              "LocalRotation": {"x": 0, "y": 0, "z": 0, "w": 1}})";

// HugeNumber uses a value that fits a double but not a float, whose limit is about 3.4e38, so it
// has to be refused as not finite after parsing as a correct number.
INSTANTIATE_TEST_SUITE_P(
    Files, HandPoseFileErrors,
    ::testing::Values(
        BadFile{"Missing", "", "cannot open"}, BadFile{"NotJson", "{ pose", "is not a hand pose"},
        BadFile{"NoJoints", R"({"PoseName": "A"})", "is not a hand pose"},
        BadFile{"PositionOfTwo",
                R"({"PoseName": "A", "Joints": {"WristJoint": {"TransformName": "W", "LocalPosition": [0, 0],
                    "LocalRotation": {"x": 0, "y": 0, "z": 0, "w": 1}}}})",
                "three numbers"},
        BadFile{
            "ZeroRotation",
            R"({"PoseName": "A", "Joints": {"WristJoint": {"TransformName": "W", "LocalPosition": [0, 0, 0],
                    "LocalRotation": {"x": 0, "y": 0, "z": 0, "w": 0}}}})",
            "zero rotation"},
        BadFile{"HugeNumber",
                std::string(R"({"PoseName": "A", "Joints": {)") + kWrist +
                    R"(, "IndexJoints": [{"TransformName": "I", "LocalPosition": [1e300, 0, 0],
                    "LocalRotation": {"x": 0, "y": 0, "z": 0, "w": 1}}]}})",
                "not finite"},
        BadFile{"TextForANumber",
                std::string(R"({"PoseName": "A", "Joints": {)") + kWrist +
                    R"(, "IndexJoints": [{"TransformName": "I", "LocalPosition": ["x", 0, 0],
                    "LocalRotation": {"x": 0, "y": 0, "z": 0, "w": 1}}]}})",
                "is not a hand pose"}),
    testsupport::CaseName());

TEST(HandPoseFile, AFolderRegistersItsPosesAndSkipsBadFiles) {
    testsupport::TempDirectory dir("posefolder");
    ASSERT_TRUE(HandPoseFile::Write(*PoserHand::Pose("FolderGrip", 40.0f, 40.0f, 10.0f),
                                    dir.path() / "FolderGrip.asset", nullptr));
    WriteText(dir.path() / "FolderBroken.asset", "not json");
    WriteText(dir.path() / "notes.txt", "ignored");

    // The world must be alive before the folder is read, because the warnings are looked up in its
    // log.
    engine::World world;
    EXPECT_EQ(HandPoseFile::RegisterFolder(dir.path()), 1);
    EXPECT_TRUE(world.log().Contains(engine::LogType::Warning, "Hand poses: skipped"));
    auto pose = HandPoseLibrary::Load("FolderGrip");
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose->Joints.IndexJoints.size(), 3u);
    // An unreadable folder counts as zero poses and adds a warning; it does not throw.
    EXPECT_EQ(HandPoseFile::RegisterFolder(dir.path() / "absent"), 0);
    EXPECT_TRUE(world.log().Contains(engine::LogType::Warning, "cannot read the folder"));
}

TEST(HandPoseLibrary, AMissingPoseIsWarnedAboutOncePerWorld) {
    for (int round = 0; round < 2; ++round) {
        // Three failed loads leave one log entry, and the second round expects one again, so the
        // record of names already warned about must not outlive the world.
        engine::World world;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(HandPoseLibrary::Load("NoSuchPose"));
        EXPECT_EQ(world.log().Count("NoSuchPose"), 1);
    }
}

}  // namespace
}  // namespace Torvik
