/*
 * OnTrigger calls Jet or StopJet with each trigger value. Jet moves a character-controller player
 * at once, but for a rigid-body player it only stores a force, which FixedUpdate applies until
 * StopJet clears it. Gravity is switched through the shared player parts, with this jet passed
 * along as the one asking.
 */
#include "player/HandJet.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik {
namespace {
constexpr float kPulseFrequency = 0.1f;
constexpr float kPulseAmplitude = 0.5f;
constexpr float kPulseDuration = 0.2f;
}  // namespace

void HandJet::Start() {
    parts.Find();
    audioSource = GetComponent<engine::AudioSource>();
}

void HandJet::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    if (DisableGravityWhileHeld) parts.ToggleGravity(false, *this);
}

void HandJet::OnRelease() {
    StopJet();
    // StopJet turns gravity back on only when DisableGravityWhileHeld is off, so the other case is
    // handled here.
    if (DisableGravityWhileHeld) parts.ToggleGravity(true, *this);
    GrabbableEvents::OnRelease();
}

void HandJet::OnTrigger(float value) {
    if (value > kTriggerThreshold)
        Jet(value);
    else
        StopJet();
    GrabbableEvents::OnTrigger(value);
}

void HandJet::OnTriggerUp() {
    StopJet();
    GrabbableEvents::OnTriggerUp();
}

void HandJet::Jet(float triggerValue) {
    jetVector = transform().forward() * JetForce;
    // Replaced on each call, not summed: a JetForce of 10 at half trigger stores a force of length
    // 5.
    if (parts.IsRigidbodyPlayer())
        rigidbodyJetForce = jetVector * triggerValue;
    else
        parts.Move(jetVector * engine::Time::deltaTime() * triggerValue);
    parts.ToggleGravity(false, *this);
    // Jet runs again and again while the trigger is pulled, so sound and particles are started
    // only when not already playing.
    if (engine::AudioSource* sound = audioSource.get(); sound && !sound->isPlaying()) {
        sound->pitch = engine::Time::timeScale();
        sound->Play();
    }
    if (engine::ParticleSystem* fx = JetFX.get(); fx && !fx->isPlaying()) fx->Play();
    if (InputBridge* bridge = input.get())
        if (const Grabber* hand = thisGrabber.get())
            bridge->VibrateController(kPulseFrequency, kPulseAmplitude, kPulseDuration, hand->HandSide);
}

void HandJet::StopJet() {
    if (engine::AudioSource* sound = audioSource.get(); sound && sound->isPlaying()) sound->Stop();
    if (engine::ParticleSystem* fx = JetFX.get(); fx && fx->isPlaying()) fx->Stop();
    if (!DisableGravityWhileHeld) parts.ToggleGravity(true, *this);
    // Without this, FixedUpdate would go on pushing a player who still holds the jet.
    rigidbodyJetForce = engine::Vec3::zero;
}

void HandJet::FixedUpdate() {
    const Grabbable* held = grab.get();
    if (!held || !held->BeingHeld || engine::IsZero(rigidbodyJetForce)) return;
    if (engine::Rigidbody* body = parts.Rigidbody())
        body->AddForce(rigidbodyJetForce, engine::ForceMode::Force);
}

void HandJet::OnCopied(engine::CopyMap& map) {
    map.Remap(JetFX);
    map.Remap(audioSource);
    parts.Remap(map);
    rigidbodyJetForce = engine::Vec3::zero;
}

}  // namespace Torvik
