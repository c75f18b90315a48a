/*
 * Shows a charge value on a slider and switches its visibility through a canvas group's alpha, 1
 * or 0 with nothing between. The group is fetched in Awake; on an object without one, the slider
 * still moves but visibility is left alone.
 */
#include "session/VRChargeUI.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

void VRChargeUI::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void VRChargeUI::UpdateUI(float value, bool visible) {
    if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = visible ? 1.0f : 0.0f;
    if (engine::Slider* slider = chargeSlider.get()) slider->SetValue(value);
}

void VRChargeUI::SetColor(const engine::Color& color) {
    const engine::Slider* slider = chargeSlider.get();
    if (!slider) return;
    if (engine::Image* fill = slider->fillImage()) fill->color = color;
}

void VRChargeUI::OnCopied(engine::CopyMap& map) {
    map.Remap(chargeSlider);
    map.Remap(canvasGroup);
}

}  // namespace game
