/*
 * Switches between normal speed and slow motion by changing the time scale and the fixed step
 * together. Update picks the path each frame: a running timer slows time and asks for a resume
 * when it ends; otherwise the input decides, or a pending resume is retried. SlowTime acts at
 * once, while ResumeTime starts a coroutine that waits before restoring speed. The flags
 * timeSlowing and resuming keep repeated calls from starting either change twice.
 */
#include "input/TimeController.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputAction.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"

namespace Torvik {

namespace {
constexpr float kPulseFrequency = 0.1f;
constexpr float kPulseAmplitude = 0.2f;
}  // namespace

void TimeController::Start() {
    // Must come before the step is saved below, so that a resume restores the step matched to the
    // display.
    if (SetFixedDelta) ApplyFixedDeltaFromRefreshRate();
    originalFixedDelta = engine::Time::fixedDeltaTime();
    audioSource = GetComponent<engine::AudioSource>();
}

// At time scale 0 the step follows the display alone, and a display that reports no rate counts
// as 72 Hz, so the step is never 0 and nothing divides by 0.
void TimeController::ApplyFixedDeltaFromRefreshRate() {
    const float rate = gameObject().world().Service<engine::XRDevices>().DisplayRefreshRate();
    const float scale = engine::Time::timeScale() > 0.0f ? engine::Time::timeScale() : 1.0f;
    const float period = rate > 0.0f && engine::IsFinite(rate) ? 1.0f / rate : kFallbackFixedStep;
    // A 90 Hz display at time scale 1 gives a step of about 0.0111 s.
    SetFixedStep(scale * period);
}

void TimeController::Update() {
    if (slowTimeTimer > 0.0f) {
        slowTimeTimer -= engine::Time::deltaTime();
        if (slowTimeTimer <= 0.0f) {
            slowTimeTimer = 0.0f;
            // ResumeTime returns early while the object's sound is playing; this flag makes later
            // frames try again when input is not checked.
            resumePending = true;
            ResumeTime();
            return;
        }
        SlowTime();
        return;
    }
    if (CheckInput) {
        resumePending = false;
        if (SlowTimeInputDown() || ForceTimeScale)
            SlowTime();
        else
            ResumeTime();
    } else if (resumePending) {
        ResumeTime();
    }
}

bool TimeController::SlowTimeInputDown() const {
    const InputBridge* bridge = InputBridge::Existing();
    if (YKeySlowsTime && bridge && bridge->YButton) return true;
    return SlowTimeAction && SlowTimeAction->ReadFloat() > 0.0f;
}

void TimeController::SlowTime() {
    // Update calls this on every slowed frame, so the sound and pulse must not start again.
    if (timeSlowing) return;
    if (engine::AudioSource* source = audioSource.get(); source && SlowTimeClip) {
        source->clip = SlowTimeClip;
        source->Play();
    }
    PulseLeftController();
    engine::Time::SetTimeScale(SlowTimeScale);
    // A step of 0.02 at scale 0.5 becomes 0.01, which keeps the number of physics steps per real
    // second unchanged.
    SetFixedStep(originalFixedDelta * engine::Time::timeScale());
    timeSlowing = true;
}

void TimeController::SlowTime(float seconds) {
    if (seconds > 0.0f) slowTimeTimer += seconds;
}

void TimeController::ResumeTime() {
    if (!timeSlowing) {
        resumePending = false;
        return;
    }
    if (OwnSourcePlaying() || resuming) return;
    resumePending = false;
    resumeRoutine = StartCoroutine(ResumeTimeRoutine());
}

engine::Routine TimeController::ResumeTimeRoutine() {
    resuming = true;
    if (engine::AudioSource* source = audioSource.get(); source && SpeedupTimeClip) {
        source->clip = SpeedupTimeClip;
        source->Play();
    }
    PulseLeftController();
    // Time stays slow during the wait, and timeSlowing stays true, so calls to SlowTime in that
    // span do nothing.
    co_await engine::WaitForSeconds(kResumeDelay);
    engine::Time::SetTimeScale(1.0f);
    SetFixedStep(originalFixedDelta);
    timeSlowing = false;
    resuming = false;
}

// The pulse lasts as long as the speed-up sound; without that sound there is no pulse.
void TimeController::PulseLeftController() {
    if (!SpeedupTimeClip) return;
    if (InputBridge* bridge = InputBridge::Existing())
        bridge->VibrateController(kPulseFrequency, kPulseAmplitude, SpeedupTimeClip->length(),
                                  ControllerHand::Left);
}

// The engine refuses a step of 0 (a slow scale of 0); the step in force then stays.
void TimeController::SetFixedStep(float seconds) {
    if (seconds > 0.0f && engine::IsFinite(seconds)) engine::Time::SetFixedDeltaTime(seconds);
}

bool TimeController::OwnSourcePlaying() const {
    const engine::AudioSource* source = audioSource.get();
    return source && source->isPlaying();
}

}  // namespace Torvik
