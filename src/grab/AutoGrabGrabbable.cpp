/*
 * Has the notified grabber grab this component's `grab` object, unless either is null.
 */
#include "grab/AutoGrabGrabbable.h"

#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

void AutoGrabGrabbable::OnBecomesClosestGrabbable(Grabber* grabber) {
    if (grabber && grab) grabber->GrabGrabbable(grab.get());
}

}  // namespace Torvik
