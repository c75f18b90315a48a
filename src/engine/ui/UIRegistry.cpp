/*
 * Keeps per-world lists of event systems, ray casters and graphics, and caches for each graphic
 * its rectangle, canvas and enabled canvas groups. ForEachGraphicOn calls Refresh on an entry
 * before using it, and Refresh searches the hierarchy again only if the registry's revision or the
 * graphic's pose version has moved on. The lists hold plain pointers, so an object must be removed
 * before it is destroyed.
 */
#include "engine/ui/UIRegistry.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

void UIRegistry::AddEventSystem(EventSystem& system) {
    AddOnce(eventSystems, system);
}

void UIRegistry::RemoveEventSystem(EventSystem& system) {
    std::erase(eventSystems, &system);
}

void UIRegistry::AddRaycaster(BaseRaycaster& caster) {
    AddOnce(casters, caster);
}

void UIRegistry::RemoveRaycaster(BaseRaycaster& caster) {
    std::erase(casters, &caster);
}

// Entries are stored by value in the vector, so adding or removing a graphic from inside a
// ForEachGraphicOn callback would invalidate that loop.
void UIRegistry::AddGraphic(Graphic& graphic) {
    auto known =
        std::find_if(graphics.begin(), graphics.end(), [&](auto& e) { return e.graphic == &graphic; });
    if (known != graphics.end()) return;
    GraphicEntry entry;
    entry.graphic = &graphic;
    // The registry's revision starts at 1 and only counts up, so 0 cannot match and the first
    // Refresh does the full lookup.
    entry.revision = 0;  // looked up on first use
    graphics.push_back(std::move(entry));
}

void UIRegistry::RemoveGraphic(Graphic& graphic) {
    std::erase_if(graphics, [&](const GraphicEntry& e) { return e.graphic == &graphic; });
}

void UIRegistry::Refresh(GraphicEntry& entry) const {
    const Transform& t = entry.graphic->transform();
    if (entry.revision == revision && entry.poseVersion == t.worldPoseVersion()) return;
    // Reading the pose cleans it, so any later move or reparenting up the chain changes the version.
    (void)t.position();
    entry.poseVersion = t.worldPoseVersion();
    entry.revision = revision;
    entry.rect = entry.graphic->rectTransform();
    entry.canvas = entry.graphic->canvas();
    entry.groups.clear();
    // Starts at the graphic's own object and climbs to the root, which gives the nearest-first
    // order. Disabled groups are left out, so switching one on has to go through HierarchyChanged
    // to be noticed.
    for (const Transform* up = &t; up; up = up->parent())
        for (CanvasGroup* group : up->gameObject().GetComponents<CanvasGroup>())
            if (group->enabled()) entry.groups.emplace_back(group);
}

}  // namespace engine
