#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace game {

// Where the device scripts that scenes play by default are found: beside an installed program first
// (<prefix>/share/torvik/scripts, reached from its bin directory), then in the source tree it was
// built from. A script found in neither place is named by its source-tree path, so the error that
// follows says where it was expected.
std::filesystem::path SceneScriptPath(std::string_view fileName);

// The same look-up from given places, for a program whose directory is known (or not: nullopt).
std::filesystem::path FindSceneScript(std::string_view fileName,
                                      const std::optional<std::filesystem::path>& programDirectory,
                                      const std::filesystem::path& installedFromProgram,
                                      const std::filesystem::path& sourceDirectory);

}  // namespace game
