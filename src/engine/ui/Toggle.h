#pragma once
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// An on/off switch, optionally one of a group of which at most one is on. A pointer click flips it.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return on; }
    // Raises onValueChanged when the state changes. Switching off the only toggle that is on in a
    // group that does not allow it is refused.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return toggleGroup.get(); }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnCopied(CopyMap& map) override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);

    bool on = true;
    Ref<ToggleGroup> toggleGroup;
};

}  // namespace engine
