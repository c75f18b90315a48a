/*
 * Takes the travel limits from the joint at start, then turns the handle's local x into a
 * percentage each frame and calls back when it differs from the last one.
 */
#include "controls/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/ConfigurableJoint.h"

namespace Torvik {

void Slider::Start() {
    if (auto* joint = GetComponent<engine::ConfigurableJoint>()) {
        slideMinimum = -joint->linearLimit.limit;
        slideMaximum = joint->linearLimit.limit;
    }
    slideRange = slideMaximum - slideMinimum;
}

void Slider::OnCopied(engine::CopyMap&) {
    slidePercentage = lastSlidePercentage = 0.0f;
}

void Slider::Update() {
    // The 0.001 keeps rounding up from passing 100: at x = 0.15 of a 0.3 range the share is 0.299
    // / 0.3, or 99.67 percent, which becomes 100.
    float share = rangeGuard.Divide(slideMaximum + transform().localPosition().x - 0.001f, slideRange, *this,
                                    "the slider's range (its joint's linear limit)");
    float p = std::ceil(share * 100.0f);
    slidePercentage = p;
    if (p != lastSlidePercentage) OnSliderChange(p);
    lastSlidePercentage = p;
}

void Slider::OnSliderChange(float percentage) {
    onSliderChange.Invoke(percentage);
}

}  // namespace Torvik
