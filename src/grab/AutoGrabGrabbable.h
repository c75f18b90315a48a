#pragma once
#include "grab/GrabbableEvents.h"

namespace Torvik {

// Jumps into any empty hand that comes near enough to make it the hand's closest candidate.
class AutoGrabGrabbable : public GrabbableEvents {
public:
    void OnBecomesClosestGrabbable(Grabber* grabber) override;
    using GrabbableEvents::OnBecomesClosestGrabbable;
};

}  // namespace Torvik
