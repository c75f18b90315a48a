/*
 * Decides whether an element may be operated and passes its selection to the current event system.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            // Tested before ignoreParentGroups: a group that ignores its parents still applies its
            // own switch, and only then shields the element from groups higher up.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // Asking during a running change would only be refused with a warning.
    if (!system || system->alreadySelecting()) return;
    system->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (CanBeOperated()) Select();
}

}  // namespace engine
