#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

// Keeps a second program off a preferences file while one uses it: an advisory lock held on
// "<file>.lock" beside the file (beside the target of a link). Not on the file itself, which every
// save replaces with a new one, so that a lock on it would no longer guard the path. The lock file
// holds the pid of the holder and stays when the lock is released.
class PreferenceStoreLock {
public:
    enum class Status { Unlocked, Held, InUse, Failed };

    PreferenceStoreLock() = default;
    ~PreferenceStoreLock() { Release(); }
    PreferenceStoreLock(const PreferenceStoreLock&) = delete;
    PreferenceStoreLock& operator=(const PreferenceStoreLock&) = delete;

    // Takes the lock for the preferences file at `file` without waiting for it. Makes the file's
    // folder when it is missing.
    Status Acquire(const std::filesystem::path& file);
    void Release();

    Status status() const { return state; }
    // InUse: the pid of the program that holds it, 0 when it could not be read.
    pid_t holder() const { return holderPid; }
    // Failed: why.
    const std::string& error() const { return problem; }
    const std::filesystem::path& path() const { return lockFile; }

    static std::filesystem::path LockPathFor(const std::filesystem::path& file);

private:
    int fd = -1;
    Status state = Status::Unlocked;
    pid_t holderPid = 0;
    std::string problem;
    std::filesystem::path lockFile;
};

}  // namespace engine
