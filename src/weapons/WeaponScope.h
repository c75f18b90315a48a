#pragma once
#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class Camera;
}

namespace Torvik {

// Switches a scope's own camera on while the scoped item is held or sits in a snap zone, and the
// main camera off while the scope's is farther from it than MaxCameraDistance.
class WeaponScope : public GrabbableEvents {
public:
    engine::Ref<engine::Camera> scopeCamera;
    float MaxCameraDistance = 10.0f;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;
    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnSnapZoneEnter() override;
    void OnSnapZoneExit() override;

private:
    void SwitchScope(bool on);

    engine::Ref<engine::Camera> mainCamera;
    bool mainCameraDisabled = false;
    RequiredPartner camera{"WeaponScope", "scopeCamera", "the scope shows nothing"};
};

}  // namespace Torvik
