#pragma once

namespace game {

inline constexpr const char* kEmptySceneName = "Empty";

// Registers "Empty": a main camera and nothing else.
void RegisterEmptyScene();

}  // namespace game
