#pragma once
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/WorldService.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;

// The audio of one world: advances every sounding source on the audio clock at the start of each
// frame, removes the temporary objects of free-standing one-shots once they are silent, and
// passes what happens to the back end (silent unless a device back end is installed).
class AudioMixer : public WorldService {
public:
    AudioMixer();
    ~AudioMixer() override;

    AudioBackend& backend() { return *output; }
    // Null restores the silent back end.
    void SetBackend(std::unique_ptr<AudioBackend> value);

    void Track(AudioSource& source);
    void TrackTemporary(GameObject& object, AudioSource& source);
    int soundingSourceCount() const;

    void OnFrameBegin() override;

private:
    struct Temporary {
        Ref<GameObject> object;
        Ref<AudioSource> source;
    };

    std::unique_ptr<AudioBackend> output;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Temporary> temporaries;
};

}  // namespace engine
