/*
 * Runs the player's body each frame in a fixed order: climbing state, body height, camera rig
 * height, head height, body position, body yaw and last the seat. The head height read in one
 * Update sizes the body in the next, so CameraHeight carries state between frames. Moves and turns
 * of the body restore the world pose of the rig or tracking space, so the headset stays put while
 * the body catches up. FixedUpdate measures the ground for IsGrounded, checks the elevation limits
 * and holds a seated player in place. Start has to run first, as it finds the components and the
 * return position.
 */
#include "player/TorvikPlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputBridge.h"
#include "player/PlayerClimbing.h"
#include "player/PlayerTeleport.h"
#include "player/SmoothLocomotion.h"

namespace Torvik {
namespace {
using engine::Vector3;

// Ground further away than this counts as no ground at all.
constexpr float kGroundRayLength = 20.0f;
// The ray starts at the root, this far above the controller's lowest point.
constexpr float kRootAboveGround = 0.0875f;
constexpr float kGroundedDistance = 0.007f;
constexpr float kCapsuleMoveRadius = 0.2f;
constexpr float kNoHeadsetMinimumHeight = 1.0f;

// A missing input bridge counts as no headset, which raises the minimum body height and lets the
// camera be elevated.
bool HeadsetActive() {
    const InputBridge* bridge = InputBridge::Existing();
    return bridge && bridge->HMDActive;
}

// The upper bound wins when a designer inverts the bounds.
float ClampHeight(float value, float lower, float upper) {
    return std::min(std::max(value, lower), upper);
}

// Keeps three decimals: 1.2346 becomes 1234.6, rounds to 1235 and returns as 1.235.
float RoundToThousandth(float value) {
    return engine::RoundHalfToEven(value * 1000.0f) / 1000.0f;
}

// The limits themselves are still in bounds, so a height of exactly 6000 passes with the default
// values.
bool OutOfBounds(float height, float minElevation, float maxElevation) {
    return height < minElevation || height > maxElevation;
}
}  // namespace

// The body references must be found before the return position is taken: it comes from the
// controller if there is one, then from the rigid body, and only then from the root.
void TorvikPlayerController::Start() {
    RefreshBodyReferences();
    smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    playerTeleport = GetComponentInChildren<PlayerTeleport>();
    if (auto* controller = characterControllerRef.get())
        initialPositionValue = controller->transform().position();
    else if (auto* body = playerRigidbodyRef.get())
        initialPositionValue = body->position();
    else
        initialPositionValue = transform().position();
    playerClimbing = GetComponentInChildren<PlayerClimbing>();
}

// The controller may sit on a child object, while the rigid body and capsule are looked up on this
// object alone.
void TorvikPlayerController::RefreshBodyReferences() {
    characterControllerRef = GetComponentInChildren<engine::CharacterController>();
    playerRigidbodyRef = GetComponent<engine::Rigidbody>();
    playerCapsuleRef = GetComponent<engine::CapsuleCollider>();
}

void TorvikPlayerController::Update() {
    PlayerClimbing* climbing = playerClimbing.get();
    isClimbing = climbing && climbing->GrippingAtLeastOneClimbable();
    if (isClimbing != wasClimbing) OnClimbingChange();

    if (ResizeCharacterHeightWithCamera) UpdateCharacterHeight();
    UpdateCameraRigPosition();
    // Climbing changes the height only after the rig was placed, so with resizing on the rig still
    // follows the head-based height. A shorter body around the same centre has a higher bottom,
    // which would lift the camera.
    if (isClimbing) {
        if (auto* controller = characterControllerRef.get())
            controller->SetHeight(climbing->ClimbingCapsuleHeight);
        if (playerRigidbodyRef)
            if (auto* capsule = playerCapsuleRef.get()) capsule->SetHeight(climbing->ClimbingCapsuleHeight);
    }
    // The climbing height doubles as the seated height, so without a PlayerClimbing the capsule
    // isn't shortened here.
    if (seated && climbing)
        if (auto* capsule = playerCapsuleRef.get()) capsule->SetHeight(climbing->ClimbingCapsuleHeight);
    UpdateCameraHeight();
    CheckCharacterCollisionMove();
    if (RotateCharacterWithCamera) RotateTrackingSpaceToCamera();
    MovePlayerWithSeat();
}

void TorvikPlayerController::FixedUpdate() {
    UpdateDistanceFromGround();
    CheckPlayerElevationRespawn();
    MovePlayerWithSeat();
}

void TorvikPlayerController::OnClimbingChange() {}

void TorvikPlayerController::UpdateCharacterHeight() {
    float lower = MinimumCapsuleHeight;
    // Without a headset the camera height may stay near 0, so the minimum is raised to 1.0; a
    // larger configured minimum is kept.
    if (!HeadsetActive() && lower < kNoHeadsetMinimumHeight) lower = kNoHeadsetMinimumHeight;
    PlayerClimbing* climbing = playerClimbing.get();
    if (auto* controller = characterControllerRef.get()) {
        // A camera height of 1.7, an offset of -0.025 and a skin width of 0.025 give 1.65. While
        // CameraHeight is still its initial 0, the lower bound decides.
        controller->SetHeight(ClampHeight(CameraHeight + CharacterControllerYOffset - controller->skinWidth,
                                          lower, MaximumCapsuleHeight));
        // During a climb the separate capsule is adjusted and the controller keeps its centre;
        // otherwise the controller's centre is set.
        if (climbing && climbing->GrippingAtLeastOneClimbable()) {
            if (auto* capsule = playerCapsuleRef.get()) {
                capsule->SetHeight(climbing->ClimbingCapsuleHeight);
                capsule->SetCenter(Vector3(0.0f, 2.0f * climbing->ClimbingCapsuleCenter, 0.0f));
            }
        } else if (climbing) {
            controller->SetCenter(Vector3(0.0f, climbing->ClimbingCapsuleCenter, 0.0f));
        }
        // The character controller takes precedence: when both kinds of body exist, the capsule
        // sizing below is skipped.
        return;
    }
    auto* capsule = playerCapsuleRef.get();
    if (!playerRigidbodyRef || !capsule) return;
    const float height = ClampHeight(CameraHeight + CharacterControllerYOffset, lower, MaximumCapsuleHeight);
    capsule->SetHeight(height);
    // Keeps the capsule's bottom twice SphereColliderRadius above the root at any height: height
    // 1.6 and radius 0.08 give a centre of 0.96, and 0.96 - 0.8 = 0.16.
    capsule->SetCenter(Vector3(0.0f, height * 0.5f + 2.0f * SphereColliderRadius, 0.0f));
}

// Puts the rig at the bottom of the body plus the offset and leaves its local x and z alone. A
// capsule with centre 0.96 and height 1.6 gives 0.16 - 0.025 = 0.135, or 1.785 when the default
// elevation is added.
void TorvikPlayerController::UpdateCameraRigPosition() {
    engine::Transform* rig = CameraRig.get();
    if (!rig) return;
    float y = CharacterControllerYOffset;
    if (auto* controller = characterControllerRef.get()) {
        y += controller->center().y - controller->height() * 0.5f;
    } else if (playerRigidbodyRef) {
        if (auto* capsule = playerCapsuleRef.get()) y += capsule->center().y - capsule->height() * 0.5f;
    }
    if (!HeadsetActive() && ElevateCameraIfNoHMDPresent) y += ElevateCameraHeight;
    Vector3 local = rig->localPosition();
    local.y = y;
    rig->SetLocalPosition(local);
}

// The local height is measured from the anchor's parent, so raising the rig doesn't feed back into
// the body size. Without an anchor the last value stays.
void TorvikPlayerController::UpdateCameraHeight() {
    if (auto* eye = CenterEyeAnchor.get()) CameraHeight = eye->localPosition().y;
}

void TorvikPlayerController::CheckCharacterCollisionMove() {
    if (!MoveCharacterWithCamera) return;
    engine::Transform* eye = CenterEyeAnchor.get();
    if (!eye) return;
    engine::Transform* rig = CameraRig.get();
    const Vector3 rigPosition = rig ? rig->position() : Vector3(0.0f);
    const Vector3 head = eye->position();
    const Vector3 root = transform().position();
    const Vector3 offset(head.x - root.x, 0.0f, head.z - root.z);
    // A non-finite head pose would spread into the body's position, and a zero offset needs no
    // move.
    if (!engine::IsFinite(offset) || engine::Magnitude(offset) <= 0.0f) return;

    SmoothLocomotion* locomotion = smoothLocomotion.get();
    if (locomotion && locomotion->ControllerType == PlayerControllerType::CharacterController) {
        locomotion->MoveCharacter(offset);
    } else if (locomotion && locomotion->ControllerType == PlayerControllerType::Rigidbody) {
        // The target keeps the root's y, so ducking or standing up doesn't shift the body
        // vertically.
        CheckRigidbodyCapsuleMove(Vector3(head.x, root.y, head.z));
    } else if (auto* controller = characterControllerRef.get()) {
        // With no SmoothLocomotion the controller is moved directly, bypassing MoveCharacter and
        // its events.
        controller->Move(offset);
    }
    // A rig under the root was carried along by the move. Putting it back leaves the head at, say,
    // x 1.2 while the root went from 1.0 to 1.2, so the next offset is 0. Otherwise the head would
    // keep running ahead by the same gap.
    if (rig) rig->SetPosition(rigPosition);
}

// Moves all the way or not at all. A sphere is swept from the target along the root's up axis for
// half the capsule height, 0.8 for a height of 1.6, and a hit on GroundedLayers leaves the root
// where it is. The gap to the head then remains and is tried again in the next Update.
void TorvikPlayerController::CheckRigidbodyCapsuleMove(const Vector3& target) {
    lastCapsuleTarget = target;
    const auto* capsule = playerCapsuleRef.get();
    if (!capsule) return;
    const bool blocked = engine::Physics::SphereCast(target, kCapsuleMoveRadius, transform().up(),
                                                     capsuleMoveHit, capsule->height() * 0.5f, GroundedLayers,
                                                     engine::QueryTriggerInteraction::Ignore);
    if (!blocked) transform().SetPosition(target);
}

void TorvikPlayerController::RotateTrackingSpaceToCamera() {
    const engine::Transform* eye = CenterEyeAnchor.get();
    if (!eye) return;
    engine::Transform* body = nullptr;
    if (auto* controller = characterControllerRef.get())
        body = &controller->transform();
    else if (auto* rigidbody = playerRigidbodyRef.get())
        body = &rigidbody->transform();
    if (!body) return;
    engine::Transform* space = TrackingSpace.get();
    const Vector3 spacePosition = space ? space->position() : Vector3(0.0f);
    const engine::Quaternion spaceRotation = space ? space->rotation() : engine::Quaternion(1, 0, 0, 0);
    // Only the yaw is copied, so the body stays upright when the head tilts; a yaw of -30 becomes
    // 330.
    const float yaw = engine::Repeat(eye->eulerAngles().y, 360.0f);
    body->SetRotation(engine::Euler(0.0f, yaw, 0.0f));
    // Undoes the turn that a tracking space under the body inherits. Without it the head would
    // turn along with the body, and the yaw would grow again each frame.
    if (space) space->SetPositionAndRotation(spacePosition, spaceRotation);
}

void TorvikPlayerController::UpdateDistanceFromGround() {
    engine::RaycastHit hit;
    bool found = false;
    float distance = 0.0f;
    const auto* capsule = playerCapsuleRef.get();
    // The ray starts at the object's origin, so the capsule's bottom is added to get the gap
    // beneath it: a ray of 0.05 with centre 0.96 and height 1.6 gives 0.21.
    if (playerRigidbodyRef && capsule) {
        const engine::Transform& from = capsule->transform();
        found = engine::Physics::Raycast(from.position(), -from.up(), hit, kGroundRayLength, GroundedLayers,
                                         engine::QueryTriggerInteraction::Ignore);
        if (found)
            distance =
                engine::Distance(from.position(), hit.point) + capsule->center().y - capsule->height() * 0.5f;
    } else {
        const engine::Transform& from = transform();
        found = engine::Physics::Raycast(from.position(), -from.up(), hit, kGroundRayLength, GroundedLayers,
                                         engine::QueryTriggerInteraction::Ignore);
        if (found) distance = engine::Distance(from.position(), hit.point) - kRootAboveGround;
    }
    // Stored on a miss too, so groundHit doesn't keep an old surface.
    groundHit = hit;
    if (!found) {
        // The largest float fails the distance test in IsGrounded, leaving only the controller's
        // own flag.
        DistanceFromGround = std::numeric_limits<float>::max();
        return;
    }
    distance = RoundToThousandth(distance) - DistanceFromGroundOffset;
    // Absorbs the small remainder that float arithmetic can leave, so resting contact reads as
    // exactly 0.
    if (distance > -0.001f && distance < 0.001f) distance = 0.0f;
    DistanceFromGround = distance;
}

// Either source is enough. Negative distances count as grounded, and so does the initial 0 before
// the first measurement.
bool TorvikPlayerController::IsGrounded() {
    const auto* controller = characterControllerRef.get();
    if (controller && controller->isGrounded()) return true;
    return DistanceFromGround <= kGroundedDistance;
}

// Setting both limits to 0 switches the check off. The controller and the rigid body are tested by
// their own transforms, so one may be returned without the other.
void TorvikPlayerController::CheckPlayerElevationRespawn() {
    if (MinElevation == 0.0f && MaxElevation == 0.0f) return;
    auto resetIfOut = [&](engine::Transform& body) {
        if (!OutOfBounds(body.position().y, MinElevation, MaxElevation)) return;
        engine::Debug::Log("Player out of bounds; Returning to initial position.");
        body.SetPosition(initialPositionValue);
    };
    if (auto* controller = characterControllerRef.get()) resetIfOut(controller->transform());
    if (auto* body = playerRigidbodyRef.get()) resetIfOut(body->transform());
}

void TorvikPlayerController::AttachPlayerToSeat(engine::Transform& seat) {
    // A second call would overwrite the saved states with the disabled ones, so it is refused even
    // for the same seat.
    if (seated) {
        engine::Debug::Log("Already attached to another seat.");
        return;
    }
    seated = true;
    currentSeat = &seat;
    if (auto* locomotion = smoothLocomotion.get()) {
        // The enabled state is read before it is changed, as are the parent and the teleport state
        // below, because DetachPlayerFromSeat restores from them.
        locomotionWasEnabled = locomotion->enabled();
        locomotion->SetEnabled(false);
    }
    if (auto* controller = characterControllerRef.get()) controller->SetEnabled(false);
    parentBeforeSeat = transform().parent();
    transform().SetParent(&seat);
    transform().SetLocalPositionAndRotation(Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    if (auto* teleport = playerTeleport.get()) {
        teleportWasEnabled = teleport->enabled();
        teleport->BeforeTeleportFade();
        teleport->AfterTeleportFade();
        teleport->SetEnabled(false);
    }
}

void TorvikPlayerController::DetachPlayerFromSeat(engine::Transform& exitPoint) {
    if (!seated) return;
    // currentSeat keeps its old value after this; the flag alone stops MovePlayerWithSeat.
    seated = false;
    transform().SetPositionAndRotation(exitPoint.position(), exitPoint.rotation());
    transform().SetParent(parentBeforeSeat.get());
    if (auto* locomotion = smoothLocomotion.get(); locomotion && locomotionWasEnabled)
        locomotion->SetEnabled(true);
    if (auto* teleport = playerTeleport.get(); teleport && teleportWasEnabled) teleport->SetEnabled(true);
    if (auto* controller = characterControllerRef.get()) controller->SetEnabled(true);
}

// Called from both Update and FixedUpdate. A rigid body gets the seat's world position and the
// parent is left alone; otherwise a changed parent is set back and the local position zeroed.
// Rotation is not touched in either case.
void TorvikPlayerController::MovePlayerWithSeat() {
    engine::Transform* seat = currentSeat.get();
    if (!seated || !seat) return;
    if (auto* body = playerRigidbodyRef.get()) {
        body->transform().SetPosition(seat->position());
        return;
    }
    if (transform().parent() != seat) transform().SetParent(seat);
    transform().SetLocalPosition(Vector3(0.0f));
}

// Each engine::Ref member is passed to the map, including the private ones found in Start and the
// seat state.
void TorvikPlayerController::OnCopied(engine::CopyMap& map) {
    map.Remap(TrackingSpace);
    map.Remap(CameraRig);
    map.Remap(CenterEyeAnchor);
    map.Remap(characterControllerRef);
    map.Remap(playerRigidbodyRef);
    map.Remap(playerCapsuleRef);
    map.Remap(smoothLocomotion);
    map.Remap(playerTeleport);
    map.Remap(playerClimbing);
    map.Remap(currentSeat);
    map.Remap(parentBeforeSeat);
}

}  // namespace Torvik
