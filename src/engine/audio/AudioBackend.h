#pragma once

namespace engine {

class AudioSource;
class AudioClip;

// Where the mixer's decisions go: a device back end turns them into sound. The engine keeps all
// playback state itself, so a back end only listens.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void SourceStarted(const AudioSource& /*source*/) {}
    virtual void SourceStopped(const AudioSource& /*source*/) {}
    virtual void SourcePaused(const AudioSource& /*source*/, bool /*paused*/) {}
    virtual void OneShotStarted(const AudioSource& /*source*/, const AudioClip& /*clip*/,
                                float /*volumeScale*/) {}
    // Once per frame, after every source has advanced to the audio clock's time.
    virtual void Mix(double /*dspTime*/) {}
};

// The back end of a headless run: silence.
class NullAudioBackend final : public AudioBackend {};

}  // namespace engine
