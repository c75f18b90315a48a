/*
 * Checks that reading a file accepts regular files up to a size cap and refuses everything else
 * with a status and a reason. Each ReadCase carries a function that creates its target in the
 * test's own directory, and the parameterised test reads that path and compares status, reason and
 * text. A separate test covers NotRegularFileProblem, which gives the reason without a read.
 */
#include "engine/RegularFile.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace {
namespace fs = std::filesystem;
using engine::FileReadStatus;

// The "1 KiB" in the OverTheCap case is this value as the reason prints it, so the two must change
// together.
constexpr size_t kCap = 1024;

struct ReadCase {
    const char* name;
    // Makes what the read is pointed at, in the test's directory; returns its path.
    std::function<fs::path(const fs::path& dir)> make;
    // Also selects the check on the text: Ok expects the whole content, any other status expects
    // none.
    FileReadStatus status;
    const char* problem;  // part of the reason, when refused
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the raw bytes of the struct.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

fs::path WriteFile(const fs::path& file, size_t bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // file has its full size before the path is returned.
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
    return file;
}

fs::path Fifo(const fs::path& dir) {
    const fs::path fifo = dir / "fifo";
    // Throwing fails the test at the setup step; otherwise a FIFO that was never made would look
    // like a missing file.
    if (mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    return fifo;
}

// Returns the link and not the target, so the code under test has to follow it.
fs::path LinkTo(const fs::path& dir, const fs::path& target) {
    fs::create_symlink(target, dir / "link");
    return dir / "link";
}

class ReadRegularFileTest : public ::testing::TestWithParam<ReadCase> {
protected:
    // GoogleTest builds a new fixture for each case, so the cases can reuse the names "f" and
    // "link" without clashing.
    testsupport::TempDirectory temp{"regular-file-test"};
};

// A FIFO with no writer would block a plain open for ever, and /dev/zero would be read until memory
// runs out: both must be refused before anything is read.
TEST_P(ReadRegularFileTest, ReadsOnlyWholeRegularFilesWithinTheCap) {
    const ReadCase& c = GetParam();
    const fs::path file = c.make(temp.path());
    const engine::FileRead read = engine::ReadRegularFile(file, kCap);
    EXPECT_EQ(read.status, c.status) << read.problem;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
    if (c.status == FileReadStatus::Ok) {
        // file_size follows symbolic links, so LinkToAFile expects the target's five bytes,
        // "xxxxx".
        EXPECT_EQ(read.text, std::string(fs::file_size(file), 'x'));
    } else {
        EXPECT_TRUE(read.text.empty());
    }
}

// The cap is inclusive: 1024 bytes are read and 1025 are refused. Links are judged by what they
// lead to, so one to a file is read while one to /dev/null is refused as a character device.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadRegularFileTest,
    ::testing::Values(
        ReadCase{"Regular", [](const fs::path& d) { return WriteFile(d / "f", 10); }, FileReadStatus::Ok, ""},
        ReadCase{"Empty", [](const fs::path& d) { return WriteFile(d / "f", 0); }, FileReadStatus::Ok, ""},
        ReadCase{"ExactlyTheCap", [](const fs::path& d) { return WriteFile(d / "f", kCap); },
                 FileReadStatus::Ok, ""},
        ReadCase{"OverTheCap", [](const fs::path& d) { return WriteFile(d / "f", kCap + 1); },
                 FileReadStatus::TooLarge, "is larger than 1 KiB"},
        ReadCase{"LinkToAFile", [](const fs::path& d) { return LinkTo(d, WriteFile(d / "f", 5)); },
                 FileReadStatus::Ok, ""},
        ReadCase{"Missing", [](const fs::path& d) { return d / "none"; }, FileReadStatus::Missing,
                 "does not exist"},
        ReadCase{"Fifo", Fifo, FileReadStatus::NotRegular, "is a FIFO, not a regular file"},
        ReadCase{"DevZero", [](const fs::path&) { return fs::path("/dev/zero"); }, FileReadStatus::NotRegular,
                 "is a character device"},
        ReadCase{"LinkToDevNull", [](const fs::path& d) { return LinkTo(d, "/dev/null"); },
                 FileReadStatus::NotRegular, "is a character device"},
        ReadCase{"Directory", [](const fs::path& d) { return d; }, FileReadStatus::NotRegular,
                 "is a directory, not a regular file"}),
    testsupport::CaseName());

TEST(NotRegularFileProblemTest, NamesWhatIsThereWithoutOpeningIt) {
    testsupport::TempDirectory temp{"regular-file-test"};
    EXPECT_EQ(engine::NotRegularFileProblem(WriteFile(temp.path() / "f", 1)), "");
    // A missing path gives the same result as a regular file, so this function cannot be used to
    // test whether a file exists.
    EXPECT_EQ(engine::NotRegularFileProblem(temp.path() / "none"), "");
    // Opening this FIFO for reading would normally block, as it has no writer, so the kind has to
    // come from the file's metadata.
    EXPECT_EQ(engine::NotRegularFileProblem(Fifo(temp.path())), "is a FIFO, not a regular file");
    EXPECT_EQ(engine::NotRegularFileProblem("/dev/full"), "is a character device, not a regular file");
}

}  // namespace
