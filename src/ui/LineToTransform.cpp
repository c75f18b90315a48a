#include "ui/LineToTransform.h"

#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace Torvik {

void LineToTransform::LateUpdate() {
    UpdateLine();
}

void LineToTransform::UpdateLine() {
    if (!line) {
        line = GetComponent<engine::LineRenderer>();
        if (line) line->useWorldSpace = false;
    }
    engine::LineRenderer* l = line.get();
    engine::Transform* target = ConnectTo.get();
    if (!l || !target) return;
    l->SetPositions({engine::Vector3(0.0f), transform().InverseTransformPoint(target->position())});
}

}  // namespace Torvik
