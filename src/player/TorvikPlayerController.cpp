#include "player/TorvikPlayerController.h"

namespace Torvik {

void TorvikPlayerController::Start() {}
void TorvikPlayerController::Update() {}
void TorvikPlayerController::FixedUpdate() {}
void TorvikPlayerController::OnCopied(engine::CopyMap&) {}
void TorvikPlayerController::UpdateDistanceFromGround() {}
void TorvikPlayerController::CheckRigidbodyCapsuleMove(const engine::Vector3&) {}
bool TorvikPlayerController::IsGrounded() {
    return false;
}
void TorvikPlayerController::UpdateCharacterHeight() {}
void TorvikPlayerController::RotateTrackingSpaceToCamera() {}
void TorvikPlayerController::OnClimbingChange() {}
void TorvikPlayerController::UpdateCameraRigPosition() {}
void TorvikPlayerController::CheckPlayerElevationRespawn() {}
void TorvikPlayerController::CheckCharacterCollisionMove() {}
void TorvikPlayerController::UpdateCameraHeight() {}
void TorvikPlayerController::AttachPlayerToSeat(engine::Transform&) {}
void TorvikPlayerController::DetachPlayerFromSeat(engine::Transform&) {}
void TorvikPlayerController::MovePlayerWithSeat() {}
void TorvikPlayerController::RefreshBodyReferences() {}

}  // namespace Torvik
