#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/WorldService.h"
#include "engine/window/PngFile.h"

namespace engine {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Torvik";
};

// A desktop window that shows the world through its main camera and feeds the keyboard and mouse
// into the world's LegacyInput. It only reads the scene (shared meshes and materials), so a run
// plays the same with or without it.
//
// The program's loop calls PollEvents() before each frame; the world calls OnRender() to draw and
// OnFrameEnd() to show the frame and apply the cursor lock and visibility that LegacyInput holds.
class Window : public WorldService {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window with an OpenGL 3.3 core context. Returns the problem (no display, no such
    // context), or empty when it is open.
    std::string Open(const WindowOptions& options = {});
    bool isOpen() const;
    void Close();

    // Keys (repeats and keys without an engine code ignored), mouse buttons 0-2, motion (relative
    // while the cursor is locked) and position (pixels, y up) go to LegacyInput; focus goes to
    // World::SetFocus (losing it releases every held key and button); closing asks for a quit.
    void PollEvents();

    void OnRender() override;
    void OnFrameEnd() override;

    // The size of what is drawn, in pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    // The last drawn frame, rows top to bottom; empty before the first.
    const RgbaImage& lastFrame() const;
    // Writes the last drawn frame as PNG (aside, then renamed). Returns the problem, or empty.
    std::string SaveScreenshot(const std::filesystem::path& file) const;

    // Keep a copy of every drawn frame for lastFrame() and SaveScreenshot (off: reading the frame
    // back costs time).
    bool keepFrames = false;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
