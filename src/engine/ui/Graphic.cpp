/*
 * Keeps a visible element in its world's UI registry while it is enabled, and has Awake give the
 * object a rect transform, which the graphic ray caster needs before it can hit it.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

void Graphic::OnEnable() {
    gameObject().world().Service<UIRegistry>().AddGraphic(*this);
}

void Graphic::OnDisable() {
    gameObject().world().Service<UIRegistry>().RemoveGraphic(*this);
}

}  // namespace engine
