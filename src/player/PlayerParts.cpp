/*
 * Collects the player's components once and gives other code one place to move the player or reach
 * its rigid body. Find fills the references from the tagged object, but an owner may also set them
 * itself, as PlayerMovingPlatformSupport does. Each use checks its reference first, so an absent
 * part turns the call into a no-op or a null result.
 */
#include "player/PlayerParts.h"

#include "engine/CopyMap.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerClimbing.h"
#include "player/PlayerGravity.h"
#include "player/SmoothLocomotion.h"

namespace Torvik {

bool PlayerParts::Find() {
    engine::GameObject* found = engine::GameObject::FindWithTag("Player");
    // Assigned before the check, so a failed search also clears an earlier player.
    player = found;
    if (!found) {
        engine::Debug::Log("No player object found.");
        return false;
    }
    characterController = found->GetComponentInChildren<engine::CharacterController>();
    smoothLocomotion = found->GetComponentInChildren<SmoothLocomotion>();
    playerGravity = found->GetComponentInChildren<PlayerGravity>();
    playerClimbing = found->GetComponentInChildren<PlayerClimbing>();
    // Looked for on the tagged object itself, unlike the parts above, which may sit on its
    // children.
    playerRigidbody = found->GetComponent<engine::Rigidbody>();
    return true;
}

bool PlayerParts::IsRigidbodyPlayer() const {
    const SmoothLocomotion* locomotion = smoothLocomotion.get();
    return locomotion && locomotion->ControllerType == PlayerControllerType::Rigidbody;
}

engine::Rigidbody* PlayerParts::Rigidbody() {
    // Searches again on each call until a body is found; without a player object the result stays
    // null.
    if (!playerRigidbody)
        if (const engine::GameObject* found = player.get())
            playerRigidbody = found->GetComponent<engine::Rigidbody>();
    return playerRigidbody.get();
}

void PlayerParts::Move(const engine::Vector3& displacement) {
    if (SmoothLocomotion* locomotion = smoothLocomotion.get()) {
        // When smooth locomotion exists it decides alone: for a rigid-body type the displacement
        // is dropped and the controller below is not tried.
        if (locomotion->ControllerType == PlayerControllerType::CharacterController)
            locomotion->MoveCharacter(displacement);
    } else if (engine::CharacterController* controller = characterController.get()) {
        controller->Move(displacement);
    }
}

void PlayerParts::ToggleGravity(bool on, const engine::Object& requester) {
    if (PlayerGravity* gravity = playerGravity.get()) gravity->ToggleGravity(on, requester);
}

void PlayerParts::Remap(engine::CopyMap& map) {
    map.Remap(player);
    map.Remap(characterController);
    map.Remap(smoothLocomotion);
    map.Remap(playerGravity);
    map.Remap(playerClimbing);
    map.Remap(playerRigidbody);
}

}  // namespace Torvik
