#pragma once
#include <memory>
#include <string>

namespace engine {

// A sound as far as the game needs it: a name and a length. No samples are decoded.
class AudioClip {
public:
    AudioClip(std::string clipName, float lengthSeconds);
    // A length that is negative or not finite is taken as 0, with a warning.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);

    const std::string& name() const { return clipName; }
    float length() const { return seconds; }

private:
    std::string clipName;
    float seconds;
};

}  // namespace engine
