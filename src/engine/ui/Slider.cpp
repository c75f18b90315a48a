/*
 * Keeps a value within a range and shows it through a fill. The value setters, the range setters
 * and dragging all meet in Set, which clamps, stores, redraws and then notifies, so listeners see
 * the fill up to date. OnDrag turns the pointer into a fraction of the rectangle's width.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Slider::SetMinValue(float value) {
    lo = value;
    Set(current, true);
    // Set returns early when the value stays the same, yet its fraction can move: 5 is 0.5 of
    // 0..10 but 0.25 of 0..20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    hi = value;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    whole = value;
    Set(current, true);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // std::clamp needs ordered bounds, and the minimum may be set above the maximum.
    float v = std::clamp(value, std::min(lo, hi), std::max(lo, hi));
    return whole ? RoundHalfToEven(v) : v;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // NaN differs from everything, itself included, so it would pass the change test below and be
    // stored.
    if (std::isnan(value)) return;
    float v = ClampValue(value);
    if (v == current) return;
    current = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const {
    if (Approximately(lo, hi)) return 0.0f;
    return InverseLerp(lo, hi, current);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Lerp(lo, hi, value));
}

Image* Slider::fillImage() const {
    return fillRect ? fillRect->GetComponent<Image>() : nullptr;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!CanBeOperated()) return;
    Camera* camera = eventData.pressEventCamera();
    auto* area = GetComponent<RectTransform>();
    if (!camera || !area) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position, 0.0f));
    const Vector3 normal = transform().forward();
    const float facing = Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return;
    const float along = Dot(transform().position() - ray.origin, normal) / facing;
    // Rejects a plane behind the ray's origin, and NaN with it.
    if (!(along >= 0.0f)) return;
    const Vector3 local = transform().InverseTransformPoint(ray.GetPoint(along));
    const Rect r = area->rect();
    if (!(r.width > 0.0f)) return;
    // With width 200 and a centred pivot, local x = 50 gives (50 + 100) / 200 = 0.75. Clamping
    // holds the value at an end when the pointer leaves the rectangle sideways.
    SetNormalizedValue(Clamp01((local.x - r.xMin()) / r.width));
}

void Slider::UpdateVisuals() {
    if (!fillRect) return;
    Image* image = fillImage();
    if (image && image->type == Image::Type::Filled)
        image->SetFillAmount(normalizedValue());
    else
        fillRect->anchorMax.x = normalizedValue();
}

}  // namespace engine
