#pragma once
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

// Lets the pointer hit the graphics of the canvas on its object (not those of a canvas nested
// inside it): active, enabled ray-cast targets not under a canvas group that blocks no rays, whose
// rectangle holds the point where the ray meets their plane within the event camera's clip planes.
// The event camera is the canvas's; without one nothing is hit.
class GraphicRaycaster : public BaseRaycaster {
public:
    // Skip graphics seen from behind: the ray must run along their forward axis.
    bool ignoreReversedGraphics = true;

    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;

private:
    Canvas* canvas() const;
};

}  // namespace engine
