#include "player/PlayerGravity.h"

#include <algorithm>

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
    EndLostHolds();
    if (!isRigidbodyPlayer || !GravityEnabled) return;
    if (auto* body = playerRigidbody.get()) body->AddForce(Gravity * body->mass(), engine::ForceMode::Force);
}

void PlayerGravity::LateUpdate() {
    EndLostHolds();
    auto* controller = characterController.get();
    if (GravityEnabled && controller && controller->enabled()) {
        const float dt = engine::Time::deltaTime();
        fallSpeedValue += Gravity.y * dt;
        const engine::Vector3 fall(0.0f, fallSpeedValue * dt, 0.0f);
        if (auto* locomotion = smoothLocomotion.get())
            locomotion->MoveCharacter(fall);
        else
            controller->Move(fall);
        if (controller->isGrounded()) fallSpeedValue = 0.0f;
    }
    if (auto* label = LabelToUpdate.get()) label->text = "Player Gravity : " + engine::FormatFloat(Gravity.y);
}

void PlayerGravity::ToggleGravity(bool gravityOn) {
    if (gravityOn) {
        EndLostHolds();
        const bool othersHold =
            std::any_of(holds.begin(), holds.end(), [this](const auto& h) { return h != this; });
        std::erase_if(holds, [this](const auto& h) { return h == this; });
        if (!othersHold) SwitchOn();
        return;
    }
    ToggleGravity(false, *this);
}

void PlayerGravity::ToggleGravity(bool gravityOn, const engine::Object& requester) {
    EndLostHolds();
    const bool held = HeldOffBy(requester);
    if (!gravityOn) {
        if (held) return;
        if (holds.empty()) SwitchOff();
        holds.emplace_back(&requester);
        return;
    }
    if (!held) return;
    std::erase_if(holds, [&](const auto& h) { return h == &requester; });
    if (holds.empty()) SwitchOn();
}

bool PlayerGravity::HeldOffBy(const engine::Object& requester) const {
    return std::any_of(holds.begin(), holds.end(), [&](const auto& h) { return h == &requester; });
}

void PlayerGravity::SwitchOff() {
    if (GravityEnabled) savedGravity = Gravity;
    Gravity = engine::Vector3(0.0f);
    GravityEnabled = false;
}

void PlayerGravity::SwitchOn() {
    Gravity = savedGravity;
    GravityEnabled = true;
}

// A requester destroyed while holding gravity off lets go.
void PlayerGravity::EndLostHolds() {
    if (std::all_of(holds.begin(), holds.end(), [](const auto& h) { return static_cast<bool>(h); })) return;
    std::erase_if(holds, [](const auto& h) { return !h; });
    if (holds.empty()) SwitchOn();
}

void PlayerGravity::SetGravityFromZeroToHundred(float percent) {
    Gravity = engine::Vector3(0.0f, percent / 100.0f * -10.0f, 0.0f);
    GravityEnabled = percent > 0.0f;
}

void PlayerGravity::OnCopied(engine::CopyMap& map) {
    map.Remap(LabelToUpdate);
    map.Remap(characterController);
    map.Remap(smoothLocomotion);
    map.Remap(playerRigidbody);
    holds.clear();
}

}  // namespace Torvik
