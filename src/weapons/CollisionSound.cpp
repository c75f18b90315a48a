/*
 * Plays an impact sound whose volume grows with the speed of the collision. OnCollisionEnter
 * filters out early, disabled and already sounded contacts, then PlayImpact plays the clip and
 * raises RecentlyPlayedSound for a short time. That flag is how two colliding objects with the
 * same clip agree that one of them sounds.
 */
#include "weapons/CollisionSound.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "grab/Grabbable.h"

namespace Torvik {

namespace {
// Keeps objects that settle into place right after starting from all sounding at once.
constexpr float kSilentStartSeconds = 0.2f;
constexpr float kRecentSeconds = 0.1f;
// Impact speed (m/s) per unit of volume: 10 m/s plays at full volume.
constexpr float kSpeedPerVolume = 10.0f;
constexpr float kAudibleSpeed = 0.1f;
constexpr float kHeldTouchVolume = 0.1f;
}  // namespace

void CollisionSound::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    // An object without a source gets one of its own, fully spatial so that it is heard from where
    // the object is.
    if (!audioSource) {
        auto& added = gameObject().AddComponent<engine::AudioSource>();
        added.spatialBlend = 1.0f;
        audioSource = &added;
    }
    startTime = engine::Time::time();
    ownCollider = GetComponent<engine::Collider>();
    grabbable = GetComponent<Grabbable>();
}

// The found components are dropped rather than remapped, since Start looks them up again on the
// object it runs on.
void CollisionSound::OnCopied(engine::CopyMap& /*map*/) {
    RecentlyPlayedSound = false;
    audioSource.reset();
    ownCollider.reset();
    grabbable.reset();
}

void CollisionSound::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::Time::time() - startTime < kSilentStartSeconds) return;
    engine::Collider* own = ownCollider.get();
    if (!own || !own->enabled()) return;
    float speed = engine::Magnitude(collision.relativeVelocity);
    if (OtherAlreadyPlayed(collision)) return;
    // An impact at 4 m/s asks for 0.4, then held within the two limits. MinimumVolume must not
    // exceed MaximumVolume, or std::clamp is undefined.
    float volume = std::clamp(speed / kSpeedPerVolume, MinimumVolume, MaximumVolume);
    if (speed > kAudibleSpeed)
        PlayImpact(speed, volume);
    else if (Grabbable* g = grabbable.get(); g && g->BeingHeld)
        PlayImpact(speed, kHeldTouchVolume);
}

bool CollisionSound::OtherAlreadyPlayed(const engine::Collision& collision) const {
    if (!collision.collider) return false;
    const auto* other = collision.collider->GetComponent<CollisionSound>();
    // A different clip on the other object does not count, so both are heard.
    return other && other->RecentlyPlayedSound && other->CollisionAudio == CollisionAudio;
}

void CollisionSound::PlayImpact(float speed, float volume) {
    engine::AudioSource* source = audioSource.get();
    if (!source || !CollisionAudio) return;
    // Recorded only for impacts that reach playback, not for filtered ones.
    LastRelativeVelocity = speed;
    if (source->isPlaying()) source->Stop();
    source->clip = CollisionAudio;
    source->pitch = engine::Time::timeScale();
    source->volume = volume;
    source->Play();
    RecentlyPlayedSound = true;
    StartCoroutine(ClearRecentlyPlayed());
}

engine::Routine CollisionSound::ClearRecentlyPlayed() {
    co_await engine::WaitForSeconds(kRecentSeconds);
    RecentlyPlayedSound = false;
}

}  // namespace Torvik
