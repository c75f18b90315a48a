/*
 * Runs the blade each frame in ordered steps: grow or shrink it, cut it at an obstacle, then set
 * the sound's pitch from the contact. OnTrigger and the B button each keep their own flag, and
 * either one turns the blade on. The cut must follow the growth, because both write the blade's y
 * scale and the last write is what shows.
 */
#include "weapons/LaserSword.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik {

namespace {
constexpr float kTriggerOn = 0.2f;
// A blade shorter than this share of its length is switched off.
constexpr float kVisibleLength = 0.01f;
constexpr float kContactPitch = 2.0f;
constexpr float kPulseFrequency = 0.2f, kPulseAmplitude = 0.1f, kPulseSeconds = 0.1f;
}  // namespace

void LaserSword::Start() {
    swordGrabbable = GetComponent<Grabbable>();
    if (engine::ParticleSystem* sparks = CollisionParticle.get()) sparks->Stop();
}

void LaserSword::OnCopied(engine::CopyMap& map) {
    map.Remap(BladeTransform);
    map.Remap(RaycastTransform);
    map.Remap(CollisionParticle);
    map.Remap(CollisionAudio);
}

void LaserSword::OnTrigger(float value) {
    BladeEnabled = value > kTriggerOn;
    GrabbableEvents::OnTrigger(value);
}

void LaserSword::Update() {
    Grabbable* sword = swordGrabbable.get();
    InputBridge* bridge = input.get();
    // The toggle flips only while the sword is held, so pressing B for something else leaves a
    // sword lying about unchanged.
    if (sword && sword->BeingHeld && bridge && bridge->BButtonDown) bladeToggledOn = !bladeToggledOn;
    if (engine::Transform* b = BladeTransform.get(); blade.Check(b != nullptr, *this)) GrowBlade(*b);
    CheckCollision();
    if (engine::AudioSource* sound = CollisionAudio.get(); audio.Check(sound != nullptr, *this))
        sound->pitch = Colliding ? kContactPitch : 1.0f;
}

void LaserSword::GrowBlade(engine::Transform& b) {
    engine::Vector3 target = BladeOn() ? engine::Vector3(1, 1, 1) : engine::Vector3(1, 0, 1);
    // Moves a fraction of the remaining distance, so the blade slows as it nears its target. With
    // a rate of 10 and 0.02 s frames t is 0.2: a full blade shrinks to 0.8, then 0.64, and is
    // switched off on the 21st frame. The clamp keeps a long frame from overshooting.
    float t = std::clamp(engine::Time::deltaTime() * LaserActivateSpeed, 0.0f, 1.0f);
    b.SetLocalScale(engine::Lerp(b.localScale(), target, t));
    b.gameObject().SetActive(b.localScale().y >= kVisibleLength);
}

void LaserSword::CheckCollision() {
    // Cleared first, so any path below that finds no contact leaves it false for the pitch in
    // Update.
    Colliding = false;
    engine::ParticleSystem* sparks = CollisionParticle.get();
    if (BladeOn()) {
        engine::Transform* start = RaycastTransform.get();
        if (!ray.Check(start != nullptr, *this)) return;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(start->position(), start->up(), hit, LaserLength, LaserCollision,
                                     engine::QueryTriggerInteraction::Ignore)) {
            // Without sparks the blade is neither cut nor reported as touching.
            if (!sparks) return;
            if (engine::Transform* b = BladeTransform.get()) {
                engine::Vector3 scale = b->localScale();
                // The ray covers the full LaserLength, so an obstacle 0.4 m along a 0.8 m ray
                // gives a scale of 0.5. LaserLength must be above zero.
                scale.y = engine::Distance(start->position(), hit.point) / LaserLength;
                b->SetLocalScale(scale);
            }
            if (engine::Transform* holder = sparks->transform().parent())
                holder->SetPositionAndRotation(hit.point,
                                               engine::FromToRotation(engine::Vec3::up, hit.normal));
            if (!sparks->isPlaying()) sparks->Play();
            if (InputBridge* bridge = input.get(); bridge && thisGrabber)
                bridge->VibrateController(kPulseFrequency, kPulseAmplitude, kPulseSeconds,
                                          thisGrabber->HandSide);
            Colliding = true;
            return;
        }
    }
    if (sparks) sparks->Pause();
}

}  // namespace Torvik
