#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "input/InputEnums.h"

namespace engine {
class GameObject;
class InputAction;
}  // namespace engine

namespace Torvik {

// Flips an object on and off from an input action or a controller binding.
class ToggleActiveOnInputAction : public engine::Behaviour {
public:
    std::shared_ptr<engine::InputAction> InputAction;
    engine::Ref<engine::GameObject> ToggleObject;
    ControllerBinding controllerBinding = ControllerBinding::None;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void ToggleActive();
};

}  // namespace Torvik
