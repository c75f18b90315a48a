#include "player/CalibratePlayerHeight.h"

#include "engine/GameObject.h"
#include "engine/input/InputAction.h"
#include "player/TorvikPlayerController.h"

namespace Torvik {

void CalibratePlayerHeight::Start() {
    if (engine::InputAction* action = CalibrateHeightAction.get()) action->Enable();
    if (!PlayerController) PlayerController = GetComponentInChildren<TorvikPlayerController>();
    if (CalibrateOnStart) StartCoroutine(CalibrateAfterStart());
}

engine::Routine CalibratePlayerHeight::CalibrateAfterStart() {
    co_await engine::WaitForSeconds(kStartDelay);
    SetInitialOffset();
    CalibrateHeight(DesiredPlayerHeight);
}

void CalibratePlayerHeight::Update() {
    const engine::InputAction* action = CalibrateHeightAction.get();
    if (action && action->WasPerformedThisFrame()) CalibrateHeight();
}

void CalibratePlayerHeight::CalibrateHeight() {
    CalibrateHeight(DesiredPlayerHeight);
}

void CalibratePlayerHeight::CalibrateHeight(float height) {
    if (TorvikPlayerController* controller = PlayerController.get())
        controller->CharacterControllerYOffset = height - GetCurrentPlayerHeight();
}

float CalibratePlayerHeight::GetCurrentPlayerHeight() const {
    const TorvikPlayerController* controller = PlayerController.get();
    return controller ? controller->CameraHeight : 0.0f;
}

void CalibratePlayerHeight::ResetPlayerHeight() {
    if (TorvikPlayerController* controller = PlayerController.get())
        controller->CharacterControllerYOffset = initialOffset;
}

void CalibratePlayerHeight::SetInitialOffset() {
    if (const TorvikPlayerController* controller = PlayerController.get())
        initialOffset = controller->CharacterControllerYOffset;
}

void CalibratePlayerHeight::OnCopied(engine::CopyMap& map) {
    map.Remap(PlayerController);
}

}  // namespace Torvik
