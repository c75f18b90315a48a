#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "input/InputEnums.h"

namespace Torvik {

class Grabbable;
class Grabber;
class InputBridge;

// Base of the behaviours that react to a grabbable being grabbed, released, approached or used.
// The grabbable on the same object calls the grab, release and held-input callbacks; the hands
// call the closest-candidate callbacks.
class GrabbableEvents : public engine::Behaviour {
public:
    void Awake() override;

    virtual void OnGrab(Grabber* grabber);
    virtual void OnRelease() {}
    virtual void OnBecomesClosestGrabbable(ControllerHand) {}
    virtual void OnBecomesClosestGrabbable(Grabber*) {}
    virtual void OnNoLongerClosestGrabbable(ControllerHand) {}
    virtual void OnNoLongerClosestGrabbable(Grabber*) {}
    virtual void OnBecomesClosestRemoteGrabbable(ControllerHand) {}
    virtual void OnBecomesClosestRemoteGrabbable(Grabber*) {}
    virtual void OnNoLongerClosestRemoteGrabbable(ControllerHand) {}
    virtual void OnNoLongerClosestRemoteGrabbable(Grabber*) {}
    virtual void OnGrip(float) {}
    virtual void OnTrigger(float) {}
    virtual void OnTriggerDown() {}
    virtual void OnTriggerUp() {}
    virtual void OnButton1() {}
    virtual void OnButton1Down() {}
    virtual void OnButton1Up() {}
    virtual void OnButton2() {}
    virtual void OnButton2Down() {}
    virtual void OnButton2Up() {}
    virtual void OnSnapZoneEnter() {}
    virtual void OnSnapZoneExit() {}

protected:
    engine::Ref<Grabbable> grab;
    engine::Ref<Grabber> thisGrabber;
    engine::Ref<InputBridge> input;
};

}  // namespace Torvik
