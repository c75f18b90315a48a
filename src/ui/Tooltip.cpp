#include "ui/Tooltip.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "ui/LineToTransform.h"

namespace Torvik {
namespace {
engine::Transform* MainCameraTransform() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->transform() : nullptr;
}
}  // namespace

void Tooltip::Start() {
    cameraTransform = MainCameraTransform();
    if (engine::Transform* first = transform().GetChild(0)) labelChild = &first->gameObject();
    line = GetComponentInChildren<LineToTransform>();
    if (DrawLineTo && line) line->ConnectTo = DrawLineTo;
}

void Tooltip::OnCopied(engine::CopyMap& map) {
    map.Remap(DrawLineTo);
    labelChild.reset();
    line.reset();
    cameraTransform.reset();
}

void Tooltip::Update() {
    UpdateTooltipPosition();
}

void Tooltip::UpdateTooltipPosition() {
    if (engine::Transform* head = cameraTransform.get()) {
        transform().LookAt(*head);
    } else {
        cameraTransform = MainCameraTransform();
        if (!cameraTransform) return;
    }
    if (engine::Transform* target = DrawLineTo.get()) {
        if (transform().parent() != target) transform().SetParent(target, true);
        transform().SetLocalPosition(TipOffset);
        if (UseWorldYAxis) {
            engine::Vector3 local = transform().localPosition();
            local.y = 0.0f;
            transform().SetLocalPosition(local);
            transform().SetPosition(transform().position() + engine::Vector3(0.0f, TipOffset.y, 0.0f));
        }
    }
    if (engine::GameObject* label = labelChild.get())
        label->SetActive(engine::Distance(transform().position(), cameraTransform->position()) <=
                         MaxViewDistance);
}

}  // namespace Torvik
