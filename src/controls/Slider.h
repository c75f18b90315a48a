#pragma once
#include "controls/ZeroRangeGuard.h"
#include "engine/Component.h"
#include "grab/GrabEventTypes.h"

namespace Torvik {

// Reports the position of a handle that slides along its local x axis (under a configurable joint)
// as a whole-number percentage, with a callback on every change.
class Slider : public engine::Behaviour {
public:
    FloatEvent onSliderChange;

    float SlidePercentage() const { return slidePercentage; }

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void OnSliderChange(float percentage);

private:
    float slidePercentage = 0.0f;
    float lastSlidePercentage = 0.0f;
    float slideMinimum = -0.15f;
    float slideMaximum = 0.15f;
    float slideRange = 0.3f;
    ZeroRangeGuard rangeGuard;
};

}  // namespace Torvik
