#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Torvik {

// Sets a skinned mesh's shadow casting when it wakes.
class MeshVisibilityHelper : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::ShadowCastingMode InitialShadowCastingMode = engine::ShadowCastingMode::On;

    void Awake() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
