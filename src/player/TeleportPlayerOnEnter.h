#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// A trigger volume that teleports the player who walks into it to a set transform.
class TeleportPlayerOnEnter : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> TeleportDestination;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
