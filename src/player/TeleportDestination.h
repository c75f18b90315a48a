#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// A fixed landing spot on a collider: teleporting onto it lands at DestinationTransform.
class TeleportDestination : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> DestinationTransform;
    bool ForcePlayerRotation = false;
    engine::Event<> OnPlayerTeleported;

    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
