#include "player/ArmSwingLocomotion.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CharacterController.h"
#include "input/InputBridge.h"

namespace Torvik {

void ArmSwingLocomotion::Start() {
    if (!characterController) characterController = GetComponentInChildren<engine::CharacterController>();
    if (!ForwardDirection) ForwardDirection = &transform();
    input = &InputBridge::Instance();
}

void ArmSwingLocomotion::Update() {
    const InputBridge* bridge = input.get();
    leftSpeed = bridge && LeftInputReady()
                    ? engine::Magnitude(bridge->GetControllerVelocity(ControllerHand::Left))
                    : 0.0f;
    rightSpeed = bridge && RightInputReady()
                     ? engine::Magnitude(bridge->GetControllerVelocity(ControllerHand::Right))
                     : 0.0f;
    UpdateMovement();
}

bool ArmSwingLocomotion::LeftInputReady() {
    const InputBridge* bridge = input.get();
    if (!bridge) return false;
    if (MustBeHoldingLeftGrip && bridge->LeftGrip < kHeld) return false;
    return !(MustBeHoldingLeftTrigger && bridge->LeftTrigger < kHeld);
}

bool ArmSwingLocomotion::RightInputReady() {
    const InputBridge* bridge = input.get();
    if (!bridge) return false;
    if (MustBeHoldingRightGrip && bridge->RightGrip < kHeld) return false;
    return !(MustBeHoldingRightTrigger && bridge->RightTrigger < kHeld);
}

void ArmSwingLocomotion::UpdateMovement() {
    engine::CharacterController* controller = characterController.get();
    const engine::Transform* forward = ForwardDirection.get();
    if (!controller || !forward || VelocitySum() <= MinInput) return;
    controller->Move(forward->forward() * VelocitySum() * SpeedModifier * engine::Time::deltaTime());
}

void ArmSwingLocomotion::OnCopied(engine::CopyMap& map) {
    map.Remap(characterController);
    map.Remap(ForwardDirection);
    input = nullptr;
}

}  // namespace Torvik
