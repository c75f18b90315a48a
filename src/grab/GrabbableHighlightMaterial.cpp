/*
 * Shows one of two material lists on a renderer. Becoming closest shows the highlight list, and
 * losing that place or being grabbed shows the standard one; both go through Show. Start must run
 * first to fill in a renderer and standard list that were left unset.
 */
#include "grab/GrabbableHighlightMaterial.h"

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Torvik {

void GrabbableHighlightMaterial::Start() {
    if (!Renderer) Renderer = GetComponentInChildren<engine::Renderer>();
    // The materials shown at start become the normal look, so they must be read before a highlight
    // replaces them.
    if (StandardMaterials.empty())
        if (engine::Renderer* renderer = Renderer.get()) StandardMaterials = renderer->sharedMaterials();
}

void GrabbableHighlightMaterial::OnCopied(engine::CopyMap& map) {
    map.Remap(Renderer);
}

// A list left empty swaps nothing: the renderer keeps what it shows.
void GrabbableHighlightMaterial::Show(const std::vector<std::shared_ptr<engine::Material>>& materials) {
    engine::Renderer* renderer = Renderer.get();
    if (renderer && !materials.empty()) renderer->SetSharedMaterials(materials);
}

void GrabbableHighlightMaterial::HighlightItem() {
    Show(HighlightMaterials);
}

void GrabbableHighlightMaterial::UnhighlightItem() {
    Show(StandardMaterials);
}

// A grab restores the standard look whatever the two switches say.
void GrabbableHighlightMaterial::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    UnhighlightItem();
}

void GrabbableHighlightMaterial::OnBecomesClosestGrabbable(ControllerHand) {
    if (HighlightOnGrabbable) HighlightItem();
}

void GrabbableHighlightMaterial::OnNoLongerClosestGrabbable(ControllerHand) {
    if (HighlightOnGrabbable) UnhighlightItem();
}

void GrabbableHighlightMaterial::OnBecomesClosestRemoteGrabbable(ControllerHand) {
    if (HighlightOnRemoteGrabbable) HighlightItem();
}

void GrabbableHighlightMaterial::OnNoLongerClosestRemoteGrabbable(ControllerHand) {
    if (HighlightOnRemoteGrabbable) UnhighlightItem();
}

}  // namespace Torvik
