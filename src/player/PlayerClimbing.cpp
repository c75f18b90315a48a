#include "player/PlayerClimbing.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "player/Climbable.h"
#include "player/PlayerGravity.h"
#include "player/SmoothLocomotion.h"

namespace Torvik {

void PlayerClimbing::Start() {
    body.player = &gameObject();
    body.characterController = GetComponentInChildren<engine::CharacterController>();
    body.smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    body.playerGravity = GetComponentInChildren<PlayerGravity>();
    // The first frame's hand motion is measured from where the hands are now, not from the origin.
    RecordControllerPositions();
}

void PlayerClimbing::AddClimber(Climbable& climbable, Grabber& grabber) {
    if (std::any_of(climbers.begin(), climbers.end(),
                    [&](const Climber& c) { return c.grabber == &grabber; }))
        return;
    engine::Transform* anchor = grabber.DummyTransform.get();
    if (!anchor) {
        engine::GameObject& made =
            gameObject().world().CreateGameObject("DummyTransform", &grabber.transform());
        made.transform().SetLocalPositionAndRotation(engine::Vec3::zero,
                                                     engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        anchor = &made.transform();
        grabber.DummyTransform = anchor;
    }
    anchor->SetParent(&climbable.transform());
    grabber.PreviousPosition = anchor->position();
    if (ApplyHapticsOnGrab)
        InputBridge::Instance().VibrateController(VibrateFrequency, VibrateAmplitude, VibrateDuration,
                                                  grabber.HandSide);
    climbers.push_back(Climber{&grabber, anchor});
}

void PlayerClimbing::RemoveClimber(Grabber& grabber) {
    auto listed = std::find_if(climbers.begin(), climbers.end(),
                               [&](const Climber& c) { return c.grabber == &grabber; });
    if (listed == climbers.end()) return;
    PutAnchorBack(grabber);
    climbers.erase(listed);
}

void PlayerClimbing::PutAnchorBack(Grabber& grabber) {
    if (engine::Transform* anchor = grabber.DummyTransform.get()) {
        anchor->SetParent(&grabber.transform());
        anchor->SetLocalPosition(engine::Vec3::zero);
    }
}

bool PlayerClimbing::GrippingAtLeastOneClimbable() {
    PruneClimbers();
    return !climbers.empty();
}

// A hand that was destroyed leaves its anchor on the climbable: it goes too. One that let go
// without telling (or holds nothing any more) gets its anchor back.
void PlayerClimbing::PruneClimbers() {
    std::erase_if(climbers, [](const Climber& c) {
        Grabber* grabber = c.grabber.get();
        if (grabber && grabber->HoldingItem()) return false;
        if (grabber)
            PutAnchorBack(*grabber);
        else if (engine::Transform* anchor = c.anchor.get())
            engine::Destroy(anchor->gameObject());
        return true;
    });
}

bool PlayerClimbing::IsRigidbodyPlayer() {
    if (!rigidbodyChecked) {
        const auto* locomotion = GetComponentInChildren<SmoothLocomotion>();
        isRigidbodyPlayer = locomotion && locomotion->ControllerType == PlayerControllerType::Rigidbody;
        rigidbodyChecked = true;
    }
    return isRigidbodyPlayer;
}

void PlayerClimbing::LateUpdate() {
    GrippingClimbable = GrippingAtLeastOneClimbable();
    SwitchWalkingAndGravity();
    if (GrippingClimbable) Climb();
    RecordAnchors();
    wasGripping = GrippingClimbable;
    RecordControllerPositions();
}

void PlayerClimbing::SwitchWalkingAndGravity() {
    if (GrippingClimbable == wasGripping) return;
    if (SmoothLocomotion* locomotion = body.smoothLocomotion.get()) {
        if (GrippingClimbable)
            locomotion->DisableMovement();
        else
            locomotion->EnableMovement();
    }
    body.ToggleGravity(!GrippingClimbable, *this);
}

// Only the last hand that holds moves the player: against its controller's motion since the last
// frame, and along with its anchor's (so a moving hold carries the player).
void PlayerClimbing::Climb() {
    moveDirection = engine::Vec3::zero;
    const Grabber* last = climbers.empty() ? nullptr : climbers.back().grabber.get();
    if (!last) return;
    controllerMoveAmount = PreviousControllerPosition(*last) - ControllerPosition(*last);
    const engine::Transform* anchor = last->DummyTransform.get();
    const engine::Vector3 anchorNow = anchor ? anchor->position() : last->transform().position();
    moveDirection = controllerMoveAmount - (last->PreviousPosition - anchorNow);
    if (IsRigidbodyPlayer())
        ClimbRigidbody(*last);
    else
        body.Move(moveDirection);
}

void PlayerClimbing::ClimbRigidbody(const Grabber& grabber) {
    engine::Rigidbody* rigid = body.Rigidbody();
    if (!rigid) return;
    const engine::Vector3 delta = grabber.transform().position() - grabber.PreviousPosition;
    if (engine::IsZero(delta)) return;
    const engine::Vector3 target = -delta * ClimbingVelocity * engine::Time::fixedDeltaTime();
    rigid->SetVelocity(engine::MoveTowards(rigid->velocity(), target, kMaxVelocityChange));
}

void PlayerClimbing::RecordAnchors() {
    for (const Climber& c : climbers) {
        Grabber* grabber = c.grabber.get();
        if (!grabber || !grabber->HoldingItem()) continue;
        const engine::Transform* anchor = grabber->DummyTransform.get();
        grabber->PreviousPosition = anchor ? anchor->position() : grabber->transform().position();
    }
}

void PlayerClimbing::RecordControllerPositions() {
    if (const engine::Transform* left = LeftControllerTransform.get())
        previousLeftControllerPosition = left->position();
    if (const engine::Transform* right = RightControllerTransform.get())
        previousRightControllerPosition = right->position();
}

engine::Vector3 PlayerClimbing::ControllerPosition(const Grabber& grabber) const {
    const bool right = grabber.HandSide == ControllerHand::Right;
    const engine::Transform* controller = (right ? RightControllerTransform : LeftControllerTransform).get();
    if (!controller) return PreviousControllerPosition(grabber);  // no controller: no hand motion
    return controller->position();
}

engine::Vector3 PlayerClimbing::PreviousControllerPosition(const Grabber& grabber) const {
    return grabber.HandSide == ControllerHand::Right ? previousRightControllerPosition
                                                     : previousLeftControllerPosition;
}

void PlayerClimbing::OnCopied(engine::CopyMap& map) {
    map.Remap(LeftControllerTransform);
    map.Remap(RightControllerTransform);
    body.Remap(map);
    climbers.clear();
    wasGripping = false;
    rigidbodyChecked = false;
}

}  // namespace Torvik
