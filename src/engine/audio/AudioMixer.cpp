/*
 * Runs the audio step of a world once per frame. Sources enter the list through Track;
 * OnFrameBegin advances them, drops the idle ones, destroys finished temporary objects and finally
 * calls the back end's Mix. In that order both clean-ups see playback state that is already at the
 * current clock time.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioMixer::AudioMixer() : output(std::make_unique<NullAudioBackend>()) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> value) {
    output = value ? std::move(value) : std::make_unique<NullAudioBackend>();
}

void AudioMixer::Track(AudioSource& source) {
    // The flag keeps a source from being listed, and so advanced, twice.
    if (source.inMixer) return;
    source.inMixer = true;
    sources.emplace_back(&source);
}

void AudioMixer::TrackTemporary(GameObject& object, AudioSource& source) {
    temporaries.push_back(Temporary{Ref<GameObject>(&object), Ref<AudioSource>(&source)});
}

int AudioMixer::soundingSourceCount() const {
    int count = 0;
    for (const auto& s : sources)
        if (s && s->isPlaying()) ++count;
    return count;
}

void AudioMixer::OnFrameBegin() {
    double now = world().unscaledTimeAsDouble();
    // A source may start another while it advances (a back end callback); take a snapshot.
    auto snapshot = sources;
    for (auto& ref : snapshot)
        if (AudioSource* s = ref.get()) s->Advance(now);
    std::erase_if(sources, [](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.get();
        if (!s) return true;
        // A source paused in its clip or waiting for a scheduled start still has playing set and
        // stays listed. Clearing inMixer lets a later Track add the source again.
        bool idle = !s->playing && s->sounding.empty();
        if (idle) s->inMixer = false;
        return idle;
    });

    std::erase_if(temporaries, [this](const Temporary& t) {
        if (!t.object) return true;
        if (t.source && t.source->isPlaying()) return false;
        world().Destroy(t.object.get());
        return true;
    });
    output->Mix(now);
}

}  // namespace engine
