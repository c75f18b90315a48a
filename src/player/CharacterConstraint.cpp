/*
 * Each frame this moves the object's character controller sideways by the gap between it and the
 * headset, then puts the camera rig back where it was. The frame does nothing if the player
 * controller, character controller or headset anchor is missing.
 */
#include "player/CharacterConstraint.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "player/TorvikPlayerController.h"

namespace Torvik {

void CharacterConstraint::Start() {
    playerController = GetComponentInParent<TorvikPlayerController>();
    characterController = GetComponent<engine::CharacterController>();
}

void CharacterConstraint::Update() {
    CheckCharacterCollisionMove();
}

void CharacterConstraint::CheckCharacterCollisionMove() {
    TorvikPlayerController* player = playerController.get();
    engine::CharacterController* controller = characterController.get();
    if (!player || !controller) return;
    const engine::Transform* eye = player->CenterEyeAnchor.get();
    if (!eye) return;
    const engine::Vector3 head = eye->position();
    const engine::Vector3 own = transform().position();
    const engine::Vector3 offset(head.x - own.x, 0.0f, head.z - own.z);
    if (!engine::IsFinite(offset) || engine::Magnitude(offset) <= 0.0f) return;
    // Read before Move and written back after it, so a rig carried along by the move still ends up
    // in place.
    engine::Transform* rig = player->CameraRig.get();
    const engine::Vector3 rigPosition = rig ? rig->position() : engine::Vector3(0.0f);
    controller->Move(offset);
    if (rig) rig->SetPosition(rigPosition);
}

void CharacterConstraint::OnCopied(engine::CopyMap& map) {
    map.Remap(playerController);
    map.Remap(characterController);
}

}  // namespace Torvik
