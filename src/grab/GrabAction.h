#pragma once
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"
#include "grab/GrabbableEvents.h"

namespace Torvik {

// Makes a grabbable a grab-activated switch: a grab fires OnGrabEvent (at most every 0.2 s) and
// the object leaves the hand at once, so it is never carried.
class GrabAction : public GrabbableEvents {
public:
    GrabberEvent OnGrabEvent;

    void OnGrab(Grabber* grabber) override;

private:
    engine::Ref<Grabbable> grabbable;
    float lastGrabActionTime = 0.0f;
    float grabAgainDelay = 0.2f;
};

}  // namespace Torvik
