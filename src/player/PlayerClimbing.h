#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

class SmoothLocomotion;

// Climbing on the player rig. For now it only carries its settings and reports no grip; the
// player controller reads its capsule values while a hand grips a climbable.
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

    virtual bool GrippingAtLeastOneClimbable();
    // Smooth locomotion on the rig moves a rigid body (computed once).
    bool IsRigidbodyPlayer();

    void OnCopied(engine::CopyMap& map) override;

private:
    bool rigidbodyChecked = false;
    bool isRigidbodyPlayer = false;
};

}  // namespace Torvik
