/*
 * Copies the tiling and offset to the renderer's material once at start, so later edits to these
 * fields do not reach the material.
 */
#include "input/ScaleMaterialHelper.h"

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Torvik {

void ScaleMaterialHelper::Start() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    std::shared_ptr<engine::Material> material = renderer->material();
    if (!material) return;
    material->mainTextureScale = Tiling;
    material->mainTextureOffset = Offset;
}

}  // namespace Torvik
