#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class CharacterController;
class Rigidbody;
class Text;
}  // namespace engine

namespace Torvik {

class SmoothLocomotion;

// Gravity for both kinds of player body: a force on the rigid-body player each physics step, an
// accumulated fall for the character-controller player each frame. Climbing and the movement tools
// switch it off while they act.
class PlayerGravity : public engine::Behaviour {
public:
    PlayerGravity();

    bool GravityEnabled = true;
    engine::Vector3 Gravity;
    engine::Ref<engine::Text> LabelToUpdate;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    void ToggleGravity(bool gravityOn);
    void SetGravityFromZeroToHundred(float percent);

    // Picks up a body that smooth locomotion built after this component started; the engine's own
    // gravity is switched off on a rigid body, since this component applies it.
    void RefreshBodyReferences();

    float fallSpeed() const { return fallSpeedValue; }

private:
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<engine::Rigidbody> playerRigidbody;
    float fallSpeedValue = 0.0f;
    engine::Vector3 initialGravity{0.0f};
    engine::Vector3 savedGravity{0.0f};
    bool isRigidbodyPlayer = false;
};

}  // namespace Torvik
