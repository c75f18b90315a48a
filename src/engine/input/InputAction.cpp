#include "engine/input/InputAction.h"

#include "engine/input/InputSystem.h"
#include "engine/xr/XRDevices.h"

namespace engine {

InputAction::InputAction(std::string name, InputActionType type, std::string bindingPath)
    : actionName(std::move(name)), actionType(type) {
    if (!bindingPath.empty()) AddBinding(std::move(bindingPath));
}

void InputAction::AddBinding(std::string path) {
    controls.push_back(InputControlPath::Parse(path));
    bindingList.push_back(InputBinding{std::move(path)});
}

void InputAction::Disable() {
    isEnabled = false;
    lastSample = InputControlSample{};
    wasPressed = false;
    performedThisFrame = false;
}

InputControlSample InputAction::Sample() const {
    InputControlSample best;
    if (!isEnabled) return best;
    auto owner = system.lock();
    const XRDevices* devices = owner ? owner->Devices() : nullptr;
    if (!devices) return best;
    bool first = true;
    for (const auto& control : controls) {
        const InputControlSample sample = control.Read(*devices);
        if (first || sample.Magnitude() > best.Magnitude()) best = sample;
        first = false;
    }
    return best;
}

float InputAction::ReadFloat() const {
    const InputControlSample sample = Sample();
    return sample.isVector ? 0.0f : sample.scalar;
}

glm::vec2 InputAction::ReadVector2() const {
    const InputControlSample sample = Sample();
    return sample.isVector ? sample.vector : glm::vec2(0.0f);
}

bool InputAction::IsPressed() const {
    return Sample().Magnitude() >= kPressPoint;
}

void InputAction::LatchFrame() {
    const InputControlSample sample = Sample();
    const bool pressed = sample.Magnitude() >= kPressPoint;
    if (actionType == InputActionType::Button)
        performedThisFrame = pressed && !wasPressed;
    else
        performedThisFrame = sample.Magnitude() > 0.0f && !(sample == lastSample);
    wasPressed = pressed;
    lastSample = sample;
}

}  // namespace engine
