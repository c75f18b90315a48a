#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace Torvik {

class InputBridge;

// Walks the player forward in proportion to how fast the hands swing, while the chosen buttons of
// each hand are held. It moves the character controller itself, not through smooth locomotion.
class ArmSwingLocomotion : public engine::Behaviour {
public:
    // Found among the children when unset.
    engine::Ref<engine::CharacterController> characterController;
    float SpeedModifier = 5.0f;
    // Its forward is the walking direction; this object's own transform when unset.
    engine::Ref<engine::Transform> ForwardDirection;
    float MinInput = 0.1f;
    bool MustBeHoldingLeftTrigger = true;
    bool MustBeHoldingRightTrigger = true;
    bool MustBeHoldingLeftGrip = false;
    bool MustBeHoldingRightGrip = false;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual bool LeftInputReady();
    virtual void UpdateMovement();
    virtual bool RightInputReady();

    float VelocitySum() const { return leftSpeed + rightSpeed; }
    float LeftSpeed() const { return leftSpeed; }
    float RightSpeed() const { return rightSpeed; }

    // Grip and trigger values below this count as not held.
    static constexpr float kHeld = 0.1f;

private:
    engine::Ref<InputBridge> input;
    float leftSpeed = 0.0f;
    float rightSpeed = 0.0f;
};

}  // namespace Torvik
