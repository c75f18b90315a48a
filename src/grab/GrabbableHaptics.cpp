/*
 * Turns grab callbacks into controller vibration. Pickup and grab callbacks go through PulseHand
 * with the adjustable settings, while a collision uses its own fixed pulse on the holding hand.
 * That hand is remembered from OnGrab until OnRelease, so a knock outside that span stays silent.
 */
#include "grab/GrabbableHaptics.h"

#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik {

namespace {
// A knock of the held object always feels the same, whatever the pickup pulse is set to.
constexpr float kCollisionPulse = 0.1f;
}  // namespace

// The copy starts without a holder, or knocking it would vibrate the hand that holds the source
// object.
void GrabbableHaptics::OnCopied(engine::CopyMap& /*map*/) {
    currentGrabber.reset();
}

void GrabbableHaptics::PulseHand(ControllerHand hand) {
    if (InputBridge* bridge = input.get())
        bridge->VibrateController(VibrateFrequency, VibrateAmplitude, VibrateDuration, hand);
}

void GrabbableHaptics::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    currentGrabber = grabber;
    if (HapticsOnGrab && grabber) PulseHand(grabber->HandSide);
}

void GrabbableHaptics::OnRelease() {
    currentGrabber.reset();
}

void GrabbableHaptics::OnBecomesClosestGrabbable(ControllerHand hand) {
    if (HapticsOnValidPickup) PulseHand(hand);
}

void GrabbableHaptics::OnBecomesClosestRemoteGrabbable(ControllerHand hand) {
    if (HapticsOnValidRemotePickup) PulseHand(hand);
}

// All conditions must hold together: a remembered grabber alone is not enough, the item must also
// report BeingHeld.
void GrabbableHaptics::OnCollisionEnter(const engine::Collision& /*collision*/) {
    Grabber* holder = currentGrabber.get();
    InputBridge* bridge = input.get();
    Grabbable* item = grab.get();
    if (!HapticsOnCollision || !holder || !bridge || !item || !item->BeingHeld) return;
    bridge->VibrateController(kCollisionPulse, kCollisionPulse, kCollisionPulse, holder->HandSide);
}

}  // namespace Torvik
