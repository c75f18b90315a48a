#pragma once
#include "engine/Component.h"

namespace Torvik {

// Keeps the object's local position inside a box, axis by axis, every frame: for handles and
// sliders whose joints alone let them drift.
class ConstrainLocalPosition : public engine::Behaviour {
public:
    bool ConstrainLocalX = false;
    float LocalXMin = -1.0f;
    float LocalXMax = 1.0f;
    bool ConstrainLocalY = false;
    float LocalYMin = -1.0f;
    float LocalYMax = 1.0f;
    bool ConstrainLocalZ = false;
    float LocalZMin = -1.0f;
    float LocalZMax = 1.0f;

    void Update() override;
};

}  // namespace Torvik
