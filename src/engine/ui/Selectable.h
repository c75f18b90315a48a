#pragma once
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// A UI element the player can operate. Pressing the pointer on it selects it.
class Selectable : public Component, public PointerDownHandler {
public:
    bool interactable = true;

    // Its own switch and those of the canvas groups above it (up to one that ignores its parents).
    bool IsInteractable() const;
    // Makes it the event system's selected object (nothing without an event system, or while the
    // event system is already changing its selection).
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;

protected:
    // Active, enabled and interactable: what a pointer event needs to act on it.
    bool CanBeOperated() const { return isActiveAndEnabled() && IsInteractable(); }
};

}  // namespace engine
