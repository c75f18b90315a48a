#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class CanvasScaler;
class Text;
}  // namespace engine

namespace Torvik {

class GrabbablesInTrigger;
class SnapZone;

// A ring on a snap zone that grows and lights up while an object can be snapped into the zone.
class SnapZoneRingHelper : public engine::Behaviour {
public:
    engine::Ref<SnapZone> Snap;
    engine::Color RestingColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color ValidSnapColor{1.0f, 1.0f, 1.0f, 1.0f};
    float RestingScale = 1000.0f;   // pixels per unit
    float ValidSnapScale = 800.0f;  // pixels per unit
    float ScaleSpeed = 50.0f;       // per second

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    bool ValidSnap() const { return validSnap; }

private:
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Text> text;
    engine::Ref<GrabbablesInTrigger> zoneCollector;
    bool validSnap = false;
};

}  // namespace Torvik
