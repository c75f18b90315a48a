/*
 * Grab and snap-zone events turn the scope camera on and off through SwitchScope, while Update
 * compares the two cameras' distance each frame and suspends the main camera when they are too far
 * apart.
 */
#include "weapons/WeaponScope.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace Torvik {

void WeaponScope::OnCopied(engine::CopyMap& map) {
    map.Remap(scopeCamera);
}

void WeaponScope::Start() {
    if (camera.Check(scopeCamera != nullptr, *this)) scopeCamera->SetEnabled(false);
    mainCamera = engine::Camera::main();
}

void WeaponScope::SwitchScope(bool on) {
    if (camera.Check(scopeCamera != nullptr, *this)) scopeCamera->SetEnabled(on);
}

void WeaponScope::OnGrab(Grabber* grabber) {
    SwitchScope(true);
    GrabbableEvents::OnGrab(grabber);
}

void WeaponScope::OnSnapZoneEnter() {
    SwitchScope(true);
    GrabbableEvents::OnSnapZoneEnter();
}

void WeaponScope::OnRelease() {
    SwitchScope(false);
    GrabbableEvents::OnRelease();
}

void WeaponScope::OnSnapZoneExit() {
    SwitchScope(false);
    GrabbableEvents::OnSnapZoneExit();
}

void WeaponScope::Update() {
    engine::Camera* scope = scopeCamera.get();
    engine::Camera* view = mainCamera.get();
    if (!scope || !view) return;
    float distance = engine::Distance(scope->transform().position(), view->transform().position());
    // The flag records that this component switched the main camera off, so it only switches back
    // on what it took away. With a limit of 10, a distance of 10.5 switches it off and 9.9 brings
    // it back; exactly 10 changes nothing.
    if (!mainCameraDisabled) {
        if (scope->enabled() && distance > MaxCameraDistance) {
            view->SetEnabled(false);
            mainCameraDisabled = true;
        }
    } else if (distance < MaxCameraDistance) {
        view->SetEnabled(true);
        mainCameraDisabled = false;
    }
}

}  // namespace Torvik
