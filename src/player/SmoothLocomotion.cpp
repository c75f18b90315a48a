/*
 * Turns stick, button and action input into player movement, for either a character controller or
 * a rigidbody. Update finds the body, stores the input as strafe, vertical and forward values, and
 * then moves. A character controller is moved there, while a rigidbody gets its forces in
 * FixedUpdate from the same stored values. OnCollisionStay counts ground contacts for IsGrounded,
 * and FixedUpdate clears the count once it has used it. If no suitable body exists, one is built
 * on first use and the components that depend on it are told.
 */
#include "player/SmoothLocomotion.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "input/InputBridge.h"
#include "player/PlayerGravity.h"
#include "player/TorvikPlayerController.h"

namespace Torvik {
namespace {
using engine::Vector2;
using engine::Vector3;

// Compared with squared lengths, so it stands for a length of 0.00001.
constexpr float kNoMotion = 1e-10f;
// This and the next value are seconds since lastJumpTime: how long a held button waits before
// jumping again, and how long walking and air forces pause after take-off.
constexpr float kJumpRepeat = 0.2f;
constexpr float kAfterJumpNoForces = 0.1f;
constexpr float kMaxGroundVelocityChange = 10.0f;
constexpr float kStandingInput = 0.001f;

// The longer of two axes; the current choice keeps a tie.
Vector2 Longer(const Vector2& current, const Vector2& candidate) {
    // Sources compete and are never added, so two sticks pushed fully do not double the speed:
    // (0.6, 0) against (0, 0.8) gives (0, 0.8).
    if (current == Vector2(0.0f)) return candidate;
    if (candidate != Vector2(0.0f) && engine::Magnitude(candidate) > engine::Magnitude(current))
        return candidate;
    return current;
}

bool AnyBinding(const std::vector<ControllerBinding>& bindings) {
    const InputBridge* bridge = InputBridge::Existing();
    if (!bridge) return false;
    for (ControllerBinding binding : bindings)
        if (bridge->GetControllerBindingValue(binding)) return true;
    return false;
}
}  // namespace

// Shared by all instances and raised without arguments, so a listener is not told which player
// moved.
engine::StaticEvent<> SmoothLocomotion::OnBeforeMove;
engine::StaticEvent<> SmoothLocomotion::OnAfterMove;

void SmoothLocomotion::Update() {
    // Comes first because UpdateInputs asks IsGrounded, which needs playerController.
    CheckControllerReferences();
    UpdateInputs();
    if (UpdateMovement) MoveCharacter();
}

void SmoothLocomotion::FixedUpdate() {
    if (UpdateMovement && ControllerType == PlayerControllerType::Rigidbody) {
        MoveRigidCharacter();
        // Cleared only after MoveRigidCharacter has read it. Without the reset, old contacts would
        // keep the player grounded in mid-air.
        groundContacts = 0;
    }
}

void SmoothLocomotion::CheckControllerReferences() {
    // Looked up again on each call until found, even after setup is done, since the parent may
    // gain the component later.
    if (!playerController) playerController = GetComponentInParent<TorvikPlayerController>();
    if (setupDone) return;
    if (ControllerType == PlayerControllerType::CharacterController && !characterController) {
        SetupCharacterController();
    } else if (ControllerType == PlayerControllerType::Rigidbody && !playerRigidbody) {
        // A rigidbody already on the object is used with its own settings; only when there is none
        // does SetupRigidbodyPlayer build the whole body.
        playerRigidbody = GetComponent<engine::Rigidbody>();
        footCollider = GetComponent<engine::SphereCollider>();
        if (!playerRigidbody) SetupRigidbodyPlayer();
    }
}

void SmoothLocomotion::SetupCharacterController() {
    playerRigidbody = GetComponent<engine::Rigidbody>();
    if (auto* player = GetComponent<TorvikPlayerController>()) player->DistanceFromGroundOffset = 0.0f;
    characterController = GetComponent<engine::CharacterController>();
    // An existing controller keeps its own size. The values below apply to a new one, which spans
    // -0.25 - 0.75 = -1.0 to 0.5 in local height.
    if (!characterController) {
        auto& controller = gameObject().AddComponent<engine::CharacterController>();
        controller.skinWidth = 0.001f;
        controller.SetCenter(Vector3(0.0f, -0.25f, 0.0f));
        controller.SetRadius(0.1f);
        controller.SetHeight(1.5f);
        characterController = &controller;
        NotifyBodyChanged();
    }
    setupDone = true;
}

void SmoothLocomotion::SetupRigidbodyPlayer() {
    auto& body = gameObject().AddComponent<engine::Rigidbody>();
    body.SetMass(50.0f);
    body.SetDrag(1.0f);
    body.SetAngularDrag(0.05f);
    // Keeps contacts from tipping the player over.
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // Gravity comes from PlayerGravity, as a force; the engine's own would double it.
    body.SetUseGravity(false);
    playerRigidbody = &body;
    // Only one component may drive the body. The reference is dropped as well, so nothing here
    // keeps using the destroyed controller.
    if (auto* controller = GetComponent<engine::CharacterController>()) engine::Destroy(controller);
    characterController.reset();
    if (auto* player = GetComponent<TorvikPlayerController>()) player->DistanceFromGroundOffset = -0.087f;
    auto& capsule = gameObject().AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.1f);
    // The capsule spans 0.785 - 0.625 = 0.16 to 1.41 in height. The foot sphere below reaches from
    // -0.001 to 0.159, so it is the foot that touches the floor and its material that sets the
    // grip.
    capsule.SetCenter(Vector3(0.0f, 0.785f, 0.0f));
    capsule.SetHeight(1.25f);
    auto& foot = gameObject().AddComponent<engine::SphereCollider>();
    foot.SetCenter(Vector3(0.0f, 0.079f, 0.0f));
    foot.SetRadius(0.08f);
    footCollider = &foot;
    setupDone = true;
    NotifyBodyChanged();
}

// Call this after the body components have been added or replaced, so that the player controller
// and each gravity component here or on a parent can refresh what they hold.
void SmoothLocomotion::NotifyBodyChanged() {
    if (auto* player = GetComponentInParent<TorvikPlayerController>()) player->RefreshBodyReferences();
    for (auto* gravity : gameObject().GetComponentsInParent<PlayerGravity>())
        gravity->RefreshBodyReferences();
}

Vector2 SmoothLocomotion::GetMovementAxis() {
    Vector2 axis(0.0f);
    if (const InputBridge* bridge = InputBridge::Existing())
        for (InputAxis source : inputAxis)
            axis = Longer(axis, bridge->GetInputAxisValue(source));
    // The focus rule applies to MoveAction alone; axes from the bridge are taken as they come.
    if (MoveAction && (engine::Application::isFocused() || !RequireAppFocus))
        axis = Longer(axis, MoveAction->ReadVector2());
    return axis;
}

bool SmoothLocomotion::IsGrounded() {
    TorvikPlayerController* player = playerController.get();
    // Either sign is enough. Contacts are counted only for the rigidbody type, so a character
    // controller depends on the player component's own check.
    return (player && player->IsGrounded()) || groundContacts > 0;
}

void SmoothLocomotion::UpdateInputs() {
    // Cleared before the early return, so turning AllowInput off ends the push at once instead of
    // leaving the last stick value in force. In the air without AirControl the values stay 0 too.
    strafeInput = verticalInput = forwardInput = 0.0f;
    if (!AllowInput) return;
    const Vector2 axis = GetMovementAxis();
    if (IsGrounded()) {
        strafeInput = axis.x;
        forwardInput = axis.y;
    } else if (AirControl) {
        strafeInput = axis.x * AirControlSpeed;
        forwardInput = axis.y * AirControlSpeed;
    }
    if (CheckJump()) {
        // A rigidbody jump sets the velocity directly.
        if (ControllerType == PlayerControllerType::Rigidbody)
            DoRigidBodyJump();
        else
            verticalInput += JumpForce;
    }
    if (CheckSprint()) {
        strafeInput *= StrafeSprintSpeed;
        forwardInput *= SprintSpeed;
    } else {
        strafeInput *= StrafeSpeed;
        forwardInput *= MovementSpeed;
    }
}

bool SmoothLocomotion::CheckJump() {
    // Tested before the buttons, so a held button cannot start a second jump in mid-air.
    if (!IsGrounded()) return false;
    if (AnyBinding(JumpInput)) return true;
    return JumpAction && JumpAction->ReadFloat() > 0.0f;
}

bool SmoothLocomotion::CheckSprint() {
    if (AnyBinding(SprintInput)) return true;
    // Needs the full value 1, unlike the jump action, where anything above 0 counts: a trigger at
    // 0.9 does not sprint.
    return SprintAction && SprintAction->ReadFloat() == 1.0f;
}

Vector3 SmoothLocomotion::InputDirection() const {
    // Without a ForwardDirection the player's own transform decides which way is forward.
    const engine::Transform* frame = ForwardDirection ? ForwardDirection.get() : &transform();
    return frame->TransformDirection(Vector3(strafeInput, verticalInput, forwardInput));
}

void SmoothLocomotion::MoveCharacter() {
    if (!UpdateMovement) return;
    const Vector3 direction = InputDirection();
    TorvikPlayerController* player = playerController.get();
    // The vertical speed is set only while the player component reports ground: JumpForce on a
    // jump, otherwise 0. Off the ground it keeps its last value, so a jump goes on pushing
    // upwards.
    if (player && player->IsGrounded()) verticalSpeed = CheckJump() ? JumpForce : 0.0f;
    if (player) player->LastPlayerMoveTime = engine::Time::time();
    // Only x and z come from the input direction, so a tilted ForwardDirection cannot lift the
    // player by its y part.
    const Vector3 motion(direction.x, verticalSpeed, direction.z);
    if (engine::SqrMagnitude(motion) < kNoMotion) return;
    // The overload expects a distance for this frame, not a speed.
    MoveCharacter(motion * engine::Time::deltaTime());
}

void SmoothLocomotion::MoveCharacter(const Vector3& motion) {
    if (!engine::IsFinite(motion) || engine::SqrMagnitude(motion) < kNoMotion) return;
    // Rounded to thousandths, and this decides whether the events fire: a step of 0.0004 becomes 0
    // and moves silently, while 0.0006 becomes 0.001 and is announced.
    magnitude = engine::RoundHalfToEven(engine::Magnitude(motion) * 1000.0f) / 1000.0f;
    CheckControllerReferences();
    const bool announce = magnitude > 0.0f;
    if (announce) OnBeforeMove.Invoke();
    // For the rigidbody type nothing moves here; the call only raises the events, and the forces
    // follow in FixedUpdate.
    if (ControllerType == PlayerControllerType::CharacterController)
        if (auto* controller = characterController.get(); controller && controller->enabled())
            controller->Move(motion);
    if (announce) OnAfterMove.Invoke();
}

void SmoothLocomotion::MoveRigidCharacter() {
    engine::Rigidbody* body = playerRigidbody.get();
    if (!body) return;
    const Vector3 direction = InputDirection();
    const float force = MovementForce;
    Vector3 velocity = body->velocity();
    // Contacts may still be counted just after take-off. Without this pause the ground force would
    // cancel the jump: with direction.y at 0 and an upward speed of 5 it adds -5.
    const bool recentJump = engine::Time::time() - lastJumpTime < kAfterJumpNoForces;
    if (!IsGrounded()) {
        body->SetDrag(AirDrag);
        if (!recentJump && AirControl)
            body->AddForce(
                Vector3(direction.x * force * AirControlSpeed, 0.0f, direction.z * force * AirControlSpeed),
                engine::ForceMode::Acceleration);
    } else if (!recentJump) {
        // Without input the foot gets the friction material and the body its standing drag, which
        // together hold the player in place.
        if (engine::Magnitude(direction) <= kStandingInput) {
            if (auto* foot = footCollider.get()) foot->SetSharedMaterial(FrictionMaterial);
            body->SetDrag(StaticDrag);
        } else {
            if (auto* foot = footCollider.get()) foot->SetSharedMaterial(MovementMaterial);
            body->SetDrag(MovementDrag);
            // The vertical change is left unclamped, as the walking force has always applied it.
            body->AddForce(Vector3(engine::Clamp(direction.x * force - velocity.x, -kMaxGroundVelocityChange,
                                                 kMaxGroundVelocityChange),
                                   direction.y * force - velocity.y,
                                   engine::Clamp(direction.z * force - velocity.z, -kMaxGroundVelocityChange,
                                                 kMaxGroundVelocityChange)),
                           engine::ForceMode::VelocityChange);
        }
    }
    velocity = body->velocity();
    const Vector2 horizontal(velocity.x, velocity.z);
    const float speed = engine::Magnitude(horizontal);
    if (speed > MaxHorizontalVelocity) {
        // Scales both axes alike so the heading stays the same: (6, 8) with a limit of 5 becomes
        // (3, 4).
        const Vector2 capped = horizontal / speed * MaxHorizontalVelocity;
        velocity.x = capped.x;
        velocity.z = capped.y;
    }
    // Keeps the sign, so a fall at -12 with a limit of 8 becomes -8, not 8.
    if (std::fabs(velocity.y) > MaxVerticalVelocity)
        velocity.y = std::copysign(MaxVerticalVelocity, velocity.y);
    body->SetVelocity(velocity);
}

void SmoothLocomotion::DoRigidBodyJump() {
    engine::Rigidbody* body = playerRigidbody.get();
    if (!body) return;
    const float now = engine::Time::time();
    // CheckJump stays true while the button is held on the ground, so this wait keeps one press
    // from launching the player again every frame.
    if (now - lastJumpTime <= kJumpRepeat) return;
    const Vector3 velocity = body->velocity();
    // Sets the vertical speed and keeps the horizontal one (adding the whole velocity doubled it).
    body->SetVelocity(Vector3(velocity.x, JumpForce, velocity.z));
    lastJumpTime = now;
}

void SmoothLocomotion::OnCollisionStay(const engine::Collision& collision) {
    if (ControllerType != PlayerControllerType::Rigidbody) return;
    const Vector3 up = transform().up();
    const float bodyHeight = transform().position().y;
    for (const engine::ContactPoint& contact : collision.contacts) {
        const float product = engine::Magnitude(contact.normal) * engine::Magnitude(up);
        // The angle to a zero-length vector is undefined; such a contact is treated as flat and so
        // counts as ground.
        surfaceAngle = product < 1e-15f ? 0.0f : engine::Angle(contact.normal, up);
        surfaceHeight = std::fabs(contact.point.y - bodyHeight);
        // Drops rounding noise, so that a contact level with the body's origin still passes when
        // StepHeight is 0.
        if (surfaceHeight < 0.0001f) surfaceHeight = 0.0f;
        // One condition is enough: with StepHeight 0.1, a contact 0.05 from the origin's height
        // counts however steep it is, and a gentle slope counts at any height.
        if (surfaceHeight <= StepHeight || surfaceAngle <= MaxSlopeAngle) ++groundContacts;
    }
}

void SmoothLocomotion::EnableMovement() {
    UpdateMovement = true;
}
// Stops moves in Update and forces in FixedUpdate, but input is still read, and a rigidbody keeps
// the velocity it already has.
void SmoothLocomotion::DisableMovement() {
    UpdateMovement = false;
}

void SmoothLocomotion::OnCopied(engine::CopyMap& map) {
    // These must point into the copied player; otherwise the copy would steer the original's body.
    map.Remap(ForwardDirection);
    map.Remap(playerController);
    map.Remap(characterController);
    map.Remap(playerRigidbody);
    map.Remap(footCollider);
}

}  // namespace Torvik
