/*
 * Computes world bounds from the shared mesh's own box, placed by the root bone if set, and remaps
 * bone references after a copy.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/World.h"

namespace engine {

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return Bounds(transform().position(), Vector3(0.0f));
    const Transform& frame = rootBone ? *rootBone : transform();
    return TransformBounds(frame.localToWorldMatrix(), sharedMesh->bounds());
}

void SkinnedMeshRenderer::OnCopied(CopyMap& map) {
    Renderer::OnCopied(map);
    map.Remap(bones);
    map.Remap(rootBone);
}

}  // namespace engine
