#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileRead {
    FileReadStatus status = FileReadStatus::Failed;
    std::string text;     // the whole file, when read
    std::string problem;  // otherwise why not, to follow the file's name: "is a FIFO, not a regular file"
};

// Reads a whole file named from outside (on a command line, in the environment) that must be a
// regular file of at most `maxBytes`. It never blocks and never opens anything else: a FIFO, a device,
// a socket or a directory is refused before it is opened. Symbolic links are followed.
FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes);

// Why what is at `file` (links followed) is no regular file, such as "is a FIFO, not a regular file";
// empty when it is one or when nothing is there. Opens nothing.
std::string NotRegularFileProblem(const std::filesystem::path& file);

// The error of the last failed system call (errno), as text.
std::string ErrnoText();

// "16 MiB", "512 KiB", "100 bytes".
std::string ByteSizeText(size_t bytes);

}  // namespace engine
