#include "input/ToggleActiveOnInputAction.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "input/InputBridge.h"

namespace Torvik {

// Steps run only while the component is switched on, which is when the action may toggle.
void ToggleActiveOnInputAction::Update() {
    if (InputAction && InputAction->WasPerformedThisFrame()) ToggleActive();
    if (controllerBinding == ControllerBinding::None) return;
    const InputBridge* bridge = InputBridge::Existing();
    if (bridge && bridge->GetControllerBindingValue(controllerBinding)) ToggleActive();
}

void ToggleActiveOnInputAction::ToggleActive() {
    if (engine::GameObject* target = ToggleObject.get()) target->SetActive(!target->activeSelf());
}

void ToggleActiveOnInputAction::OnCopied(engine::CopyMap& map) {
    map.Remap(ToggleObject);
}

}  // namespace Torvik
