/*
 * Writes the chosen shadow casting mode to the referenced renderer once, on waking, and leaves
 * things alone when the reference is empty.
 */
#include "input/MeshVisibilityHelper.h"

#include "engine/World.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Torvik {

void MeshVisibilityHelper::Awake() {
    if (engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.get())
        renderer->shadowCastingMode = InitialShadowCastingMode;
}

void MeshVisibilityHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(skinnedMeshRenderer);
}

}  // namespace Torvik
