#include "controls/ConstrainLocalPosition.h"

#include "engine/Transform.h"

namespace Torvik {

namespace {

// Raised to the minimum when below it, else lowered to the maximum when above it.
float Constrain(float value, float minimum, float maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}

}  // namespace

void ConstrainLocalPosition::Update() {
    if (!ConstrainLocalX && !ConstrainLocalY && !ConstrainLocalZ) return;
    engine::Vector3 p = transform().localPosition();
    if (ConstrainLocalX) p.x = Constrain(p.x, LocalXMin, LocalXMax);
    if (ConstrainLocalY) p.y = Constrain(p.y, LocalYMin, LocalYMax);
    if (ConstrainLocalZ) p.z = Constrain(p.z, LocalZMin, LocalZMax);
    transform().SetLocalPosition(p);
}

}  // namespace Torvik
