#pragma once
#include "grab/GrabbableEvents.h"

namespace Torvik {

// The two highlight switches without a visible effect: the callbacks reach it and it shows nothing.
class GrabbableHighlight : public GrabbableEvents {
public:
    bool HighlightOnGrabbable = true;
    bool HighlightOnRemoteGrabbable = true;

    void HighlightItem() {}
    void UnhighlightItem() {}
};

}  // namespace Torvik
