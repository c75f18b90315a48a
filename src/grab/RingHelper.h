#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Text;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabbable;
class Grabber;

// A small ring (the glyph "o" on a world-space canvas) over a grabbable within reach, facing the
// head camera. It grows and takes the selected colour while a hand can grab the object, and fades
// in and out. Placed on a child of the grabbable, beside its canvas, canvas scaler and text.
class RingHelper : public engine::Behaviour {
public:
    // None: the Grabbable on the parent object.
    engine::Ref<Grabbable> grabbable;
    engine::Color RingColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color RingSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color RingSecondarySelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    float ringSizeInRange = 1500.0f;    // pixels per unit
    float ringSizeGrabbable = 1100.0f;  // pixels per unit
    float RingFadeSpeed = 5.0f;         // alpha per second

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void AssignCamera();
    virtual void AssignGrabbers();

    float CurrentAlpha() const { return currentAlpha; }

private:
    void HideCanvas();
    void ShowRing(Grabbable& target);
    bool FadeOut();

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<Grabber> leftGrabber;
    engine::Ref<Grabber> rightGrabber;
    engine::Ref<Grabber> closestGrabber;
    bool handsFull = false;
    float initialAlpha = 1.0f;
    float currentAlpha = 1.0f;
    engine::Ref<engine::Transform> mainCamera;
};

}  // namespace Torvik
