#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Torvik {
class Grabber;
}

namespace game {

// The shape a hand strikes with, and how much of the punch's damage it carries.
struct HandShape {
    std::string type;  // "FIST", "FINGER", "SLAP" or "UNKNOWN"
    float multiplier = 1.0f;
};

// Turns a fast entry of an enemy into the hand's trigger into a punch: damage and score by the
// hand's shape (fist, pointing finger or open slap), a combo strike, a pulse, a sound and an effect.
class VRHandInteraction : public engine::Behaviour {
public:
    float maxPunchForce = 15.0f;  // hand speed, m/s, that gives full haptic strength
    float basePunchDamage = 15.0f;
    float fistMultiplier = 1.0f;
    float slapMultiplier = 0.7f;
    float fingerMultiplier = 0.5f;
    engine::Ref<Torvik::Grabber> handGrabber;
    std::shared_ptr<engine::AudioClip> punchImpactSound;
    engine::Ref<engine::GameObject> punchImpactEffect;
    float hapticDuration = 0.1f;  // passed as the pulse's frequency argument, which has no effect

    // The hand's shape now, read from the input bridge.
    HandShape ClassifyHand() const;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr float kMinPunchSpeed = 2.0f;
    static constexpr float kSpeedWithoutBody = 5.0f;
    static constexpr float kShapeThreshold = 0.7f;
    static constexpr float kEffectLifetime = 2.0f;
    static constexpr float kPulseSeconds = 1.0f;

    float HandSpeed() const;
    bool IsLeftHand() const;
    void Strike(engine::GameObject& enemy, const HandShape& shape);
    void Pulse(float force, bool fist) const;
    void ShowImpact() const;

    engine::Ref<engine::Rigidbody> body;
};

}  // namespace game
