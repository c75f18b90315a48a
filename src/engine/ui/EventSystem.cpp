/*
 * Picks the one event system that works in a world, runs its input module, guards selection
 * changes and merges ray hits. An enabled system enters the world's UI registry and current()
 * reads the first one back, so Update does nothing on the others. A selection change sends its
 * events while `selecting` is up. Raycasting collects into the scratch list `gathered`, emptied
 * again before the call ends.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRegistry.h"

namespace engine {
namespace {
// The hits one caster added to `gathered` and not yet merged, end excluded. Casters adding 3 and
// then 2 hits give {0, 3} and {3, 5}; `next` moves up as hits are taken.
struct Span {
    size_t next;
    size_t end;
};

// a comes before b across casters (within one caster the caster's own order holds).
bool Ahead(const RaycastResult& a, const RaycastResult& b) {
    // Strict on both keys: equal hits are not ahead of each other, which is what leaves a tie with
    // the earlier span.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.distance < b.distance;
}
}  // namespace

EventSystem* EventSystem::current() {
    World* world = World::CurrentOrNull();
    UIRegistry* registry = world ? world->FindService<UIRegistry>() : nullptr;
    return registry ? registry->FirstEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    gameObject().world().Service<UIRegistry>().AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    gameObject().world().Service<UIRegistry>().RemoveEventSystem(*this);
}

void EventSystem::OnCopied(CopyMap& map) {
    map.Remap(selected);
    // The flag is lowered only at the end of a running change, so a copy that kept it raised would
    // refuse every selection.
    selecting = false;
    gathered.clear();
}

BaseInputModule* EventSystem::currentInputModule() const {
    for (BaseInputModule* module : GetComponents<BaseInputModule>())
        if (module->isActiveAndEnabled()) return module;
    return nullptr;
}

void EventSystem::Update() {
    if (current() != this) return;
    if (BaseInputModule* module = currentInputModule()) module->Process();
}

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData* eventData) {
    if (selecting) {
        Debug::LogWarning("Attempting to select " + (object ? object->name() : std::string("nothing")) +
                          " while already selecting an object.");
        return;
    }
    if (selected.get() == object) return;
    selecting = true;
    BaseEventData own(this);
    BaseEventData& data = eventData ? *eventData : own;
    // `selected` still holds the old object during OnDeselect and already the new one during
    // OnSelect, so handlers that ask for the selection see it in step with their event.
    EventDispatch::Execute(selected.get(), data, &DeselectHandler::OnDeselect);
    selected = object;
    EventDispatch::Execute(object, data, &SelectHandler::OnSelect);
    selecting = false;
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    gathered.clear();
    std::vector<Span> spans;
    // The list is copied: a caster may switch casters on or off while it casts.
    const std::vector<BaseRaycaster*> casters = gameObject().world().Service<UIRegistry>().raycasters();
    for (BaseRaycaster* caster : casters) {
        if (!caster->isActiveAndEnabled()) continue;
        const size_t begin = gathered.size();
        caster->Raycast(eventData, gathered);
        if (gathered.size() > begin) spans.push_back(Span{begin, gathered.size()});
    }
    // Each caster's list is in its own order; merge them, taking the best head each time (the
    // earlier caster on a tie).
    results.reserve(gathered.size());
    // Only the heads of the spans are compared, so no caster's list is reordered. A head with
    // sorting order 5 at distance 9 goes before one with order 0 at distance 2.
    for (;;) {
        Span* best = nullptr;
        for (Span& span : spans)
            if (span.next < span.end && (!best || Ahead(gathered[span.next], gathered[best->next])))
                best = &span;
        if (!best) break;
        results.push_back(std::move(gathered[best->next++]));
    }
    gathered.clear();
}

}  // namespace engine
