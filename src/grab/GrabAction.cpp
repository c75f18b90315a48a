/*
 * Drops the object on each grab, then fires OnGrabEvent if the hand is free and the delay has
 * passed.
 */
#include "grab/GrabAction.h"

#include "engine/GameObject.h"

#include "engine/Time.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

void GrabAction::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    if (!grabbable) grabbable = GetComponent<Grabbable>();
    if (Grabbable* own = grabbable.get()) own->DropItem(grabber, false, false);
    if (!grabber || grabber->RemoteGrabbingItem() || grabber->HoldingItem() || !OnGrabEvent.HasListeners())
        return;
    float now = engine::Time::time();
    // Only a fired event moves the stamp: after one at 1.0 s, a grab at 1.1 s is swallowed and one
    // at 1.25 s fires.
    if (now - lastGrabActionTime < grabAgainDelay) return;
    OnGrabEvent.Invoke(grabber);
    lastGrabActionTime = now;
}

}  // namespace Torvik
