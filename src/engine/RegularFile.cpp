/*
 * Looks at a file twice: a stat by path turns away wrong kinds and oversized files before anything
 * is opened, then an fstat checks the object the descriptor really refers to. Outcomes come back
 * as a FileRead, with each refusal pairing a status with a phrase that follows the file's name.
 * Errno is the state the helpers share, so they must run straight after the call that failed.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

const char* TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

FileRead Refused(FileReadStatus status, std::string problem) {
    return FileRead{.status = status, .text = {}, .problem = std::move(problem)};
}

FileRead NotRegular(mode_t mode) {
    return Refused(FileReadStatus::NotRegular, fmt::format("is {}, not a regular file", TypeName(mode)));
}

FileRead TooLarge(size_t maxBytes) {
    return Refused(FileReadStatus::TooLarge, "is larger than " + ByteSizeText(maxBytes));
}

// ENOENT alone becomes Missing; a denied permission, for instance, comes out as Failed with the
// system's own text.
FileRead FromErrno() {
    if (errno == ENOENT) return Refused(FileReadStatus::Missing, "does not exist");
    return Refused(FileReadStatus::Failed, "cannot be read: " + ErrnoText());
}

// Closes the descriptor on every way out of the read. Copying is deleted because two owners would
// close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return FromErrno();
    if (!S_ISREG(info.st_mode)) return NotRegular(info.st_mode);
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return TooLarge(maxBytes);

    // O_NONBLOCK keeps the open from waiting for a writer if the name has become a FIFO since the
    // stat, and O_NOCTTY keeps a terminal from becoming the controlling one.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return FromErrno();
    // The name may have been pointed elsewhere since the first look.
    if (::fstat(fd.get(), &info) != 0) return FromErrno();
    if (!S_ISREG(info.st_mode)) return NotRegular(info.st_mode);

    FileRead result{.status = FileReadStatus::Ok, .text = {}, .problem = {}};
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) return result;
        if (n < 0) {
            // The signal came before any byte was read, so nothing is lost by trying again.
            if (errno == EINTR) continue;
            return FromErrno();
        }
        // A file that grows while it is read is held to the same cap.
        if (result.text.size() + static_cast<size_t>(n) > maxBytes) return TooLarge(maxBytes);
        result.text.append(buffer, static_cast<size_t>(n));
    }
}

std::string NotRegularFileProblem(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    return NotRegular(info.st_mode).problem;
}

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

std::string ByteSizeText(size_t bytes) {
    constexpr size_t kKiB = 1024, kMiB = kKiB * 1024;
    // A larger unit is used just for exact multiples, so nothing is rounded: 1536 stays "1536
    // bytes" and 1049600 is "1025 KiB".
    if (bytes >= kMiB && bytes % kMiB == 0) return fmt::format("{} MiB", bytes / kMiB);
    if (bytes >= kKiB && bytes % kKiB == 0) return fmt::format("{} KiB", bytes / kKiB);
    return fmt::format("{} bytes", bytes);
}

}  // namespace engine
