#pragma once
#include <array>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/WorldService.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// Keyboard and mouse of one world. Scripts set key, button and mouse states between frames; the
// next OnFrameBegin latches them, so held/down/up and the mouse motion stay the same for a whole
// frame. A press and release between two frames still shows as down and up in the next frame.
class LegacyInput : public WorldService {
public:
    static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

    // --- Scripts ---
    void SetKey(KeyCode key, bool held);
    void SetMouseButton(int button, bool held);
    void SetMousePosition(glm::vec2 position);
    void MoveMouse(glm::vec2 delta);

    // --- Reads ---
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return mousePosition; }
    // Motion of the mouse in this frame.
    glm::vec2 MouseDelta() const { return mouseDelta; }
    // "Mouse X" and "Mouse Y": this frame's motion; an unknown axis reads 0 with one warning.
    float GetAxis(std::string_view axisName) const;

    CursorLockMode cursorLockState() const { return lockState; }
    void SetCursorLockState(CursorLockMode mode) { lockState = mode; }
    bool cursorVisible() const { return visible; }
    void SetCursorVisible(bool isVisible) { visible = isVisible; }

    // Latches the states set since the last latch, once per frame of the owning world (a service
    // that reads keys at its own frame start calls it first, so the order services were made in
    // does not matter). Without a world every call latches.
    void LatchFrame();
    void OnFrameBegin() override { LatchFrame(); }

private:
    struct Button {
        bool requested = false;
        bool pressedSinceLatch = false;
        bool releasedSinceLatch = false;
        bool held = false;
        bool down = false;
        bool up = false;

        void Request(bool isHeld);
        void Latch();
    };

    static constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
    const Button* KeyState(KeyCode key) const;
    const Button* MouseState(int button) const;

    std::array<Button, kKeyCount> keys{};
    std::array<Button, kMouseButtonCount> mouseButtons{};
    glm::vec2 mousePosition{0.0f, 0.0f};
    glm::vec2 pendingDelta{0.0f, 0.0f};
    glm::vec2 mouseDelta{0.0f, 0.0f};
    CursorLockMode lockState = CursorLockMode::None;
    bool visible = true;
    int latchedFrame = -1;
    mutable std::set<std::string, std::less<>> warnedAxes;
};

}  // namespace engine
