/*
 * Picks raycast hits and moves a pointer's hover between objects, sending exit and enter events on
 * the way. HandlePointerExitAndEnter reads and updates pointerEnter and hovered in the event data,
 * and FindCommonRoot tells both of its parent walks where to stop.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& result : candidates)
        if (result.gameObject) return result;
    return RaycastResult{};
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // The walk starts at a itself, so a is returned when b is a or lies below it.
    for (Transform* up = &a->transform(); up; up = up->parent()) {
        const Transform& candidate = *up;
        if (&b->transform() == &candidate || b->transform().IsChildOf(candidate)) return &up->gameObject();
    }
    return nullptr;
}

EventSystem* BaseInputModule::eventSystem() const {
    return GetComponent<EventSystem>();
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    GameObject* oldTarget = data.pointerEnter.get();
    // With only the old target missing, the leftover hovered objects get their exits here and
    // control goes on to the enters below.
    if (!newEnterTarget || !oldTarget) {
        // A copy: a handler may move the pointer again while it runs.
        const std::vector<Ref<GameObject>> left = data.hovered;
        data.hovered.clear();
        for (const Ref<GameObject>& object : left)
            EventDispatch::Execute(object.get(), data, &PointerExitHandler::OnPointerExit);
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (oldTarget == newEnterTarget) return;

    GameObject* commonRoot = FindCommonRoot(oldTarget, newEnterTarget);
    if (oldTarget) {
        for (Transform* up = &oldTarget->transform(); up; up = up->parent()) {
            GameObject& object = up->gameObject();
            // When the new target lies below the old one, the old target is the common root and
            // the walk ends before any exit. Without a common root it runs to the top.
            if (&object == commonRoot) break;
            EventDispatch::Execute(&object, data, &PointerExitHandler::OnPointerExit);
            // Empty references are dropped along with the object that was just left.
            std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return !h || h == &object; });
        }
    }
    data.pointerEnter = newEnterTarget;
    for (Transform* up = &newEnterTarget->transform(); up; up = up->parent()) {
        GameObject& object = up->gameObject();
        if (&object == commonRoot) break;
        EventDispatch::Execute(&object, data, &PointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(&object);
    }
}

}  // namespace engine
