/*
 * Moves a trolley between two end points in response to the holder's trigger and buttons. A
 * trigger value above one half or button 2 heads for the end, button 1 for the start, and each
 * call takes one step through MoveTrolley. The time and direction stored there drive the sound in
 * Update, which stops once no step has come within the sound window.
 */
#include "player/Zipline.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik {
namespace {
constexpr float kTriggerRuns = 0.5f;
constexpr float kBackwardPitch = 0.95f;
constexpr float kPulse = 0.1f;  // frequency, amplitude and duration of the move's pulse
}  // namespace

void Zipline::Start() {
    if (const engine::Transform* end = ZiplineEnd.get()) transform().LookAt(*end);
    audioSource = GetComponent<engine::AudioSource>();
}

void Zipline::OnTrigger(float value) {
    if (value > kTriggerRuns) MoveTrolley(ZiplineEnd.get(), true);
    GrabbableEvents::OnTrigger(value);
}

void Zipline::OnButton1() {
    MoveTrolley(ZiplineStart.get(), false);
    GrabbableEvents::OnButton1();
}

void Zipline::OnButton2() {
    MoveTrolley(ZiplineEnd.get(), true);
    GrabbableEvents::OnButton2();
}

void Zipline::MoveTrolley(const engine::Transform* target, bool forward) {
    if (!target) return;
    lastMoveTime = engine::Time::time();
    movingForward = forward;
    engine::Transform& trolley = transform();
    const engine::Vector3 position = trolley.position();
    const engine::Vector3 goal = target->position();
    // Backwards the trolley looks away from the start, so it keeps facing the end.
    trolley.LookAt(forward ? goal : 2.0f * position - goal);
    // Linear mode steps a set distance and stops at the goal. The other mode covers a share of the
    // remaining way, 2 percent for speed 1 and a frame of 0.02 seconds, so the trolley slows as it
    // nears; the clamp to 1 prevents overshooting.
    if (UseLinearMovement)
        trolley.SetPosition(
            engine::MoveTowards(position, goal, ZiplineSpeed * engine::Time::fixedDeltaTime()));
    else
        trolley.SetPosition(engine::Lerp(
            position, goal, engine::Clamp(ZiplineSpeed * engine::Time::deltaTime(), 0.0f, 1.0f)));
    if (InputBridge* bridge = input.get())
        if (const Grabber* hand = thisGrabber.get())
            bridge->VibrateController(kPulse, kPulse, kPulse, hand->HandSide);
}

void Zipline::Update() {
    UpdateSound();
}

void Zipline::UpdateSound() {
    engine::AudioSource* sound = audioSource.get();
    if (!sound) return;
    if (engine::Time::time() - lastMoveTime < kSoundWindow) {
        const float scale = engine::Time::timeScale();
        // The pitch follows the time scale: at half speed it is 0.5 forwards and 0.475 backwards.
        sound->pitch = movingForward ? scale : kBackwardPitch * scale;
        if (!sound->isPlaying()) sound->Play();
    } else if (sound->isPlaying()) {
        sound->Stop();
    }
}

void Zipline::OnCopied(engine::CopyMap& map) {
    map.Remap(ZiplineStart);
    map.Remap(ZiplineEnd);
    map.Remap(audioSource);
}

}  // namespace Torvik
