/*
 * Looks up and switches actions across a list of maps by handing each request to the maps in turn.
 */
#include "engine/input/InputActionAsset.h"

namespace engine {

void InputActionAsset::AddActionMap(std::shared_ptr<InputActionMap> map) {
    // Dropping null here lets the loops below dereference each map unchecked.
    if (map) maps.push_back(std::move(map));
}

// With duplicate names the map added first wins.
std::shared_ptr<InputActionMap> InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& map : maps)
        if (map->name() == name) return map;
    return nullptr;
}

std::shared_ptr<InputAction> InputActionAsset::FindAction(std::string_view name) const {
    for (const auto& map : maps)
        if (auto action = map->FindAction(name)) return action;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (const auto& map : maps)
        map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : maps)
        map->Disable();
}

}  // namespace engine
