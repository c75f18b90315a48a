#pragma once
#include <memory>

#include "grab/GrabbableEvents.h"

namespace engine {
class AudioClip;
}

namespace Torvik {

// Plays a sound when the object is grabbed and when it is released, at a pitch chosen in a range.
class GrabbableAudio : public GrabbableEvents {
public:
    std::shared_ptr<engine::AudioClip> OnGrabClip;
    float OnGrabVolume = 1.0f;
    float OnGrabRandomizePitchMinimun = 1.0f;
    float OnGrabRandomizePitchMaximum = 1.0f;
    float OnGrabSpatialBlend = 1.0f;
    std::shared_ptr<engine::AudioClip> OnReleaseClip;
    float OnReleaseVolume = 1.0f;
    float OnReleaseRandomizePitchMinimun = 1.0f;
    float OnReleaseRandomizePitchMaximum = 1.0f;
    float OnReleaseSpatialBlend = 1.0f;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
};

}  // namespace Torvik
