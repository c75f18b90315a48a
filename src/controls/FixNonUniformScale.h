#pragma once
#include "engine/Component.h"

namespace Torvik {

// Moves a non-uniform scale off the object onto a new child "Renderer" that carries its mesh and
// first material, so that the object itself keeps scale (1, 1, 1) and its physics behaves. Scene
// code calls MakeUniform() while building; nothing runs by itself.
class FixNonUniformScale : public engine::Behaviour {
public:
    void MakeUniform();

private:
    bool alreadyFixed = false;
};

}  // namespace Torvik
