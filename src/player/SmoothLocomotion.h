/*
 * Declares the player's locomotion component: tunable speeds, forces and bindings, a choice
 * between two kinds of body, and the measured state behind the read-only getters.
 * TorvikPlayerController finds it among its children and works with it each frame to bring the
 * body under the headset. The link runs both ways, since this class refers back to that controller
 * and has to tell it about a new body. Seating the player disables the component, and leaving the
 * seat enables it again if it was enabled before.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/PhysicMaterial.h"
#include "input/InputEnums.h"

namespace engine {
class CharacterController;
class InputAction;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Torvik {

class TorvikPlayerController;

// The value also steers TorvikPlayerController: CharacterController sends the head's offset
// through MoveCharacter, while Rigidbody sends a target position through
// CheckRigidbodyCapsuleMove.
enum class PlayerControllerType { CharacterController, Rigidbody };

// Walks the player with the thumbstick or a move action, and is the one entry through which every
// displacement of the player passes (MoveCharacter), announced before and after.
class SmoothLocomotion : public engine::Behaviour {
public:
    PlayerControllerType ControllerType = PlayerControllerType::CharacterController;
    float MovementSpeed = 1.25f;
    float MovementForce = 500.0f;
    float MaxHorizontalVelocity = 5.0f;
    float MaxVerticalVelocity = 10.0f;
    float StepHeight = 0.1f;
    float MaxSlopeAngle = 45.0f;
    engine::PhysicMaterialRef MovementMaterial;
    engine::PhysicMaterialRef FrictionMaterial;
    float MovementDrag = 1.0f;
    float StaticDrag = 5.0f;
    float AirDrag = 1.0f;
    engine::Ref<engine::Transform> ForwardDirection;
    bool AllowInput = true;
    bool UpdateMovement = true;
    std::vector<InputAxis> inputAxis{InputAxis::LeftThumbStickAxis};
    std::shared_ptr<engine::InputAction> MoveAction;
    bool RequireAppFocus = true;
    float SprintSpeed = 1.5f;
    // Holds one entry, None, and is not empty, so a loop over the default list runs once.
    std::vector<ControllerBinding> SprintInput{ControllerBinding::None};
    std::shared_ptr<engine::InputAction> SprintAction;
    float StrafeSpeed = 1.0f;
    float StrafeSprintSpeed = 1.25f;
    float JumpForce = 3.0f;
    std::vector<ControllerBinding> JumpInput{ControllerBinding::None};
    std::shared_ptr<engine::InputAction> JumpAction;
    bool AirControl = true;
    float AirControlSpeed = 1.0f;

    // Raised around every move request whose rounded length is above 0.
    static engine::StaticEvent<> OnBeforeMove;
    // Static and without arguments, so a handler is shared by all instances and can't tell from
    // the event which one moved.
    static engine::StaticEvent<> OnAfterMove;

    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

    virtual bool IsGrounded();
    virtual void UpdateInputs();
    virtual void MoveCharacter();
    virtual bool CheckSprint();
    virtual void MoveRigidCharacter();
    virtual void EnableMovement();
    virtual bool CheckJump();
    virtual void SetupRigidbodyPlayer();
    // TorvikPlayerController passes a world-space displacement with y 0, not a speed: a head 0.2
    // ahead of the root gives a length of 0.2, with no frame time in it.
    virtual void MoveCharacter(const engine::Vector3& motion);
    virtual engine::Vector2 GetMovementAxis();
    virtual void DoRigidBodyJump();
    virtual void SetupCharacterController();
    virtual void DisableMovement();
    virtual void CheckControllerReferences();

    float Magnitude() const { return magnitude; }
    int GroundContacts() const { return groundContacts; }
    float SurfaceAngle() const { return surfaceAngle; }
    float SurfaceHeight() const { return surfaceHeight; }

private:
    engine::Vector3 InputDirection() const;
    // Tells the player controller and gravity about a body built here.
    void NotifyBodyChanged();

    engine::Ref<TorvikPlayerController> playerController;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Rigidbody> playerRigidbody;
    engine::Ref<engine::SphereCollider> footCollider;
    float strafeInput = 0.0f;
    float verticalInput = 0.0f;
    float forwardInput = 0.0f;
    float verticalSpeed = 0.0f;
    bool setupDone = false;
    // Starts below 0, so it can't be mistaken for a jump made at time 0.
    float lastJumpTime = -1.0f;
    float magnitude = 0.0f;
    int groundContacts = 0;
    float surfaceAngle = 0.0f;
    float surfaceHeight = 0.0f;
};

}  // namespace Torvik
