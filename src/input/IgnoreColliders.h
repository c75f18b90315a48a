#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
}

namespace Torvik {

// Keeps the object's collider from touching the listed colliders.
class IgnoreColliders : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Collider>> CollidersToIgnore;

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
