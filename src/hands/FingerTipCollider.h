#pragma once
#include "engine/Component.h"

namespace Torvik {

// Marks a fingertip for auto-posing: the point and radius that must touch something.
class FingerTipCollider : public engine::Behaviour {
public:
    float Radius = 0.00875f;
};

}  // namespace Torvik
