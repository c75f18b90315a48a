/*
 * Keeps two flags, set by the pointer operations, and derives the shown material from them after
 * each change. Start must have stored the renderer and its material before the default can be
 * restored.
 */
#include "input/DemoCube.h"

#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerEventData.h"

namespace Torvik {

void DemoCube::Start() {
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* renderer = meshRenderer.get()) defaultMaterial = renderer->sharedMaterial();
}

void DemoCube::SetActive(engine::PointerEventData&) {
    active = true;
    UpdateMaterial();
}

void DemoCube::SetInactive(engine::PointerEventData&) {
    active = false;
    UpdateMaterial();
}

void DemoCube::SetHovering(engine::PointerEventData&) {
    hovering = true;
    UpdateMaterial();
}

// Leaving also clears the active flag, so a cube left while pressed returns to its default
// material.
void DemoCube::ResetHovering(engine::PointerEventData&) {
    active = false;
    hovering = false;
    UpdateMaterial();
}

void DemoCube::UpdateMaterial() {
    // Without a renderer there is nothing to show it on.
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer) return;
    // Active outranks hovering: a cube that is both shows ActiveMaterial.
    if (active)
        renderer->SetMaterial(ActiveMaterial);
    else if (hovering)
        renderer->SetMaterial(HighlightMaterial);
    else
        renderer->SetMaterial(defaultMaterial);
}

void DemoCube::OnCopied(engine::CopyMap& map) {
    // Points a copy at its own renderer, so it doesn't recolour the original.
    map.Remap(meshRenderer);
}

}  // namespace Torvik
