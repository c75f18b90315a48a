#pragma once
#include "engine/Component.h"

namespace Torvik {

// Marks an authoring-only object: it removes itself as soon as the game runs.
class DestroyIfPlayMode : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Torvik
