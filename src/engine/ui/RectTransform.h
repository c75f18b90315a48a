#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class GameObject;

// The rectangle of a UI element, kept beside the object's Transform: anchors (fractions of the
// parent rectangle), pivot (fraction of its own), size beyond the anchors and position from them.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f, 0.0f};

    // The rectangle in its own space, around the pivot; its size is sizeDelta plus the span of
    // the anchors over the parent's rectangle.
    Rect rect() const;
    // The rectangle of the parent object, or null at the top of a UI tree.
    RectTransform* parentRect() const;

    // The object's rect transform, added when it has none (UI parts need one).
    static RectTransform& Ensure(GameObject& object);
};

}  // namespace engine
