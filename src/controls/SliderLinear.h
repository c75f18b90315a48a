#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Torvik {

class Grabbable;

// Keeps a grabbable handle on a line along its local z axis between two limits. When the grabbable
// has no grab physics of its own the handle moves towards the hand along that line; released, it
// slides back to its start at AnimateSlideReturn.
class SliderLinear : public engine::Behaviour {
public:
    float MinLocalZ = -0.03f;
    float MaxLocalZ = 0.0f;
    // Units per second; 0 leaves a released handle where it is.
    float AnimateSlideReturn = 0.0f;

    void Start() override;
    void Update() override;

    virtual void UpdateHeldSlide();

private:
    void ClampToLimits();

    engine::Ref<Grabbable> slideGrabbable;
    engine::Vector3 initialLocalPosition{0.0f};
};

}  // namespace Torvik
