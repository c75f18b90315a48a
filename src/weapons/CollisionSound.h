#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
struct Collision;
}  // namespace engine

namespace Torvik {

class Grabbable;

// An impact sound as loud as the impact was fast. Two objects with the same sound striking each
// other play it once; a held object touching something gently still makes a soft sound. Impacts
// in the first moments after the scene starts (objects settling) are silent.
class CollisionSound : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> CollisionAudio;
    float MinimumVolume = 0.25f;
    float MaximumVolume = 1.0f;
    // Set for a short while after the sound started.
    bool RecentlyPlayedSound = false;
    // Speed (m/s) of the last impact that played the sound.
    float LastRelativeVelocity = 0.0f;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    bool OtherAlreadyPlayed(const engine::Collision& collision) const;
    void PlayImpact(float speed, float volume);
    engine::Routine ClearRecentlyPlayed();

    engine::Ref<engine::AudioSource> audioSource;
    float startTime = 0.0f;
    engine::Ref<engine::Collider> ownCollider;
    engine::Ref<Grabbable> grabbable;
};

}  // namespace Torvik
