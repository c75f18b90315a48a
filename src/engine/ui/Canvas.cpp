#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

namespace {
// The graphics below may now belong to another canvas.
void CanvasesChanged(const Component& c) {
    c.gameObject().world().Service<UIRegistry>().HierarchyChanged();
}
}  // namespace

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

void Canvas::OnEnable() {
    CanvasesChanged(*this);
}

void Canvas::OnDisable() {
    CanvasesChanged(*this);
}

void Canvas::OnDestroy() {
    CanvasesChanged(*this);
}

}  // namespace engine
