#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class InputAction;
}  // namespace engine

namespace Torvik {

// Slow motion on a button (or for a set time), with a sound and a pulse on the way in and out.
class TimeController : public engine::Behaviour {
public:
    float SlowTimeScale = 0.5f;
    bool YKeySlowsTime = true;
    std::shared_ptr<engine::InputAction> SlowTimeAction;
    std::shared_ptr<engine::AudioClip> SlowTimeClip;
    // Played when time resumes; its length is also the length of the haptic pulses.
    std::shared_ptr<engine::AudioClip> SpeedupTimeClip;
    bool SetFixedDelta = false;
    bool CheckInput = true;
    bool ForceTimeScale = false;

    bool TimeSlowing() const { return timeSlowing; }

    void SlowTime();
    // Slows time for the given seconds of scaled time (added to what is left).
    void SlowTime(float seconds);
    void ResumeTime();
    bool SlowTimeInputDown() const;

    void Start() override;
    void Update() override;

    static constexpr float kResumeDelay = 0.35f;
    // The step of a 72 Hz display, for a display that reports no rate.
    static constexpr float kFallbackFixedStep = 0.0138889f;

private:
    engine::Routine ResumeTimeRoutine();
    void ApplyFixedDeltaFromRefreshRate();
    void SetFixedStep(float seconds);
    void PulseLeftController();
    bool OwnSourcePlaying() const;

    bool timeSlowing = false;
    bool resuming = false;
    // A timed slow motion ran out while the slow-down sound still played: retry the resume.
    bool resumePending = false;
    float originalFixedDelta = 0.02f;
    engine::Ref<engine::AudioSource> audioSource;
    float slowTimeTimer = 0.0f;
    engine::Coroutine resumeRoutine;
};

}  // namespace Torvik
