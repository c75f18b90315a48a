#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Torvik {

// Shows the child (controller model) that matches the connected hardware whenever the bridge
// finds a controller: child 0 for a "Quest 2", 1 for another "Quest", 2 for a "Rift".
class ControllerModelSelector : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    void UpdateControllerModel();
    // Switches the shown child off and the child at `index` on. An index outside the children
    // changes nothing; a shown child that is gone is not switched off.
    void EnableChildController(int index);

    int shownIndex() const { return enabledChildIndex; }

private:
    int enabledChildIndex = 0;
    bool quitting = false;
    std::optional<engine::Event<>::Token> listener;
};

}  // namespace Torvik
