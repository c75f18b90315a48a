#pragma once
#include "grab/GrabbableEvents.h"

namespace Torvik {

// Put on a grabbable: gives it a ring from the stored "RingHelper" template when it starts.
class GrabbableRingHelper : public GrabbableEvents {
public:
    bool RingOnValidPickup = true;
    float RingHelperScale = 0.2f;

    static constexpr const char* kTemplateName = "RingHelper";

    void Start() override;
};

}  // namespace Torvik
