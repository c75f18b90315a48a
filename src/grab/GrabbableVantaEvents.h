#pragma once
#include "grab/GrabEventTypes.h"
#include "grab/GrabbableEvents.h"

namespace Torvik {

// Forwards every grab callback to a scene-bound callback list, so a scene can react to a grabbable
// without code of its own.
class GrabbableVantaEvents : public GrabbableEvents {
public:
    GrabberEvent onGrab;
    PlainEvent onRelease;
    PlainEvent onBecomesClosestGrabbable;
    PlainEvent onNoLongerClosestGrabbable;
    PlainEvent onBecomesClosestRemoteGrabbable;
    PlainEvent onNoLongerClosestRemoteGrabbable;
    FloatEvent onGrip;
    FloatEvent onTrigger;
    PlainEvent onTriggerDown;
    PlainEvent onTriggerUp;
    PlainEvent onButton1;
    PlainEvent onButton1Down;
    PlainEvent onButton1Up;
    PlainEvent onButton2;
    PlainEvent onButton2Down;
    PlainEvent onButton2Up;
    PlainEvent onSnapZoneEnter;
    PlainEvent onSnapZoneExit;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnBecomesClosestGrabbable(ControllerHand hand) override;
    void OnNoLongerClosestGrabbable(ControllerHand hand) override;
    void OnBecomesClosestRemoteGrabbable(ControllerHand hand) override;
    void OnNoLongerClosestRemoteGrabbable(ControllerHand hand) override;
    void OnGrip(float value) override;
    void OnTrigger(float value) override;
    void OnTriggerDown() override;
    void OnTriggerUp() override;
    void OnButton1() override;
    void OnButton1Down() override;
    void OnButton1Up() override;
    void OnButton2() override;
    void OnButton2Down() override;
    void OnButton2Up() override;
    void OnSnapZoneEnter() override;
    void OnSnapZoneExit() override;

    // The Grabber variants stay the base's (the lists above take no hand).
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;
};

}  // namespace Torvik
