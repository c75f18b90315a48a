#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"

namespace engine {
class LineRenderer;
}

namespace Torvik {

// A curved line from the object to the hand that could grab it, or to the hand pulling it from a
// distance. Drawn after all frame updates.
class GrabbableBezierLine : public GrabbableEvents {
public:
    bool HighlightOnGrabbable = true;
    bool HighlightOnRemoteGrabbable = true;
    // None: the line renderer on this object.
    engine::Ref<engine::LineRenderer> LineToDraw;
    int SegmentCount = 100;
    float LerpAmount = 0.5f;
    float HeightAdjustment = 0.5f;  // metres

    void Start() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    void OnGrab(Grabber* grabber) override;
    void OnBecomesClosestGrabbable(Grabber* grabber) override;
    void OnNoLongerClosestGrabbable(Grabber* grabber) override;
    void OnBecomesClosestRemoteGrabbable(Grabber* grabber) override;
    void OnNoLongerClosestRemoteGrabbable(Grabber* grabber) override;
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;

    void HighlightItem(Grabber* grabber);
    void UnhighlightItem();

private:
    void SetLineShown(bool shown);
    void DrawCurveTo(const engine::Vector3& hand);

    engine::Ref<Grabber> highlightGrabber;
};

}  // namespace Torvik
