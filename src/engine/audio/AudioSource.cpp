/*
 * Keeps the playback state of one sound: a main clip with a play position and an optional
 * scheduled start and end, plus one-shots layered over it. Starting either one puts the source
 * into the mixer, which calls Advance each frame to move both by the clock time since lastAdvance.
 * Starts, stops and pauses are reported to the back end.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {
// Frame times add up in float on the clock; an end this close counts as reached.
constexpr double kEndTolerance = 1e-6;
}  // namespace

AudioMixer& AudioSource::mixer() const {
    return gameObject().world().Service<AudioMixer>();
}

double AudioSource::now() const {
    return gameObject().world().unscaledTimeAsDouble();
}

void AudioSource::Play() {
    Begin(-1.0);
}

void AudioSource::PlayScheduled(double dspTime) {
    Begin(dspTime);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source");
    return false;
}

void AudioSource::Begin(double startAt) {
    if (!clip || !CanPlay()) return;
    // An idle source keeps a position chosen through SetTime, while a restart goes back to 0. For
    // a negative pitch, 0 then becomes the clip's end.
    if (playing || paused) position = 0.0;
    if (pitch < 0.0f && position <= 0.0) position = clip->length();
    playing = true;
    paused = false;
    scheduledStart = startAt;
    // A negative time means no schedule. The end is cleared here, so SetScheduledEndTime has to
    // follow the play call.
    scheduledEnd = -1.0;
    lastAdvance = now();
    mixer().Track(*this);
    mixer().backend().SourceStarted(*this);
}

void AudioSource::SetScheduledEndTime(double dspTime) {
    if (playing) scheduledEnd = dspTime;
}

void AudioSource::Stop() {
    // Read before ResetPlayback clears it, so that stopping a silent source reports nothing.
    bool wasSounding = playing || !sounding.empty();
    ResetPlayback();
    if (wasSounding) mixer().backend().SourceStopped(*this);
}

void AudioSource::Pause() {
    if (paused || (!playing && sounding.empty())) return;
    paused = true;
    mixer().backend().SourcePaused(*this, true);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    lastAdvance = now();
    mixer().backend().SourcePaused(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip || !CanPlay()) return;
    oneShotLog.push_back(OneShot{oneShotClip, volumeScale, now()});
    sounding.push_back(Sounding{oneShotClip->length()});
    // An idle source has an old lastAdvance; without this the first Advance would charge the idle
    // time to the new one-shot.
    if (!playing && !paused) lastAdvance = now();
    mixer().Track(*this);
    mixer().backend().OneShotStarted(*this, *oneShotClip, volumeScale);
}

bool AudioSource::isPlaying() const {
    if (paused) return false;
    if (!sounding.empty()) return true;
    if (!playing) return false;
    // A scheduled end counts as soon as the clock reaches it, even before the next Advance clears
    // playing.
    return scheduledEnd < 0.0 || now() < scheduledEnd - kEndTolerance;
}

void AudioSource::SetTime(float seconds) {
    if (!clip || !std::isfinite(seconds)) return;
    position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->length()));
}

void AudioSource::Advance(double current) {
    double from = lastAdvance;
    // Updated even while paused, so that paused time is not added on resuming.
    lastAdvance = current;
    if (paused || current <= from) return;
    // One-shots run on while the main clip waits for its start. They only count down, so a
    // negative pitch acts by its size.
    AdvanceOneShots((current - from) * std::fabs(pitch));
    if (!playing) return;
    if (scheduledStart >= 0.0) {
        if (current < scheduledStart) return;
        // Only time after the scheduled start counts: going from 9.99 to 10.01 with a start at
        // 10.00 and pitch 2 moves the position by 0.02, not 0.04.
        from = std::max(from, scheduledStart);
    }
    double until = current;
    bool endDue = scheduledEnd >= 0.0 && current >= scheduledEnd - kEndTolerance;
    // The max keeps an end time that lies before from from giving a negative step.
    if (endDue) until = std::max(from, std::min(current, scheduledEnd));
    position += (until - from) * pitch;
    if (!clip) {
        EndPlayback();
        return;
    }
    double length = clip->length();
    if (loop && length > 0.0) {
        // The result of fmod keeps the sign of position: in a 2 s clip 5 becomes 1, while -0.5
        // stays and is then raised to 1.5.
        position = std::fmod(position, length);
        if (position < 0.0) position += length;
    }
    if (endDue || ReachedEnd()) EndPlayback();
}

void AudioSource::AdvanceOneShots(double seconds) {
    for (Sounding& s : sounding)
        s.remaining -= seconds;
    std::erase_if(sounding, [](const Sounding& s) { return s.remaining <= kEndTolerance; });
}

// A looping clip of zero length is not exempt, so it can still end. The clip must be set, which
// Advance checks first.
bool AudioSource::ReachedEnd() const {
    if (loop && clip->length() > 0.0f) return false;
    if (pitch > 0.0f) return position >= clip->length() - kEndTolerance;
    if (pitch < 0.0f) return position <= kEndTolerance;
    return false;
}

// One-shots keep sounding after the main clip ends; ResetPlayback clears them as well.
void AudioSource::EndPlayback() {
    playing = false;
    position = 0.0;
    scheduledStart = scheduledEnd = -1.0;
    mixer().backend().SourceStopped(*this);
}

// Reports nothing to the back end, which lets OnCopied reset a copy without announcing a stop.
void AudioSource::ResetPlayback() {
    playing = false;
    paused = false;
    position = 0.0;
    scheduledStart = scheduledEnd = -1.0;
    sounding.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnCopied(CopyMap& /*map*/) {
    ResetPlayback();
    // With a copied true flag, Track would ignore the copy and it would never advance.
    inMixer = false;
    oneShotLog.clear();
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> oneShotClip, const Vector3& point,
                                  float volume) {
    if (!oneShotClip) return;
    World& world = World::Current();
    GameObject& go = world.CreateGameObject("One shot audio");
    go.transform().SetPosition(point);
    auto& source = go.AddComponent<AudioSource>();
    // Keeps OnEnable from playing the clip again if the object is switched off and on.
    source.playOnAwake = false;
    source.clip = std::move(oneShotClip);
    source.spatialBlend = 1.0f;
    source.volume = volume;
    source.Play();
    world.Service<AudioMixer>().TrackTemporary(go, source);
}

}  // namespace engine
