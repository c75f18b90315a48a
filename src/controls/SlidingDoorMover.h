#pragma once
#include "engine/Component.h"

namespace Torvik {

// Eases a sliding door along its local x axis towards a target set from outside (a lever's or a
// slider's change event).
class SlidingDoorMover : public engine::Behaviour {
public:
    float DoorSpeed = 5.0f;  // per second
    float OpenXValue = -1.0f;

    void Update() override;

    // target := OpenXValue x value.
    void SetTargetPosition(float value);

private:
    float targetDoorX = 0.0f;
    float currentDoorX = 0.0f;
};

}  // namespace Torvik
