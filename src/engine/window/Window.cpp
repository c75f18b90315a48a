/*
 * Runs a desktop window on SDL and OpenGL: it turns SDL events into LegacyInput calls and draws
 * the world with a SceneRenderer. Open builds window, context and renderer in that order, and
 * Close takes them down in reverse. In a frame PollEvents comes first, then OnRender draws into
 * the back buffer and sets drewThisFrame, and OnFrameEnd uses that flag to decide whether to copy
 * and show the picture. The cursor lock runs the other way, from LegacyInput to SDL at the end of
 * the frame, and relativeMouse tells the next PollEvents how to read motion.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/input/LegacyInput.h"
#include "engine/render/Camera.h"
#include "engine/window/KeyMap.h"
#include "engine/window/SceneRenderer.h"

namespace engine {

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
    // Keys and buttons reported to LegacyInput as down and not yet as up, so that losing the focus
    // can release exactly these.
    std::set<KeyCode> heldKeys;
    std::set<int> heldButtons;
    // Filled only while keepFrames is on. Close leaves it alone, so a screenshot can still be
    // saved afterwards.
    RgbaImage lastFrame;
    // The mode SDL last accepted, which can differ from the lock LegacyInput asks for until
    // OnFrameEnd brings them together.
    bool relativeMouse = false;
    // Limits the failed-lock warning to one for each Window object, even if it is closed and
    // opened again.
    bool warnedLock = false;
    bool drewThisFrame = false;
};

namespace {

// SDL_GetError holds the latest message, so call this right after the failing call, before another
// SDL call can replace the text.
std::string SdlProblem(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// The video subsystem is started once for the program and kept: windows come and go (a test opens
// many), the connection to the display stays.
bool StartVideo() {
    static bool started = false;
    if (started) return true;
    // A failure leaves started false, so a later Open tries again. SDL_Quit is registered once,
    // after the first success.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    std::atexit(SDL_Quit);
    started = true;
    return true;
}

}  // namespace

Window::Window() : state(std::make_unique<State>()) {}

Window::~Window() {
    Close();
}

bool Window::isOpen() const {
    return state->window != nullptr;
}

std::string Window::Open(const WindowOptions& options) {
    if (isOpen()) return {};
    if (!StartVideo()) return SdlProblem("cannot open a window (no display?)");
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!state->window) return SdlProblem("cannot open a window");
    state->context = SDL_GL_CreateContext(state->window);
    std::string problem;
    // Creating the context also makes it current, which epoxy_gl_version needs. It gives major *
    // 10 + minor: 33 is 3.3, and a driver at 21 is reported as "2.1".
    if (!state->context)
        problem = SdlProblem("no OpenGL 3.3 core context");
    else if (epoxy_gl_version() < 33)
        problem = "no OpenGL 3.3 core context: the driver offers " + std::to_string(epoxy_gl_version() / 10) +
                  "." + std::to_string(epoxy_gl_version() % 10);
    if (problem.empty()) {
        SDL_GL_SetSwapInterval(0);  // the program paces its frames itself
        try {
            state->renderer = std::make_unique<SceneRenderer>();
        } catch (const std::exception& error) {
            problem = std::string("cannot draw: ") + error.what();
        }
    }
    // The problem text is already a copy, so the SDL calls in Close cannot change it. Close copes
    // with a half-built state: without a context it destroys just the window.
    if (!problem.empty()) Close();
    return problem;
}

void Window::Close() {
    if (!state->window) return;
    if (state->context) {
        // The renderer holds OpenGL names, which belong to this context. It must go while the
        // context is current and before it is deleted, and another window's context may be current
        // now.
        SDL_GL_MakeCurrent(state->window, state->context);
        state->renderer.reset();
        SDL_GL_DeleteContext(state->context);
        state->context = nullptr;
    }
    SDL_DestroyWindow(state->window);
    state->window = nullptr;
    state->relativeMouse = false;
}

int Window::drawableWidth() const {
    // Stays 0 when the window is closed, which OnRender treats as nothing to draw.
    int w = 0, h = 0;
    if (state->window) SDL_GL_GetDrawableSize(state->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (state->window) SDL_GL_GetDrawableSize(state->window, &w, &h);
    return h;
}

// ---------------------------------------------------------------- events

void Window::PollEvents() {
    // Without a world the queue is still emptied; the input events are then dropped.
    if (!isOpen()) return;
    World* world = worldOrNull();
    LegacyInput* input = world ? &world->Service<LegacyInput>() : nullptr;
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(state->window, &windowWidth, &windowHeight);
    // SDL reports the mouse in window units, while the engine uses drawable pixels. On a
    // high-density display a 1280 wide window may have 2560 pixels, so the scale is 2 and x = 100
    // becomes 200. The guard against 0 avoids a division by zero.
    const float scaleX =
        static_cast<float>(drawableWidth()) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    const float scaleY =
        static_cast<float>(drawableHeight()) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);

    const auto releaseAll = [&] {
        if (!input) return;
        for (KeyCode key : state->heldKeys)
            input->SetKey(key, false);
        for (int button : state->heldButtons)
            input->SetMouseButton(button, false);
        state->heldKeys.clear();
        state->heldButtons.clear();
    };

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                if (world) world->quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE && world) world->quitRequested = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && world) {
                    // Keys go up before the world hears of the lost focus, so nothing stays held
                    // while the window is in the background.
                    releaseAll();
                    world->SetFocus(false);
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && world) world->SetFocus(true);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.repeat || !input) break;
                const KeyCode key = KeyFromWindowSymbol(event.key.keysym.sym);
                if (key == KeyCode::None) break;
                const bool down = event.type == SDL_KEYDOWN;
                input->SetKey(key, down);
                if (down)
                    state->heldKeys.insert(key);
                else
                    state->heldKeys.erase(key);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = MouseButtonFromWindowButton(event.button.button);
                if (button < 0 || !input) break;
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                input->SetMouseButton(button, down);
                if (down)
                    state->heldButtons.insert(button);
                else
                    state->heldButtons.erase(button);
                break;
            }
            case SDL_MOUSEMOTION:
                if (!input) break;
                // SDL's y grows downwards and the engine's upwards, so a relative step changes
                // sign and a position is taken from the drawable height: with 1440 pixels and
                // scale 2, y = 10 becomes 1440 - 20 = 1420.
                if (state->relativeMouse)
                    input->MoveMouse(Vector2(static_cast<float>(event.motion.xrel) * scaleX,
                                             -static_cast<float>(event.motion.yrel) * scaleY));
                else
                    input->SetMousePosition(Vector2(
                        static_cast<float>(event.motion.x) * scaleX,
                        static_cast<float>(drawableHeight()) - static_cast<float>(event.motion.y) * scaleY));
                break;
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------- drawing

void Window::OnRender() {
    // Cleared before the early returns, so a frame without a camera or with an empty drawable is
    // not swapped or copied by OnFrameEnd.
    state->drewThisFrame = false;
    if (!isOpen() || !worldOrNull()) return;
    Camera* camera = Camera::main();
    const int width = drawableWidth(), height = drawableHeight();
    if (!camera || width <= 0 || height <= 0) return;
    SDL_GL_MakeCurrent(state->window, state->context);
    // Set anew for each frame before drawing, so the camera follows a resized window.
    camera->pixelRect = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    state->renderer->Draw(*worldOrNull(), *camera, width, height);
    state->drewThisFrame = true;
}

void Window::OnFrameEnd() {
    if (!isOpen()) return;
    if (state->drewThisFrame) {
        // The copy must come before the swap, since the back buffer's content is undefined after
        // it.
        if (keepFrames) {
            RgbaImage& frame = state->lastFrame;
            frame.width = drawableWidth();
            frame.height = drawableHeight();
            std::vector<uint8_t> bottomUp(static_cast<size_t>(frame.width) *
                                          static_cast<size_t>(frame.height) * 4);
            // Rows are packed without padding, to match the stride of width * 4 bytes used below.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
            frame.pixels.resize(bottomUp.size());
            const size_t stride = static_cast<size_t>(frame.width) * 4;
            // OpenGL gives the bottom row first, and lastFrame promises the top row first. With a
            // height of 3, row 0 is copied from row 2, row 1 from itself and row 2 from row 0.
            for (int y = 0; y < frame.height; ++y)
                std::copy_n(bottomUp.data() + stride * static_cast<size_t>(frame.height - 1 - y), stride,
                            frame.pixels.data() + stride * static_cast<size_t>(y));
        }
        SDL_GL_SwapWindow(state->window);
    }
    World* world = worldOrNull();
    if (!world) return;
    LegacyInput& input = world->Service<LegacyInput>();
    const bool wantLock = input.cursorLockState() == CursorLockMode::Locked;
    // SDL is called only on a change. If unlocking fails, relativeMouse stays true and the next
    // frame tries again.
    if (wantLock != state->relativeMouse) {
        if (SDL_SetRelativeMouseMode(wantLock ? SDL_TRUE : SDL_FALSE) == 0) {
            state->relativeMouse = wantLock;
        } else if (wantLock) {
            // Giving up the request makes wantLock false next frame, so the failing call is not
            // repeated until something asks for the lock again.
            input.SetCursorLockState(CursorLockMode::None);
            if (!state->warnedLock) Debug::LogWarning(SdlProblem("The window cannot lock the cursor"));
            state->warnedLock = true;
        }
    }
    // Read again from LegacyInput, because a failed lock may just have changed the state to None.
    SDL_SetWindowGrab(state->window,
                      input.cursorLockState() == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(input.cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
}

const RgbaImage& Window::lastFrame() const {
    return state->lastFrame;
}

std::string Window::SaveScreenshot(const std::filesystem::path& file) const {
    // Also the answer when frames were drawn with keepFrames off.
    if (state->lastFrame.pixels.empty()) return "no frame has been drawn to save as " + file.string();
    return WritePng(file, state->lastFrame);
}

}  // namespace engine
