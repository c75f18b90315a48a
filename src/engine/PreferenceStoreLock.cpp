/*
 * Guards a preferences file through a second file that carries an flock and the holder's pid.
 * Acquire drops what this object held, opens the lock file, tries the lock once, then either
 * writes its own pid or reads the other holder's. The open descriptor is the lock, so closing it
 * is what releases it.
 */
#include "engine/PreferenceStoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string_view>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "engine/PreferenceStore.h"
#include "engine/RegularFile.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The holder writes its pid just after it takes the lock; a look in between waits this long for it.
constexpr int kHolderReadTries = 20;
constexpr auto kHolderReadPause = std::chrono::milliseconds(5);

// Returns the first positive pid that ends at a newline or at the end of the text. Empty or
// unparsable contents are read again, for about 100 ms in all (20 tries of 5 ms), before it gives
// up with 0.
pid_t ReadHolder(int fd) {
    for (int attempt = 0; attempt < kHolderReadTries; ++attempt) {
        char text[32];
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        int pid = 0;
        if (n > 0) {
            const auto [end, ec] = std::from_chars(text, text + n, pid);
            if (ec == std::errc() && pid > 0 && (end == text + n || *end == '\n')) return pid;
        }
        std::this_thread::sleep_for(kHolderReadPause);
    }
    return 0;
}

// Emptying the file first means a concurrent ReadHolder finds nothing and retries until the new
// pid is written.
bool WriteOwnPid(int fd) {
    const std::string text = fmt::format("{}\n", ::getpid());
    return ::ftruncate(fd, 0) == 0 &&
           ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}
}  // namespace

// Links are resolved first so that two names for one file share a lock; "prefs.json" gives
// "prefs.json.lock".
fs::path PreferenceStoreLock::LockPathFor(const fs::path& file) {
    fs::path lock = PreferenceStore::ResolveLinks(file);
    lock += ".lock";
    return lock;
}

PreferenceStoreLock::Status PreferenceStoreLock::Acquire(const fs::path& file) {
    Release();
    lockFile = LockPathFor(file);
    holderPid = 0;
    problem.clear();
    auto fail = [&](std::string why) {
        problem = std::move(why);
        if (fd >= 0) ::close(fd);
        fd = -1;
        return state = Status::Failed;
    };
    std::error_code ec;
    if (lockFile.has_parent_path()) fs::create_directories(lockFile.parent_path(), ec);
    if (ec) return fail(fmt::format("cannot create '{}': {}", lockFile.parent_path().string(), ec.message()));

    // O_CLOEXEC matters for the lock: a descriptor inherited across exec would keep it held after
    // Release.
    fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return fail(fmt::format("cannot open '{}': {}", lockFile.string(), ErrnoText()));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return fail(fmt::format("'{}' is not a regular file", lockFile.string()));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return fail(fmt::format("cannot lock '{}': {}", lockFile.string(), ErrnoText()));
        holderPid = ReadHolder(fd);
        ::close(fd);
        // Closing this descriptor leaves the holder's lock alone, since flock belongs to each
        // separate open.
        fd = -1;
        return state = Status::InUse;
    }
    if (!WriteOwnPid(fd)) return fail(fmt::format("cannot write '{}': {}", lockFile.string(), ErrnoText()));
    return state = Status::Held;
}

void PreferenceStoreLock::Release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    // InUse and Failed stay readable after a release.
    if (state == Status::Held) state = Status::Unlocked;
}

}  // namespace engine
