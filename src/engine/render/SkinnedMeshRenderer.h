#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh deformed by a chain of bone transforms.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    bool updateWhenOffscreen = false;

    Bounds bounds() const override;
    void OnCopied(CopyMap& map) override;
};

}  // namespace engine
