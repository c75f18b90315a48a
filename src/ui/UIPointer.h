#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "input/InputEnums.h"

namespace engine {
class GameObject;
class LineRenderer;
class PointerEventData;
}  // namespace engine

namespace Torvik {

class PointerEvents;
class VRUISystem;

// On a hand's pointing object: registers the hand with the UI system (the pointer switched on last
// carries the camera caster) and draws what the system's pointer hits: a line from the hand and a
// cursor on the surface, scaled with its distance from the head.
class UIPointer : public engine::Behaviour {
public:
    ControllerHand ControllerSide = ControllerHand::Right;
    // Register this object as that hand's pointer transform in the UI system.
    bool AutoUpdateUITransforms = true;
    // A copy of it is the cursor.
    engine::Ref<engine::GameObject> cursor;
    // With nothing hit, hide the line too; otherwise draw a line of fixed length.
    bool HidePointerIfNoObjectsFound = true;
    float FixedPointerLength = 0.5f;
    float CursorMinScale = 0.6f;
    float CursorMaxScale = 6.0f;
    // The line is drawn this fraction of the way to the hit.
    float LineDistanceModifier = 0.8f;
    // Defaults to the line renderer on this object.
    engine::Ref<engine::LineRenderer> lineRenderer;

    engine::GameObject* cursorInstance() const { return cursorCopy.get(); }

    void Awake() override;
    void OnEnable() override;
    // After the event system's frame step, so the drawing shows this frame's hit.
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    // --- Overridable operations (the order is part of the class's contract) ---
    virtual void HidePointer();
    virtual void UpdatePointer();

private:
    void PlaceCursor(const engine::PointerEventData& data);
    void DrawLineTo(float length, bool shown);

    engine::Ref<engine::GameObject> cursorCopy;
    engine::Vector3 initialScale{1.0f};
    engine::Ref<VRUISystem> uiSystem;
    engine::Ref<PointerEvents> hitPointerEvents;
};

}  // namespace Torvik
