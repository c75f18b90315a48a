#pragma once
#include <memory>

#include "grab/GrabbableEvents.h"

namespace engine {
class AudioClip;
}

namespace Torvik {

// Plays a sound when the object is grabbed, at a pitch chosen in a range.
class PlaySoundOnGrab : public GrabbableEvents {
public:
    std::shared_ptr<engine::AudioClip> SoundToPlay;
    float Volume = 1.0f;
    float RandomizePitchMinimun = 1.0f;
    float RandomizePitchMaximum = 1.0f;
    float SpatialBlend = 1.0f;

    void OnGrab(Grabber* grabber) override;
};

}  // namespace Torvik
