#pragma once
#include "engine/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Canvas;
class RectTransform;

// A visible UI element: a colour and whether pointer rays can hit it.
class Graphic : public Component {
public:
    Color color = Colors::white;
    bool raycastTarget = true;

    // The nearest canvas on this object or above it, or null.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    void Awake() override;
    // An enabled graphic is known to the pointer event system (its ray casters find it there).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
