#pragma once
#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {
class CapsuleCollider;
class CharacterController;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

class PlayerClimbing;
class PlayerTeleport;
class SmoothLocomotion;

// The player rig's root: keeps the body (a character controller, or a rigid body with a capsule)
// under the tracked headset, sizes it to the head's height, places the camera rig on the body's
// floor, measures the ground, returns a player who left the world and carries a seated player.
class TorvikPlayerController : public engine::Behaviour {
public:
    bool MoveCharacterWithCamera = true;
    bool RotateCharacterWithCamera = true;
    bool ResizeCharacterHeightWithCamera = true;
    engine::Ref<engine::Transform> TrackingSpace;
    engine::Ref<engine::Transform> CameraRig;
    engine::Ref<engine::Transform> CenterEyeAnchor;
    int GroundedLayers = 0;
    float DistanceFromGround = 0.0f;
    float DistanceFromGroundOffset = 0.0f;
    float MinimumCapsuleHeight = 0.4f;
    float MaximumCapsuleHeight = 3.0f;
    float LastTeleportTime = 0.0f;
    float CharacterControllerYOffset = -0.025f;
    float CameraHeight = 0.0f;
    bool ElevateCameraIfNoHMDPresent = true;
    float ElevateCameraHeight = 1.65f;
    float MinElevation = -6000.0f;
    float MaxElevation = 6000.0f;
    float LastPlayerMoveTime = 0.0f;
    engine::RaycastHit groundHit;
    float SphereColliderRadius = 0.08f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void UpdateDistanceFromGround();
    virtual void CheckRigidbodyCapsuleMove(const engine::Vector3& target);
    virtual bool IsGrounded();
    virtual void UpdateCharacterHeight();
    virtual void RotateTrackingSpaceToCamera();
    virtual void OnClimbingChange();
    virtual void UpdateCameraRigPosition();
    virtual void CheckPlayerElevationRespawn();
    virtual void CheckCharacterCollisionMove();
    virtual void UpdateCameraHeight();

    void AttachPlayerToSeat(engine::Transform& seat);
    void DetachPlayerFromSeat(engine::Transform& exitPoint);
    void MovePlayerWithSeat();

    // Picks up a body that smooth locomotion built after this controller started.
    void RefreshBodyReferences();

    bool isSeated() const { return seated; }
    engine::CharacterController* characterController() const { return characterControllerRef.get(); }
    engine::Rigidbody* playerRigidbody() const { return playerRigidbodyRef.get(); }
    engine::CapsuleCollider* playerCapsule() const { return playerCapsuleRef.get(); }
    engine::Vector3 initialPosition() const { return initialPositionValue; }

private:
    engine::Ref<engine::CharacterController> characterControllerRef;
    engine::Ref<engine::Rigidbody> playerRigidbodyRef;
    engine::Ref<engine::CapsuleCollider> playerCapsuleRef;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerTeleport> playerTeleport;
    engine::Ref<PlayerClimbing> playerClimbing;
    bool isClimbing = false;
    bool wasClimbing = false;
    engine::RaycastHit capsuleMoveHit;
    engine::Vector3 initialPositionValue{0.0f};
    engine::Vector3 lastCapsuleTarget{0.0f};
    bool seated = false;
    engine::Ref<engine::Transform> currentSeat;
    bool locomotionWasEnabled = false;
    bool teleportWasEnabled = false;
    engine::Ref<engine::Transform> parentBeforeSeat;
};

}  // namespace Torvik
