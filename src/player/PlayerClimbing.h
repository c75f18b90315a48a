#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/PlayerParts.h"

namespace engine {
class Transform;
}

namespace Torvik {

class Climbable;
class Grabber;

// Climbing on the player rig. While a hand grips a climbable, walking and gravity are off and the
// player moves opposite to the last gripping hand's motion (pulling a hand down lifts the player),
// and along with the hold when the hold moves. The player controller reads the grip to shrink the
// body's capsule.
class PlayerClimbing : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> LeftControllerTransform;
    engine::Ref<engine::Transform> RightControllerTransform;
    float ClimbingCapsuleHeight = 0.5f;
    float ClimbingCapsuleCenter = -0.25f;
    bool ApplyHapticsOnGrab = true;
    float VibrateFrequency = 0.3f;
    float VibrateAmplitude = 0.1f;
    float VibrateDuration = 0.1f;

    bool GrippingClimbable = false;
    float ClimbingVelocity = 2000.0f;

    void Start() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    // Registers a hand that took hold of a climbable: its grip anchor ("DummyTransform", made on the
    // hand the first time) is put on the climbable where the hand is. A hand already listed is
    // ignored.
    void AddClimber(Climbable& climbable, Grabber& grabber);
    // Unregisters a listed hand; its anchor goes back onto the hand.
    void RemoveClimber(Grabber& grabber);
    // Whether a listed hand still holds something. Hands that are gone or hold nothing leave the
    // list here (their anchors go back to them, or with them).
    virtual bool GrippingAtLeastOneClimbable();
    // Smooth locomotion on the rig moves a rigid body (computed once).
    bool IsRigidbodyPlayer();

    int ClimberCount() const { return static_cast<int>(climbers.size()); }
    engine::Vector3 MoveDirection() const { return moveDirection; }

    // The most the rigid-body climb changes the body's velocity in a frame, m/s.
    static constexpr float kMaxVelocityChange = 1.0f;

private:
    void PruneClimbers();
    void SwitchWalkingAndGravity();
    void Climb();
    void ClimbRigidbody(const Grabber& grabber);
    void RecordAnchors();
    void RecordControllerPositions();
    static void PutAnchorBack(Grabber& grabber);
    engine::Vector3 ControllerPosition(const Grabber& grabber) const;
    engine::Vector3 PreviousControllerPosition(const Grabber& grabber) const;

    // A hand on a climbable, and the anchor it left there.
    struct Climber {
        engine::Ref<Grabber> grabber;
        engine::Ref<engine::Transform> anchor;
    };
    std::vector<Climber> climbers;
    bool wasGripping = false;
    // The character controller, smooth locomotion and gravity among the children, the rigid body
    // on this object.
    PlayerParts body;
    bool rigidbodyChecked = false;
    bool isRigidbodyPlayer = false;
    engine::Vector3 moveDirection{0.0f};
    engine::Vector3 previousLeftControllerPosition{0.0f};
    engine::Vector3 previousRightControllerPosition{0.0f};
    engine::Vector3 controllerMoveAmount{0.0f};
};

}  // namespace Torvik
