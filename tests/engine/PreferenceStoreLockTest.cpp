/*
 * Checks, on a temporary directory for each test, that one PreferenceStoreLock at a time holds a
 * preferences file, that a refused one learns the holder's process id, and that the lock file is
 * named after the file with ".lock" added, beside the target when the path is a link. Acquire
 * answers Held, InUse or Failed; path, holder and error then give the details the tests compare.
 */
#include "engine/PreferenceStoreLock.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
using engine::PreferenceStoreLock;
using Status = engine::PreferenceStoreLock::Status;

class PreferenceStoreLockTest : public ::testing::Test {
protected:
    fs::path File() const { return dir / "prefs.json"; }

    testsupport::TempDirectory temp{"prefs-lock-test"};
    const fs::path dir = temp.path();
};

TEST_F(PreferenceStoreLockTest, OneHolderAtATimeAndTheOthersLearnItsPid) {
    PreferenceStoreLock first, second;
    ASSERT_EQ(first.Acquire(File()), Status::Held) << first.error();
    EXPECT_EQ(first.path(), dir / "prefs.json.lock");
    EXPECT_FALSE(fs::exists(File()));  // the preferences file itself is never touched

    EXPECT_EQ(second.Acquire(File()), Status::InUse);
    // Both objects live in this process, so the refused one names this very process as the holder.
    EXPECT_EQ(second.holder(), getpid());

    first.Release();
    EXPECT_EQ(second.Acquire(File()), Status::Held);
    EXPECT_EQ(first.Acquire(File()), Status::InUse);
}

TEST_F(PreferenceStoreLockTest, AProgramThatDiesLeavesNoLockBehind) {
    // The pipe makes the parent wait until the child has tried the lock; without it the parent
    // could get there first.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStoreLock lock;
        const char held = lock.Acquire(File()) == Status::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');

    PreferenceStoreLock lock;
    EXPECT_EQ(lock.Acquire(File()), Status::InUse);
    EXPECT_EQ(lock.holder(), child);
    kill(child, SIGKILL);
    // Reaping the killed child makes sure that its descriptors are closed before the lock is tried
    // again.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.Acquire(File()), Status::Held);
}

TEST_F(PreferenceStoreLockTest, LockOfALinkSitsBesideItsTarget) {
    fs::create_directory(dir / "real");
    fs::create_symlink(dir / "real" / "prefs.json", File());
    PreferenceStoreLock viaLink, direct;
    ASSERT_EQ(viaLink.Acquire(File()), Status::Held) << viaLink.error();
    EXPECT_EQ(viaLink.path(), dir / "real" / "prefs.json.lock");
    EXPECT_EQ(direct.Acquire(dir / "real" / "prefs.json"), Status::InUse);
}

TEST_F(PreferenceStoreLockTest, LockFileThatIsNoPlainFileFails) {
    fs::create_symlink("/dev/null", dir / "prefs.json.lock");
    fs::create_directory(dir / "folder.json.lock");
    for (const fs::path& file : {File(), dir / "folder.json"}) {
        SCOPED_TRACE(file.string());
        PreferenceStoreLock lock;
        EXPECT_EQ(lock.Acquire(file), Status::Failed);
        EXPECT_NE(lock.error().find(file.string() + ".lock"), std::string::npos) << lock.error();
    }
    // The refused call must leave the link as it was, not put a lock file in its place.
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.json.lock"));
}

}  // namespace
