#pragma once
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;

// A value between a minimum and a maximum (whole numbers only, if asked), shown by a fill. Dragged
// with the pointer, the value follows where the press camera's ray meets its rectangle, from its
// left edge (the minimum) to its right edge (the maximum).
class Slider : public Selectable, public DragHandler {
public:
    // The fill: a filled image on it shows the normalised value as its fill amount; otherwise
    // its right anchor follows the normalised value.
    Ref<RectTransform> fillRect;
    Event<float> onValueChanged;

    float minValue() const { return lo; }
    float maxValue() const { return hi; }
    bool wholeNumbers() const { return whole; }
    // Changing the range or the rounding clamps the value again (and reports a change).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const { return current; }
    // Clamped to the range and rounded (half to even) with whole numbers; raises onValueChanged
    // when the value changes. A value that is not a number is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    // The image on the fill, or null.
    Image* fillImage() const;

    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();

    float lo = 0.0f;
    float hi = 1.0f;
    bool whole = false;
    float current = 0.0f;
};

}  // namespace engine
