/*
 * Looks up a pointer's press camera and its hovered objects from the stored state.
 */
#include "engine/ui/PointerEventData.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* eventSystem) : system(eventSystem) {}

Camera* PointerEventData::pressEventCamera() const {
    // Reads the press hit, not the current one, so a drag over another canvas still uses the
    // camera it began with.
    BaseRaycaster* caster = pointerPressRaycast.module.get();
    return caster ? caster->eventCamera() : nullptr;
}

bool PointerEventData::IsHovering(const GameObject& object) const {
    return std::any_of(hovered.begin(), hovered.end(),
                       [&](const Ref<GameObject>& h) { return h == &object; });
}

}  // namespace engine
