#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Torvik {

// Gives the object's own material instance a texture tiling and offset.
class ScaleMaterialHelper : public engine::Behaviour {
public:
    engine::Vector2 Tiling{1.0f, 1.0f};
    engine::Vector2 Offset{0.0f, 0.0f};

    void Start() override;
};

}  // namespace Torvik
