#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
class PointerEventData;
}  // namespace engine

namespace Torvik {

// A cube of the demonstration scene that shows ActiveMaterial while activated by a pointer,
// HighlightMaterial while one hovers over it, and its own material otherwise. The operations are
// bound to its pointer events; the event record is not read.
class DemoCube : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> HighlightMaterial;
    std::shared_ptr<engine::Material> ActiveMaterial;

    void SetActive(engine::PointerEventData& eventData);
    void SetInactive(engine::PointerEventData& eventData);
    void SetHovering(engine::PointerEventData& eventData);
    void ResetHovering(engine::PointerEventData& eventData);

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void UpdateMaterial();

    bool active = false;
    bool hovering = false;
    std::shared_ptr<engine::Material> defaultMaterial;
    engine::Ref<engine::MeshRenderer> meshRenderer;
};

}  // namespace Torvik
