#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 parentSize(0.0f);
    if (RectTransform* parent = parentRect()) parentSize = parent->rect().size();
    Vector2 size = sizeDelta + (anchorMax - anchorMin) * parentSize;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
