/*
 * Passes grab, closest-candidate, input and snap-zone callbacks on to callback lists. Each
 * override calls the GrabbableEvents handler first and then invokes its own list, so listeners run
 * after the base has handled the event. The overrides share no state, and the order inside each
 * one is the only order they keep.
 */
#include "grab/GrabbableVantaEvents.h"

namespace Torvik {

void GrabbableVantaEvents::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    onGrab.Invoke(grabber);
}

void GrabbableVantaEvents::OnRelease() {
    GrabbableEvents::OnRelease();
    onRelease.Invoke();
}

// The hand goes to the base handler only. The list takes no argument, so a listener cannot tell
// from the call which hand came near; the same holds for the other three closest-candidate
// overrides.
void GrabbableVantaEvents::OnBecomesClosestGrabbable(ControllerHand hand) {
    GrabbableEvents::OnBecomesClosestGrabbable(hand);
    onBecomesClosestGrabbable.Invoke();
}

void GrabbableVantaEvents::OnNoLongerClosestGrabbable(ControllerHand hand) {
    GrabbableEvents::OnNoLongerClosestGrabbable(hand);
    onNoLongerClosestGrabbable.Invoke();
}

void GrabbableVantaEvents::OnBecomesClosestRemoteGrabbable(ControllerHand hand) {
    GrabbableEvents::OnBecomesClosestRemoteGrabbable(hand);
    onBecomesClosestRemoteGrabbable.Invoke();
}

void GrabbableVantaEvents::OnNoLongerClosestRemoteGrabbable(ControllerHand hand) {
    GrabbableEvents::OnNoLongerClosestRemoteGrabbable(hand);
    onNoLongerClosestRemoteGrabbable.Invoke();
}

// The value goes through with no threshold, so a listener that wants a press has to compare it
// itself.
void GrabbableVantaEvents::OnGrip(float value) {
    GrabbableEvents::OnGrip(value);
    onGrip.Invoke(value);
}

void GrabbableVantaEvents::OnTrigger(float value) {
    GrabbableEvents::OnTrigger(value);
    onTrigger.Invoke(value);
}

void GrabbableVantaEvents::OnTriggerDown() {
    GrabbableEvents::OnTriggerDown();
    onTriggerDown.Invoke();
}

void GrabbableVantaEvents::OnTriggerUp() {
    GrabbableEvents::OnTriggerUp();
    onTriggerUp.Invoke();
}

void GrabbableVantaEvents::OnButton1() {
    GrabbableEvents::OnButton1();
    onButton1.Invoke();
}

void GrabbableVantaEvents::OnButton1Down() {
    GrabbableEvents::OnButton1Down();
    onButton1Down.Invoke();
}

void GrabbableVantaEvents::OnButton1Up() {
    GrabbableEvents::OnButton1Up();
    onButton1Up.Invoke();
}

void GrabbableVantaEvents::OnButton2() {
    GrabbableEvents::OnButton2();
    onButton2.Invoke();
}

void GrabbableVantaEvents::OnButton2Down() {
    GrabbableEvents::OnButton2Down();
    onButton2Down.Invoke();
}

void GrabbableVantaEvents::OnButton2Up() {
    GrabbableEvents::OnButton2Up();
    onButton2Up.Invoke();
}

void GrabbableVantaEvents::OnSnapZoneEnter() {
    GrabbableEvents::OnSnapZoneEnter();
    onSnapZoneEnter.Invoke();
}

void GrabbableVantaEvents::OnSnapZoneExit() {
    GrabbableEvents::OnSnapZoneExit();
    onSnapZoneExit.Invoke();
}

}  // namespace Torvik
