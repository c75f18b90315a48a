#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"
#include "player/PlayerParts.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Torvik {

// A held jet that pushes the player along its forward axis while its trigger is pulled past a
// quarter: a character-controller player is moved each frame, a rigid-body player gets a force each
// physics step. Gravity is off while it is held (or while it thrusts).
class HandJet : public GrabbableEvents {
public:
    float JetForce = 10.0f;
    engine::Ref<engine::ParticleSystem> JetFX;
    bool DisableGravityWhileHeld = true;

    void Start() override;
    void FixedUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnTrigger(float value) override;
    void OnTriggerUp() override;

    void Jet(float triggerValue);
    void StopJet();

    engine::Vector3 RigidbodyJetForce() const { return rigidbodyJetForce; }

    // The trigger must be beyond this to thrust.
    static constexpr float kTriggerThreshold = 0.25f;

private:
    PlayerParts parts;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vector3 jetVector{0.0f};
    engine::Vector3 rigidbodyJetForce{0.0f};
};

}  // namespace Torvik
