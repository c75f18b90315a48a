#pragma once

#include "engine/Component.h"

namespace Torvik {

// Holds a child at a fixed height below the tracking space's floor whatever the parent's height:
// its local height is -1 minus the parent's local height.
class CharacterYOffset : public engine::Behaviour {
public:
    void LateUpdate() override;
};

}  // namespace Torvik
