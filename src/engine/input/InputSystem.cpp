#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/input/LegacyInput.h"
#include "engine/xr/XRDevices.h"

namespace engine {

// The token's deleter does nothing: actions only use it to learn whether this system still exists.
InputSystem::InputSystem() : self(this, [](InputSystem*) {}) {}

InputSystem::InputSystem(XRDevices& devices) : InputSystem() {
    BindDevices(devices);
}

InputSystem::~InputSystem() = default;

void InputSystem::BindDevices(XRDevices& xr) {
    devices = xr.WeakRef();
}

const XRDevices* InputSystem::Devices() const {
    // A system that belongs to a world reads that world's device layer unless told otherwise.
    if (devices.expired() && worldOrNull()) devices = worldOrNull()->Service<XRDevices>().WeakRef();
    return devices.lock().get();
}

InputSources InputSystem::Sources() const {
    const World* w = worldOrNull();
    return InputSources{Devices(), w ? w->FindService<LegacyInput>() : nullptr};
}

std::shared_ptr<InputAction> InputSystem::CreateAction(std::string name, InputActionType type,
                                                       std::string bindingPath) {
    auto action = std::make_shared<InputAction>(std::move(name), type, std::move(bindingPath));
    Register(action);
    return action;
}

void InputSystem::Register(const std::shared_ptr<InputAction>& action) {
    if (!action) return;
    if (action->system.lock() == self) return;
    action->system = self;
    ForgetDeadActions();
    actions.push_back(action);
}

std::size_t InputSystem::actionCount() const {
    return static_cast<std::size_t>(std::count_if(actions.begin(), actions.end(), [&](const auto& weak) {
        auto action = weak.lock();
        return action && action->system.lock() == self;
    }));
}

void InputSystem::OnFrameBegin() {
    if (World* w = worldOrNull())
        if (LegacyInput* keys = w->FindService<LegacyInput>()) keys->LatchFrame();
    ForgetDeadActions();
    for (const auto& weak : actions)
        if (auto action = weak.lock()) action->LatchFrame();
}

void InputSystem::ForgetDeadActions() {
    std::erase_if(actions, [&](const auto& weak) {
        auto action = weak.lock();
        // An action moved to another system is no longer ours to latch.
        return !action || action->system.lock() != self;
    });
}

}  // namespace engine
