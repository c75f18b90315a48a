/*
 * Teleports a player whose character controller enters the trigger, and remaps the target on
 * copying.
 */
#include "player/TeleportPlayerOnEnter.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerTeleport.h"

namespace Torvik {

// Other colliders are ignored, and so is a controller without a PlayerTeleport above it or a
// trigger without a destination.
void TeleportPlayerOnEnter::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<engine::CharacterController>()) return;
    auto* teleport = other.GetComponentInParent<PlayerTeleport>();
    engine::Transform* destination = TeleportDestination.get();
    if (teleport && destination) teleport->TeleportPlayerToTransform(*destination);
}

void TeleportPlayerOnEnter::OnCopied(engine::CopyMap& map) {
    map.Remap(TeleportDestination);
}

}  // namespace Torvik
