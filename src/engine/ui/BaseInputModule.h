#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;
class GameObject;
class PointerEventData;

// Turns a kind of input into UI events. The event system on the same object calls Process of its
// first enabled module once per frame.
class BaseInputModule : public Component {
public:
    virtual void Process() = 0;

    // The first result that hit an object that still exists (an empty result when none did).
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // The nearest object that is both (or is) an ancestor of a and of b, or null.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

    // The event system on this object, or null.
    EventSystem* eventSystem() const;

protected:
    // Moves the pointer's hover onto a new target (null for none). Without a target every hovered
    // object gets an exit. Otherwise the old target and its parents get exits and the new one and
    // its parents enters, both stopping short of the nearest common ancestor; every object on the
    // way that handles the event receives it.
    void HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newEnterTarget);

    std::vector<RaycastResult> raycastResultCache;
};

}  // namespace engine
