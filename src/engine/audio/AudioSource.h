#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer;

// A playing (or silent) sound on an object. Playback runs on the audio clock (the engine's
// unscaled time) at the source's pitch: a clip that does not loop ends after length / pitch
// seconds of unscaled time, whatever the time scale; pitch 0 holds it where it is; a negative
// pitch plays it backwards. The mixer advances every playing source at the start of each frame.
class AudioSource : public Component {
public:
    // One call of PlayOneShot, as recorded.
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double startedAt = 0.0;  // audio clock
    };

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f;  // 0 plain, 1 fully positional
    bool playOnAwake = true;    // plays when switched on, if a clip is set
    bool mute = false;

    // Starts the clip from the play position (from the start when it was already playing or
    // paused). Nothing without a clip; a warning and nothing on a switched-off source or an
    // inactive object (also for the other ways to play).
    void Play();
    // Plays from the play position once the audio clock reaches dspTime; counts as playing while
    // it waits.
    void PlayScheduled(double dspTime);
    // Stops the playing clip when the audio clock reaches dspTime.
    void SetScheduledEndTime(double dspTime);
    // Stops the clip and every one-shot, and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays; the source counts as playing while it sounds.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Play position in seconds of the clip.
    float time() const { return static_cast<float>(position); }
    // Clamped to the clip's length; ignored without a clip or for a value that is not finite.
    void SetTime(float seconds);

    // Every one-shot played on this source, in order.
    const std::vector<OneShot>& playedOneShots() const { return oneShotLog; }
    int soundingOneShotCount() const { return static_cast<int>(sounding.size()); }

    // A positional sound on a temporary object "One shot audio" at the point, removed once the
    // clip has played (on the audio clock, so a pause of the game does not keep it).
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnCopied(CopyMap& map) override;

private:
    friend class AudioMixer;

    struct Sounding {
        double remaining;  // seconds of clip
    };

    bool CanPlay() const;
    void Begin(double startAt);
    void Advance(double now);
    void AdvanceOneShots(double seconds);
    bool ReachedEnd() const;
    void EndPlayback();
    void ResetPlayback();
    AudioMixer& mixer() const;
    double now() const;

    double position = 0.0;
    bool playing = false;
    bool paused = false;
    double scheduledStart = -1.0;
    double scheduledEnd = -1.0;
    double lastAdvance = 0.0;
    bool inMixer = false;
    std::vector<Sounding> sounding;
    std::vector<OneShot> oneShotLog;
};

}  // namespace engine
