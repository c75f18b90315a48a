#pragma once
#include "engine/Component.h"

namespace Torvik {

// Removes its object a set time (scaled) after it starts.
class DestroyObjectWithDelay : public engine::Behaviour {
public:
    float DestroySeconds = 0.0f;

    void Start() override;
};

}  // namespace Torvik
