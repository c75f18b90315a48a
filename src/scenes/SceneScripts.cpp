/*
 * Finds a script file by trying the place beside the running program and then the source tree,
 * whose path is returned unchecked.
 */
#include "scenes/SceneScripts.h"

#include <system_error>

namespace game {
namespace {

std::optional<std::filesystem::path> RunningProgramDirectory() {
    std::error_code error;
    // A Linux link to the running executable; with an error code a failed read gives nullopt
    // instead of an exception.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return std::nullopt;
    return program.parent_path();
}

bool IsRegularFile(const std::filesystem::path& path) {
    // Keeps a failed status query from throwing: it counts as not a regular file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path FindSceneScript(std::string_view fileName,
                                      const std::optional<std::filesystem::path>& programDirectory,
                                      const std::filesystem::path& installedFromProgram,
                                      const std::filesystem::path& sourceDirectory) {
    if (programDirectory) {
        const std::filesystem::path installed = *programDirectory / installedFromProgram / fileName;
        // Folds the dots as text: /opt/bin/../share/a becomes /opt/share/a.
        if (IsRegularFile(installed)) return installed.lexically_normal();
    }
    return sourceDirectory / fileName;
}

std::filesystem::path SceneScriptPath(std::string_view fileName) {
    return FindSceneScript(fileName, RunningProgramDirectory(), TORVIK_INSTALLED_SCRIPTS_FROM_BIN,
                           TORVIK_SCRIPTS_DIR);
}

}  // namespace game
