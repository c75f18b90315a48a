#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Delivery of UI events to the handler interfaces of EventHandlers.h. Only active, enabled
// components receive an event.
namespace EventDispatch {

// The handler components of one object, in component order.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> out;
    for (const auto& component : object.AllComponents()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->isActiveAndEnabled()) out.push_back(handler);
    }
    return out;
}

template <class Handler>
bool CanHandle(const GameObject& object) {
    for (const auto& component : object.AllComponents())
        if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled()) return true;
    return false;
}

// Sends the event to every handler on the target itself; true when one received it.
// Call as Execute(target, data, &PointerClickHandler::OnPointerClick).
template <class Handler, class Param, class Data>
bool Execute(GameObject* target, Data& data, void (Handler::*method)(Param&)) {
    if (!target || !target->IsAlive()) return false;
    // The list is taken first: a handler may add or remove components while it runs.
    std::vector<Handler*> handlers = HandlersOn<Handler>(*target);
    for (Handler* handler : handlers)
        (handler->*method)(data);
    return !handlers.empty();
}

// The nearest object, the start itself first and then up its parents, that handles the event.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (CanHandle<Handler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Sends the event to the nearest object that handles it; returns that object, or null.
template <class Handler, class Param, class Data>
GameObject* ExecuteHierarchy(GameObject* start, Data& data, void (Handler::*method)(Param&)) {
    GameObject* handler = GetEventHandler<Handler>(start);
    Execute(handler, data, method);
    return handler;
}

}  // namespace EventDispatch
}  // namespace engine
