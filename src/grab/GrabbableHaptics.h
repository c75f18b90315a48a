/*
 * Declares the vibration feedback for a grabbable: four switches choose which events pulse, and
 * three values shape the pulse for pickup and grab. The holder is tracked privately for
 * collisions. The using lines keep the Grabber overloads of the base visible, which the
 * ControllerHand overrides would otherwise hide.
 */
#pragma once
#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"

namespace Torvik {

// Pulses the controller of the hand that can grab, grabs or knocks the object against something.
class GrabbableHaptics : public GrabbableEvents {
public:
    bool HapticsOnValidPickup = true;
    bool HapticsOnValidRemotePickup = true;
    bool HapticsOnCollision = true;
    bool HapticsOnGrab = true;
    float VibrateFrequency = 0.3f;
    float VibrateAmplitude = 0.1f;
    float VibrateDuration = 0.1f;  // seconds

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnBecomesClosestGrabbable(ControllerHand hand) override;
    void OnBecomesClosestRemoteGrabbable(ControllerHand hand) override;
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void PulseHand(ControllerHand hand);

    engine::Ref<Grabber> currentGrabber;
};

}  // namespace Torvik
