/*
 * Computes a UI element's rectangle from its anchors, pivot and size, asking the parent's
 * rectangle only when needed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    // Only stretched anchors need the parent's size (a walk up the tree).
    if (anchorMin != anchorMax)
        if (RectTransform* parent = parentRect()) size += (anchorMax - anchorMin) * parent->rect().size();
    // The pivot is the origin: size 100 x 40 with pivot (0.5, 0.5) starts at (-50, -20), with
    // pivot (0, 1) at (0, -40).
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
