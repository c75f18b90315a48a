#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Torvik {

// Moves every grab point under its object from the older hand-model offset to the newer one, once,
// when it starts, so items made for the older hand models still fit.
class HalvoGrabpointUpdater : public engine::Behaviour {
public:
    engine::Vector3 PriorModelOffsetRightPosition{-0.024f, 0.051f, 0.001f};
    engine::Vector3 NewModelOffsetRightPosition{-0.006f, 0.0f, -0.04f};
    engine::Vector3 PriorModelOffsetRightRotation{-12.041f, 13.0f, -90.0f};
    engine::Vector3 NewModelOffsetRightRotation{-6.0f, 0.43f, -90.0f};
    engine::Vector3 PriorModelOffsetLeftPosition{0.024f, 0.051f, 0.001f};
    engine::Vector3 NewModelOffsetLeftPosition{0.006f, 0.0f, -0.04f};
    engine::Vector3 PriorModelOffsetLeftRotation{-12.041f, -13.0f, 90.0f};
    engine::Vector3 NewModelOffsetLeftRotation{-6.0f, -0.43f, 90.0f};

    void Start() override;
    void ApplyGrabPointUpdate();
};

}  // namespace Torvik
