/*
 * Switches a toggle on and off under the rules of its group. Clicks and both setters go through
 * Set, which may refuse, then stores the state, tells the group and notifies last.
 */
#include "engine/ui/Toggle.h"

#include "engine/World.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    if (ToggleGroup* g = group(); g && !value && !g->allowSwitchOff) {
        // Only another toggle of the group coming on may switch this one off.
        if (!g->AnyOtherOn(*this)) return;
    }
    // Stored before the group is told, so a toggle switched off in response can find this one
    // already on.
    on = value;
    if (ToggleGroup* g = group(); on && g) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (CanBeOperated()) SetIsOn(!isOn());
}

void Toggle::SetGroup(ToggleGroup* value) {
    // Leaves the old group first, so the toggle is not registered with two.
    if (ToggleGroup* old = group()) old->UnregisterToggle(*this);
    toggleGroup = value;
    if (!value) return;
    value->RegisterToggle(*this);
    if (on) value->NotifyToggleOn(*this);
}

void Toggle::OnCopied(CopyMap& map) {
    map.Remap(toggleGroup);
    if (ToggleGroup* g = group()) g->RegisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group()) g->UnregisterToggle(*this);
}

}  // namespace engine
