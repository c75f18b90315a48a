#pragma once
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/WorldService.h"

namespace engine {

class BaseRaycaster;
class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class RectTransform;

// What the pointer event system of one world knows without searching the scene: its enabled event
// systems and ray casters, in the order they were switched on, and its enabled graphics with the
// canvas each one belongs to. The canvas of a graphic is looked up again only when its pose version
// says its place in the hierarchy may have changed, or when a canvas or canvas group came or went.
class UIRegistry : public WorldService {
public:
    struct GraphicEntry {
        Graphic* graphic = nullptr;
        Ref<RectTransform> rect;
        Ref<Canvas> canvas;
        // The enabled canvas groups on it and above it, nearest first (their switches are read at use).
        std::vector<Ref<CanvasGroup>> groups;
        uint64_t poseVersion = 0;
        uint64_t revision = 0;
    };

    void AddEventSystem(EventSystem& system);
    void RemoveEventSystem(EventSystem& system);
    EventSystem* FirstEventSystem() const { return eventSystems.empty() ? nullptr : eventSystems.front(); }

    void AddRaycaster(BaseRaycaster& caster);
    void RemoveRaycaster(BaseRaycaster& caster);
    const std::vector<BaseRaycaster*>& raycasters() const { return casters; }

    void AddGraphic(Graphic& graphic);
    void RemoveGraphic(Graphic& graphic);
    // A canvas or canvas group was added, removed, switched on or off: every graphic's canvas is
    // looked up again before its next use.
    void HierarchyChanged() { ++revision; }

    // Calls fn(entry) for every enabled graphic whose nearest canvas is the one given.
    template <class Fn>
    void ForEachGraphicOn(const Canvas& canvas, Fn&& fn) {
        for (GraphicEntry& entry : graphics) {
            Refresh(entry);
            if (entry.canvas.get() == &canvas) fn(entry);
        }
    }

private:
    void Refresh(GraphicEntry& entry) const;

    std::vector<EventSystem*> eventSystems;
    std::vector<BaseRaycaster*> casters;
    std::vector<GraphicEntry> graphics;
    uint64_t revision = 1;
};

}  // namespace engine
