/*
 * Switches a target camera on or off each frame, depending on a renderer's visibility and the
 * distance to the main camera. Either check can only turn the camera off, so with both disabled it
 * stays on.
 */
#include "input/CameraDisabler.h"

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace Torvik {

void CameraDisabler::Awake() {
    mainCamera = engine::Camera::main();
}

void CameraDisabler::Update() {
    bool visible = true;
    if (MeshRenderCheck) {
        // A missing renderer counts as visible.
        if (const engine::MeshRenderer* renderer = RenderCheck.get()) visible = renderer->isVisible();
    }
    if (DistanceCheck && !WithinReachOfMainCamera()) visible = false;
    if (engine::Camera* camera = TargetCamera.get()) camera->SetEnabled(visible);
}

// Without a main camera there is no distance to judge, and the check is skipped.
bool CameraDisabler::WithinReachOfMainCamera() {
    // Retried here because Awake may have found no main camera, or the one it found may be gone.
    if (!mainCamera) mainCamera = engine::Camera::main();
    const engine::Camera* camera = mainCamera.get();
    if (!camera) return true;
    return engine::Distance(transform().position(), camera->transform().position()) <= MaxDistance;
}

void CameraDisabler::OnCopied(engine::CopyMap& map) {
    map.Remap(TargetCamera);
    map.Remap(RenderCheck);
}

}  // namespace Torvik
