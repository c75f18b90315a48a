#pragma once
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"
#include "ui/PointerEventDataEvent.h"

namespace Torvik {

// Turns the UI pointer's events on this object (a collider seen by a physics ray caster) into
// designer-bound callbacks. Clicks, entries and presses from farther than MaxDistance are ignored;
// exits and releases always pass.
class PointerEvents : public engine::Behaviour,
                      public engine::PointerClickHandler,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
public:
    float MaxDistance = 100.0f;
    PointerEventDataEvent OnPointerClickEvent;
    PointerEventDataEvent OnPointerEnterEvent;
    PointerEventDataEvent OnPointerExitEvent;
    PointerEventDataEvent OnPointerDownEvent;
    PointerEventDataEvent OnPointerUpEvent;

    // --- Overridable operations (the order is part of the class's contract) ---
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // The record exists and its current hit is farther than MaxDistance.
    virtual bool DistanceExceeded(const engine::PointerEventData* eventData) const;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
};

}  // namespace Torvik
