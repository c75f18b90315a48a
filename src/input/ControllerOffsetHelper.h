#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Torvik {

// The per-controller-model offset of a controller-attached object. For now it only carries the
// offset values that the hand controller reads at start; finding the controller's row and applying
// it comes with the tracked-device components.
class ControllerOffsetHelper : public engine::Behaviour {
public:
    engine::Vector3 OffsetPosition{0.0f};
    engine::Vector3 OffsetRotation{0.0f};  // Euler degrees
};

}  // namespace Torvik
