/*
 * Turns the zone's current candidate into a visible signal: Update derives one flag from the zone
 * and drives the text's scale and colour with it. The ring does no searching itself and relies on
 * the ClosestGrabbable that SnapZone::Update refreshes.
 */
#include "grab/SnapZoneRingHelper.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/SnapZone.h"

namespace Torvik {

void SnapZoneRingHelper::Start() {
    canvasScaler = GetComponent<engine::CanvasScaler>();
    text = GetComponent<engine::Text>();
    if (SnapZone* zone = Snap.get()) zoneCollector = zone->GetComponent<GrabbablesInTrigger>();
}

void SnapZoneRingHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(Snap);
    map.Remap(canvasScaler);
    map.Remap(text);
    map.Remap(zoneCollector);
}

void SnapZoneRingHelper::Update() {
    const SnapZone* zone = Snap.get();
    // A zone without a collector gets no candidates, so the ring stays at rest.
    validSnap = zoneCollector && zone && !zone->HeldItem && zone->ClosestGrabbable;
    if (engine::CanvasScaler* scaler = canvasScaler.get()) {
        // At 0.01 s a frame t is 0.5, so the scale goes 1000, 900, 850 towards 800. From 0.02 s
        // on, the clamp makes it arrive in one frame.
        const float t = engine::Clamp01(engine::Time::deltaTime() * ScaleSpeed);
        scaler->dynamicPixelsPerUnit =
            engine::Lerp(scaler->dynamicPixelsPerUnit, validSnap ? ValidSnapScale : RestingScale, t);
    }
    if (engine::Text* label = text.get()) label->color = validSnap ? ValidSnapColor : RestingColor;
}

}  // namespace Torvik
