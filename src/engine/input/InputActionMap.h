#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

// A named group of actions, enabled and disabled together.
class InputActionMap {
public:
    explicit InputActionMap(std::string name) : mapName(std::move(name)) {}

    const std::string& name() const { return mapName; }
    const std::vector<std::shared_ptr<InputAction>>& actions() const { return actionList; }
    // Null actions are ignored.
    void AddAction(std::shared_ptr<InputAction> action);
    // The first action with that name, or null.
    std::shared_ptr<InputAction> FindAction(std::string_view name) const;

    void Enable();
    void Disable();
    // True while every action of the map is enabled (and the map has actions).
    bool enabled() const;

private:
    std::string mapName;
    std::vector<std::shared_ptr<InputAction>> actionList;
};

}  // namespace engine
