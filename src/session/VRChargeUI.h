#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine

namespace game {

// A charge bar that fades in and out with the canvas group on its object.
class VRChargeUI : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> chargeSlider;

    void UpdateUI(float value, bool visible);
    // Recolours the image on the slider's fill, if it has one.
    void SetColor(const engine::Color& color);

    void Awake() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace game
