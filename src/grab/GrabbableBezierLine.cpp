/*
 * Draws a curve from the object to a hand in two stages. The closest-item callbacks only record or
 * clear the hand; LateUpdate then picks the recorded hand, or else the one a remote grab is flying
 * to, and redraws or hides the line. Visibility set elsewhere therefore lasts only until the next
 * LateUpdate.
 */
#include "grab/GrabbableBezierLine.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

using engine::Vector3;

void GrabbableBezierLine::Start() {
    if (!LineToDraw) LineToDraw = GetComponent<engine::LineRenderer>();
    SetLineShown(false);
}

void GrabbableBezierLine::OnCopied(engine::CopyMap& map) {
    // The copy should draw with its own line, and no callback has named a hand for it yet.
    map.Remap(LineToDraw);
    highlightGrabber.reset();
}

void GrabbableBezierLine::SetLineShown(bool shown) {
    if (engine::LineRenderer* line = LineToDraw.get()) line->SetEnabled(shown);
}

void GrabbableBezierLine::HighlightItem(Grabber* grabber) {
    SetLineShown(true);
    highlightGrabber = grabber;
}

void GrabbableBezierLine::UnhighlightItem() {
    SetLineShown(false);
    highlightGrabber.reset();
}

void GrabbableBezierLine::OnGrab(Grabber* grabber) {
    // Ignores the highlight flags; otherwise the line would go on pointing at the hand that now
    // holds the object.
    UnhighlightItem();
    GrabbableEvents::OnGrab(grabber);
}

void GrabbableBezierLine::OnBecomesClosestGrabbable(Grabber* grabber) {
    if (HighlightOnGrabbable) HighlightItem(grabber);
}

void GrabbableBezierLine::OnNoLongerClosestGrabbable(Grabber*) {
    if (HighlightOnGrabbable) UnhighlightItem();
}

void GrabbableBezierLine::OnBecomesClosestRemoteGrabbable(Grabber* grabber) {
    if (HighlightOnRemoteGrabbable) HighlightItem(grabber);
}

void GrabbableBezierLine::OnNoLongerClosestRemoteGrabbable(Grabber*) {
    if (HighlightOnRemoteGrabbable) UnhighlightItem();
}

void GrabbableBezierLine::LateUpdate() {
    Grabber* target = highlightGrabber.get();
    Grabbable* item = grab.get();
    if (!target && item && item->RemoteGrabbing()) target = item->FlyingToGrabber();
    if (!target) {
        SetLineShown(false);
        return;
    }
    SetLineShown(true);
    DrawCurveTo(target->transform().position());
}

// A quadratic Bezier curve from the object to the hand, its control point part of the way along and
// raised; the last point stops one step short of the hand.
void GrabbableBezierLine::DrawCurveTo(const Vector3& hand) {
    engine::LineRenderer* line = LineToDraw.get();
    if (!line) return;
    const Vector3 p0 = transform().position();
    const Vector3 p2 = hand;
    // For an object at the origin, a hand at (2, 0, 0) and the default settings, this is (1, 0.5,
    // 0). The curve's middle then lies at (1, 0.25, 0), so it rises by half of HeightAdjustment.
    const Vector3 p1 = p0 + (p2 - p0) * engine::Clamp01(LerpAmount) + Vector3(0.0f, HeightAdjustment, 0.0f);
    // A negative count would turn into a huge size in the cast below; zero gives an empty line.
    const int count = std::max(SegmentCount, 0);
    std::vector<Vector3> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float u = 1.0f - t;
        points[static_cast<size_t>(i)] = u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
    }
    line->useWorldSpace = true;
    line->SetPositions(points);
}

}  // namespace Torvik
