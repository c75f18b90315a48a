/*
 * Applies gravity by two routes: a force in each physics step for a rigid body, and a summed fall
 * speed each frame for an enabled character controller. Both read the same vector and switch,
 * which the toggle and the percent setter change.
 */
#include "player/PlayerGravity.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "player/SmoothLocomotion.h"

namespace Torvik {

PlayerGravity::PlayerGravity() : Gravity(engine::Physics::gravity()) {}

void PlayerGravity::Start() {
    RefreshBodyReferences();
    smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    initialGravity = Gravity;
    savedGravity = Gravity;
}

void PlayerGravity::RefreshBodyReferences() {
    characterController = GetComponent<engine::CharacterController>();
    playerRigidbody = GetComponent<engine::Rigidbody>();
    isRigidbodyPlayer = static_cast<bool>(playerRigidbody);
    if (auto* body = playerRigidbody.get()) body->SetUseGravity(false);
}

void PlayerGravity::FixedUpdate() {
    if (!isRigidbodyPlayer || !GravityEnabled) return;
    // Force is mass times acceleration, so bodies of different mass fall alike.
    if (auto* body = playerRigidbody.get()) body->AddForce(Gravity * body->mass(), engine::ForceMode::Force);
}

void PlayerGravity::LateUpdate() {
    auto* controller = characterController.get();
    if (GravityEnabled && controller && controller->enabled()) {
        const float dt = engine::Time::deltaTime();
        // With Gravity.y at -10 and frames of 0.02 s, the speed goes to -0.2 and then -0.4, and
        // the moves are -0.004 and -0.008.
        fallSpeedValue += Gravity.y * dt;
        const engine::Vector3 fall(0.0f, fallSpeedValue * dt, 0.0f);
        if (auto* locomotion = smoothLocomotion.get())
            locomotion->MoveCharacter(fall);
        else
            controller->Move(fall);
        // Read after the move, so landing clears the speed and the next fall starts from zero.
        if (controller->isGrounded()) fallSpeedValue = 0.0f;
    }
    if (auto* label = LabelToUpdate.get()) label->text = "Player Gravity : " + engine::FormatFloat(Gravity.y);
}

void PlayerGravity::ToggleGravity(bool gravityOn) {
    if (gravityOn) {
        Gravity = savedGravity;
    } else {
        // Saves only while gravity is on; a second "off" call would otherwise save the zero
        // vector, and "on" would restore that.
        if (GravityEnabled) savedGravity = Gravity;
        Gravity = engine::Vector3(0.0f);
    }
    GravityEnabled = gravityOn;
}

void PlayerGravity::SetGravityFromZeroToHundred(float percent) {
    // 50 percent gives y = -5. The percent is not clamped, and zero or less also switches gravity
    // off.
    Gravity = engine::Vector3(0.0f, percent / 100.0f * -10.0f, 0.0f);
    GravityEnabled = percent > 0.0f;
}

void PlayerGravity::OnCopied(engine::CopyMap& map) {
    map.Remap(LabelToUpdate);
    map.Remap(characterController);
    map.Remap(smoothLocomotion);
    map.Remap(playerRigidbody);
}

}  // namespace Torvik
