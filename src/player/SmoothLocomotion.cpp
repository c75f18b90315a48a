#include "player/SmoothLocomotion.h"

namespace Torvik {

engine::StaticEvent<> SmoothLocomotion::OnBeforeMove;
engine::StaticEvent<> SmoothLocomotion::OnAfterMove;

void SmoothLocomotion::Update() {}
void SmoothLocomotion::FixedUpdate() {}
void SmoothLocomotion::OnCollisionStay(const engine::Collision&) {}
void SmoothLocomotion::OnCopied(engine::CopyMap&) {}
bool SmoothLocomotion::IsGrounded() {
    return false;
}
void SmoothLocomotion::UpdateInputs() {}
void SmoothLocomotion::MoveCharacter() {}
bool SmoothLocomotion::CheckSprint() {
    return false;
}
void SmoothLocomotion::MoveRigidCharacter() {}
void SmoothLocomotion::EnableMovement() {
    UpdateMovement = true;
}
bool SmoothLocomotion::CheckJump() {
    return false;
}
void SmoothLocomotion::SetupRigidbodyPlayer() {}
void SmoothLocomotion::MoveCharacter(const engine::Vector3&) {}
engine::Vector2 SmoothLocomotion::GetMovementAxis() {
    return engine::Vector2(0.0f);
}
void SmoothLocomotion::DoRigidBodyJump() {}
void SmoothLocomotion::SetupCharacterController() {}
void SmoothLocomotion::DisableMovement() {
    UpdateMovement = false;
}
void SmoothLocomotion::CheckControllerReferences() {}

}  // namespace Torvik
