/*
 * Listens for the bridge's controller notice while enabled and turns the connected controller's
 * name into a child index. The name is lowered first, so the match ignores case. The index last
 * shown is remembered, so a change switches off just that child and not the whole row.
 */
#include "input/ControllerModelSelector.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "input/InputBridge.h"

namespace Torvik {
namespace {

std::string Lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void ControllerModelSelector::OnEnable() {
    // Bound to this component, so the listener goes with it even when switch-off skips removing it.
    listener = InputBridge::OnControllerFound.AddListener(*this, [this] { UpdateControllerModel(); });
}

void ControllerModelSelector::OnDisable() {
    // Once quitting is set, the static event is left untouched during shutdown.
    if (quitting || !listener) return;
    InputBridge::OnControllerFound.RemoveListener(*listener);
    listener.reset();
}

void ControllerModelSelector::OnApplicationQuit() {
    quitting = true;
}

void ControllerModelSelector::UpdateControllerModel() {
    const std::string name = Lowered(InputBridge::Instance().GetControllerName());
    // "quest 2" is tested before "quest", which it contains. A name that matches nothing leaves
    // the shown child as it is.
    if (name.find("quest 2") != std::string::npos)
        EnableChildController(0);
    else if (name.find("quest") != std::string::npos)
        EnableChildController(1);
    else if (name.find("rift") != std::string::npos)
        EnableChildController(2);
}

void ControllerModelSelector::EnableChildController(int index) {
    const engine::Transform& self = transform();
    if (index < 0 || index >= self.childCount()) return;
    if (enabledChildIndex >= 0 && enabledChildIndex < self.childCount())
        self.GetChild(enabledChildIndex)->gameObject().SetActive(false);
    self.GetChild(index)->gameObject().SetActive(true);
    enabledChildIndex = index;
}

}  // namespace Torvik
