/*
 * Stores a clip's name and length, so that readers of the length can rely on a finite value of 0
 * or more.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/Debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : clipName(std::move(name)), seconds(lengthSeconds) {
    // The negated comparison also catches NaN.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Debug::LogWarning("Audio clip \"" + clipName + "\" was given the length " +
                          std::to_string(lengthSeconds) + "; it is taken as 0 s");
        seconds = 0.0f;
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

}  // namespace engine
