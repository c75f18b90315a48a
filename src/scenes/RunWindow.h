#pragma once
#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace game {

// The window a --window run plays in. The program makes it (the game library draws nothing itself);
// the runner opens it on the run's world before anything is written, polls it before each frame and
// keeps its last frame for --screenshot.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    // The problem (no display, no OpenGL 3.3), or empty once it is open. With `keepFrames` it keeps
    // each drawn frame for SaveScreenshot.
    virtual std::string Open(engine::World& world, bool keepFrames) = 0;
    // Before each frame: the window's keys, mouse, focus and close into the world.
    virtual void BeforeFrame() = 0;
    // Writes the last drawn frame as PNG; the problem, or empty.
    virtual std::string SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace game
