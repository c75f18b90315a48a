/*
 * Ties a uniquely named directory to an object's lifetime: the constructor creates it on disk and
 * the destructor deletes it.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with all it holds.
class TempDirectory {
public:
    explicit TempDirectory(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp replaces the trailing X's inside this buffer, so pattern holds the real name
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        dir = pattern;
    }
    ~TempDirectory() {
        // With an error_code, filesystem failures don't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return dir; }

private:
    std::filesystem::path dir;
};

}  // namespace testsupport
