/*
 * Casts the pointer's ray against the graphics the UI registry lists for one canvas and appends
 * the hits, topmost first. Raycast first filters the graphics and intersects their planes, then
 * sorts the hits by their place in the hierarchy and turns that rank into depth. It only appends,
 * since the event system passes one list through all casters.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {
namespace {
constexpr float kParallel = 1e-6f;

// True when the graphic must be skipped because a group has blocksRaycasts off. A group that
// ignores its parents ends the search, but only after its own switch was tested.
bool BlocksNoRays(const UIRegistry::GraphicEntry& entry) {
    for (const Ref<CanvasGroup>& group : entry.groups) {
        CanvasGroup* g = group.get();
        if (!g) continue;
        if (!g->blocksRaycasts) return true;
        if (g->ignoreParentGroups) break;
    }
    return false;
}

struct GraphicHit {
    Graphic* graphic;
    float distance;
    Vector3 point;
    Vector3 normal;
};

// Sibling indices from below the canvas down to the object: hierarchy order is their order.
std::vector<int> PathBelow(const Transform& root, const Transform& t) {
    // Built from the object upwards, then reversed so that the topmost level is compared first.
    std::vector<int> path;
    for (const Transform* up = &t; up && up != &root; up = up->parent())
        path.push_back(up->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->worldCamera.get() : nullptr;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    Camera* camera = eventCamera();
    if (!c || !c->isActiveAndEnabled() || !camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position, 0.0f));
    const float farthest = camera->farClipPlane - camera->nearClipPlane;

    std::vector<GraphicHit> hits;
    gameObject().world().Service<UIRegistry>().ForEachGraphicOn(*c, [&](UIRegistry::GraphicEntry& entry) {
        Graphic& graphic = *entry.graphic;
        RectTransform* rect = entry.rect.get();
        if (!graphic.raycastTarget || !rect || BlocksNoRays(entry)) return;
        const Transform& t = graphic.transform();
        const Vector3 forward = t.forward();
        const float facing = Dot(ray.direction, forward);
        if (ignoreReversedGraphics && facing <= 0.0f) return;
        // Also needed after the test above: a tiny positive facing passes there, and dividing by
        // it would give a huge, meaningless distance.
        if (std::fabs(facing) < kParallel) return;
        // Distance along the ray to the graphic's plane. With the origin at 0, direction (0, 0.6,
        // 0.8) and a graphic at z = 5 facing +z, it is 5 / 0.8 = 6.25.
        const float distance = Dot(t.position() - ray.origin, forward) / facing;
        // Written as a negated range test so that a NaN distance is rejected too.
        if (!(distance >= 0.0f && distance <= farthest)) return;
        const Vector3 point = ray.GetPoint(distance);
        const Vector3 local = t.InverseTransformPoint(point);
        if (!rect->rect().Contains(Vector2(local.x, local.y))) return;
        hits.push_back(GraphicHit{&graphic, distance, point, -forward});
    });
    if (hits.empty()) return;

    // Later in hierarchy order is drawn on top: it gets the higher depth and comes first.
    const Transform& root = c->transform();
    std::vector<std::pair<std::vector<int>, size_t>> order;
    order.reserve(hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
        order.emplace_back(PathBelow(root, hits[i].graphic->transform()), i);
    // Paths compare element by element, and a parent's path is a prefix of its child's: {2}, {2,
    // 0}, {3} is the drawing order. Graphics on one object have equal paths, and the hit's number
    // decides.
    std::sort(order.begin(), order.end());
    // The list may already hold other casters' hits; `index` counts from here.
    const int first = static_cast<int>(results.size());
    // Walks from the last drawn to the first: three hits get depths 2, 1, 0 and indices 0, 1, 2.
    for (size_t rank = order.size(); rank-- > 0;) {
        const GraphicHit& hit = hits[order[rank].second];
        RaycastResult result;
        result.gameObject = &hit.graphic->gameObject();
        result.module = this;
        result.distance = hit.distance;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.sortingOrder = c->sortingOrder;
        result.depth = static_cast<int>(rank);
        result.index = static_cast<int>(results.size()) - first;
        results.push_back(std::move(result));
    }
}

}  // namespace engine
