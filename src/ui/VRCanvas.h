#pragma once
#include "engine/Component.h"

namespace Torvik {

// On a canvas that appears after the UI system started: when it starts, the canvas takes the
// system's camera caster as its event camera.
class VRCanvas : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Torvik
