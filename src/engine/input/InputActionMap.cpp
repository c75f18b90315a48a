/*
 * Keeps a list of shared actions, finds them by name with a linear search, and passes enabling and
 * disabling on to each one.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>

namespace engine {

void InputActionMap::AddAction(std::shared_ptr<InputAction> action) {
    if (action) actionList.push_back(std::move(action));
}

std::shared_ptr<InputAction> InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actionList)
        if (action->name() == name) return action;
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : actionList)
        action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : actionList)
        action->Disable();
}

bool InputActionMap::enabled() const {
    // The emptiness test is needed because all_of is true for an empty range.
    return !actionList.empty() &&
           std::all_of(actionList.begin(), actionList.end(), [](const auto& a) { return a->enabled(); });
}

}  // namespace engine
