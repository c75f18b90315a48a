#include "ui/UIPointer.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "ui/PointerEvents.h"
#include "ui/VRUISystem.h"

namespace Torvik {
namespace {
// Keeps the cursor just in front of the surface it marks.
constexpr float kCursorLift = 0.0001f;

bool CameFromACanvas(const engine::RaycastResult& hit) {
    return dynamic_cast<engine::GraphicRaycaster*>(hit.module.get()) != nullptr;
}
}  // namespace

void UIPointer::Awake() {
    if (engine::GameObject* original = cursor.get())
        cursorCopy = &gameObject().world().Instantiate(*original, &transform());
    initialScale = transform().localScale();
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    uiSystem = &VRUISystem::Instance();
}

void UIPointer::OnEnable() {
    VRUISystem* system = uiSystem.get();
    if (!system) return;
    if (AutoUpdateUITransforms && ControllerSide == ControllerHand::Left)
        system->LeftPointerTransform = &transform();
    if (AutoUpdateUITransforms && ControllerSide == ControllerHand::Right)
        system->RightPointerTransform = &transform();
    system->UpdateControllerHand(ControllerSide);
}

void UIPointer::OnCopied(engine::CopyMap& map) {
    map.Remap(lineRenderer);
    cursorCopy.reset();
    uiSystem.reset();
    hitPointerEvents.reset();
}

void UIPointer::LateUpdate() {
    UpdatePointer();
}

void UIPointer::UpdatePointer() {
    VRUISystem* system = uiSystem.get();
    engine::PointerEventData* data = system ? system->EventData() : nullptr;
    engine::GameObject* hitObject = data ? data->pointerCurrentRaycast.gameObject.get() : nullptr;
    if (!hitObject) {
        HidePointer();
        return;
    }
    const engine::RaycastResult& hit = data->pointerCurrentRaycast;
    if (cursorCopy) {
        hitPointerEvents = hitObject->GetComponent<PointerEvents>();
        if (PointerEvents* events = hitPointerEvents.get()) {
            if (hit.distance > events->MaxDistance) {
                HidePointer();
                return;
            }
        } else if (!CameFromACanvas(hit)) {
            HidePointer();
            return;
        }
        PlaceCursor(*data);
    }
    DrawLineTo(engine::Distance(transform().position(), hit.worldPosition) * LineDistanceModifier,
               hit.distance > 0.0f);
}

void UIPointer::PlaceCursor(const engine::PointerEventData& data) {
    const engine::RaycastResult& hit = data.pointerCurrentRaycast;
    engine::Transform& c = cursorCopy->transform();
    c.SetLocalPosition(engine::Vector3(
        0.0f, 0.0f, engine::Distance(transform().position(), hit.worldPosition) - kCursorLift));
    c.SetRotation(engine::FromToRotation(engine::Vec3::forward, hit.worldNormal));
    // Without a head camera the cursor keeps the scale it has.
    if (engine::Camera* head = engine::Camera::main()) {
        const float s = engine::Clamp(engine::Distance(head->transform().position(), c.position()),
                                      CursorMinScale, CursorMaxScale);
        c.SetLocalScale(initialScale * s);
    }
    cursorCopy->SetActive(hit.distance > 0.0f);
}

void UIPointer::DrawLineTo(float length, bool shown) {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    line->useWorldSpace = false;
    line->SetPositions({engine::Vector3(0.0f), engine::Vector3(0.0f, 0.0f, length)});
    line->SetEnabled(shown);
}

void UIPointer::HidePointer() {
    if (cursorCopy) cursorCopy->SetActive(false);
    if (HidePointerIfNoObjectsFound) {
        if (engine::LineRenderer* line = lineRenderer.get()) line->SetEnabled(false);
        return;
    }
    DrawLineTo(FixedPointerLength * LineDistanceModifier, true);
}

}  // namespace Torvik
