/*
 * Buffers keyboard and mouse changes as they are set and publishes them when a frame is latched.
 * The setters record requests and edges in each Button and add up motion in pendingDelta;
 * LatchFrame then moves these into the fields that the key, button and motion reads return.
 * Out-of-range setters warn and do nothing, while out-of-range reads return false.
 */
#include "engine/input/LegacyInput.h"

#include <string>

#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {

// Records an edge only when the state really changes, so repeating SetKey(key, true) while held
// adds no second press.
void LegacyInput::Button::Request(bool isHeld) {
    if (isHeld && !requested) pressedSinceLatch = true;
    if (!isHeld && requested) releasedSinceLatch = true;
    requested = isHeld;
}

// After a press and release since the last latch, down and up are both true and held is false.
// Clearing the flags makes each edge last one latch.
void LegacyInput::Button::Latch() {
    down = pressedSinceLatch;
    up = releasedSinceLatch;
    held = requested;
    pressedSinceLatch = releasedSinceLatch = false;
}

void LegacyInput::SetKey(KeyCode key, bool held) {
    const int index = static_cast<int>(key);
    if (key == KeyCode::None || index < 0 || index >= kKeyCount) {
        Debug::LogWarning("SetKey: no such key (" + std::to_string(index) + "); ignored");
        return;
    }
    keys[index].Request(held);
}

void LegacyInput::SetMouseButton(int button, bool held) {
    if (button < 0 || button >= kMouseButtonCount) {
        Debug::LogWarning("SetMouseButton: no such mouse button (" + std::to_string(button) + "); ignored");
        return;
    }
    mouseButtons[button].Request(held);
}

// Goes through MoveMouse so that a jump counts as motion: from (10, 10) to (15, 8) adds (5, -2).
void LegacyInput::SetMousePosition(glm::vec2 position) {
    MoveMouse(position - mousePosition);
}

// The position changes at once, but the motion waits for the next latch.
void LegacyInput::MoveMouse(glm::vec2 delta) {
    mousePosition += delta;
    pendingDelta += delta;
}

const LegacyInput::Button* LegacyInput::KeyState(KeyCode key) const {
    const int index = static_cast<int>(key);
    return index > 0 && index < kKeyCount ? &keys[index] : nullptr;
}

const LegacyInput::Button* LegacyInput::MouseState(int button) const {
    return button >= 0 && button < kMouseButtonCount ? &mouseButtons[button] : nullptr;
}

bool LegacyInput::GetKey(KeyCode key) const {
    const Button* b = KeyState(key);
    return b && b->held;
}

bool LegacyInput::GetKeyDown(KeyCode key) const {
    const Button* b = KeyState(key);
    return b && b->down;
}

bool LegacyInput::GetKeyUp(KeyCode key) const {
    const Button* b = KeyState(key);
    return b && b->up;
}

bool LegacyInput::GetMouseButton(int button) const {
    const Button* b = MouseState(button);
    return b && b->held;
}

bool LegacyInput::GetMouseButtonDown(int button) const {
    const Button* b = MouseState(button);
    return b && b->down;
}

bool LegacyInput::GetMouseButtonUp(int button) const {
    const Button* b = MouseState(button);
    return b && b->up;
}

float LegacyInput::GetAxis(std::string_view axisName) const {
    if (axisName == "Mouse X") return mouseDelta.x;
    if (axisName == "Mouse Y") return mouseDelta.y;
    // insert reports true only for a new name, which limits the warning to one per axis.
    if (warnedAxes.insert(std::string(axisName)).second)
        Debug::LogWarning("Input axis \"" + std::string(axisName) + "\" is not set up; it reads 0");
    return 0.0f;
}

void LegacyInput::LatchFrame() {
    if (const World* w = worldOrNull()) {
        // A second latch in the same frame would replace down, up and mouseDelta with the already
        // cleared pending state, losing the frame's edges and motion.
        if (latchedFrame == w->frameCount()) return;
        latchedFrame = w->frameCount();
    }
    for (auto& key : keys)
        key.Latch();
    for (auto& button : mouseButtons)
        button.Latch();
    mouseDelta = pendingDelta;
    pendingDelta = glm::vec2(0.0f);
}

}  // namespace engine
