/*
 * Keeps a list of toggles without duplicates and, when one reports that it came on, turns off the
 * others. The references can become null, so the queries skip such entries and unregistering
 * sweeps them out as well.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // The loop runs over a copy because a toggle registered or unregistered during SetIsOn would
    // change the member list and break iteration over it.
    auto snapshot = toggles;
    for (auto& t : snapshot)
        if (t && t.get() != &toggle) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& except) const {
    return std::any_of(toggles.begin(), toggles.end(),
                       [&](const Ref<Toggle>& t) { return t && t.get() != &except && t->isOn(); });
}

void ToggleGroup::OnCopied(CopyMap& /*map*/) {
    // The copied toggles register with the copy themselves.
    toggles.clear();
}

}  // namespace engine
