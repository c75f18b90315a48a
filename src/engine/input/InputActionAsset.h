#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace engine {

// A set of action maps, kept in the order they were added.
class InputActionAsset {
public:
    explicit InputActionAsset(std::string name = {}) : assetName(std::move(name)) {}

    const std::string& name() const { return assetName; }
    const std::vector<std::shared_ptr<InputActionMap>>& actionMaps() const { return maps; }
    // Null maps are ignored.
    void AddActionMap(std::shared_ptr<InputActionMap> map);
    std::shared_ptr<InputActionMap> FindActionMap(std::string_view name) const;
    // The first action with that name, searching the maps in order; null when none.
    std::shared_ptr<InputAction> FindAction(std::string_view name) const;

    // Map by map, in the asset's order.
    void Enable();
    void Disable();

private:
    std::string assetName;
    std::vector<std::shared_ptr<InputActionMap>> maps;
};

}  // namespace engine
