/*
 * Finds the grabbable and the shared input once in Awake, and remembers the grabber passed to each
 * grab.
 */
#include "grab/GrabbableEvents.h"

#include "engine/GameObject.h"

#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik {

void GrabbableEvents::Awake() {
    grab = GetComponent<Grabbable>();
    input = &InputBridge::Instance();
}

void GrabbableEvents::OnGrab(Grabber* grabber) {
    thisGrabber = grabber;
}

}  // namespace Torvik
