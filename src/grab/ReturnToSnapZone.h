#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Torvik {

class Grabbable;
class SnapZone;

// Put on a grabbable: a short while after it is let go, flies it back into a chosen zone.
class ReturnToSnapZone : public engine::Behaviour {
public:
    engine::Ref<SnapZone> ReturnTo;
    float LerpSpeed = 15.0f;     // metres per second
    float ReturnDelay = 0.1f;    // seconds lying free before it starts back
    float SnapDistance = 0.05f;  // metres from the zone at which it snaps in

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    bool CanReturn() const;
    void FlyTowardsZone();
    void EndFlight();

    float returnTimer = 0.0f;
    engine::Ref<Grabbable> grabbable;
    engine::Ref<engine::Rigidbody> body;
    bool usedGravity = true;
    // Gravity is off for the flight: whoever ends the flight puts it back.
    bool flying = false;
};

}  // namespace Torvik
