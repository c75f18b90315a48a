#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace Torvik {

// Swaps a renderer's materials while the object is the closest (near or remote) grabbable of a hand.
class GrabbableHighlightMaterial : public GrabbableEvents {
public:
    bool HighlightOnGrabbable = true;
    bool HighlightOnRemoteGrabbable = true;
    std::vector<std::shared_ptr<engine::Material>> StandardMaterials;
    std::vector<std::shared_ptr<engine::Material>> HighlightMaterials;
    // None: the first renderer on the object or its children.
    engine::Ref<engine::Renderer> Renderer;

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

    void OnGrab(Grabber* grabber) override;
    void OnBecomesClosestGrabbable(ControllerHand hand) override;
    void OnNoLongerClosestGrabbable(ControllerHand hand) override;
    void OnBecomesClosestRemoteGrabbable(ControllerHand hand) override;
    void OnNoLongerClosestRemoteGrabbable(ControllerHand hand) override;
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;

    void HighlightItem();
    void UnhighlightItem();

private:
    void Show(const std::vector<std::shared_ptr<engine::Material>>& materials);
};

}  // namespace Torvik
