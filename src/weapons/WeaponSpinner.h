#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "grab/GrabbableEvents.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Spins a weapon's graphics once around their local x axis, the way the holding hand turns.
class WeaponSpinner : public GrabbableEvents {
public:
    engine::Ref<engine::Transform> GraphicsTransform;
    bool SpinOnButton1 = true;
    float SpinSpeed = 720.0f;

    void OnButton1Down() override;
    void OnCopied(engine::CopyMap& map) override;

    // Starts a spin whether or not one runs.
    void DoSpin();
    bool IsSpinning() const { return isSpinning; }

private:
    engine::Routine SpinGunRoutine();

    bool isSpinning = false;
    RequiredPartner graphics{"WeaponSpinner", "GraphicsTransform", "it does not spin"};
};

}  // namespace Torvik
