#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Switches the other toggles of the group off when this one came on.
    void NotifyToggleOn(Toggle& toggle);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    bool AnyOtherOn(const Toggle& except) const;

    void OnCopied(CopyMap& map) override;

private:
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
