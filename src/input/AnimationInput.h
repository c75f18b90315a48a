#pragma once
#include <memory>
#include <string>

namespace engine {
class InputAction;
}

namespace Torvik {

// An animator float parameter and the action whose value drives it.
struct AnimationInput {
    std::string animationPropertyName;
    std::shared_ptr<engine::InputAction> action;
};

}  // namespace Torvik
