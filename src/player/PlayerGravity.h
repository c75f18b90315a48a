#pragma once
#include <vector>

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

    // The one switch: off saves the gravity (when it was on) and zeroes it; on restores the saved
    // gravity. It is a requester of its own beside the tools (below), and its "on" restores only
    // once no tool holds gravity off.
    void ToggleGravity(bool gravityOn);
    // Gravity for tools that each need it off for a while (climbing, the grapple, the jet): it is
    // off while any requester holds it off. The gravity from before the first hold is saved once and
    // restored when the last hold ends; a repeated "off", or an "on" from a requester that holds
    // nothing, changes nothing; a destroyed requester's hold ends.
    void ToggleGravity(bool gravityOn, const engine::Object& requester);
    bool HeldOffBy(const engine::Object& requester) const;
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
    // The requesters holding gravity off.
    std::vector<engine::Ref<const engine::Object>> holds;

    void SwitchOff();
    void SwitchOn();
    void EndLostHolds();
};

}  // namespace Torvik
