#pragma once
#include "engine/ui/BaseRaycaster.h"

namespace engine {

// Lets the pointer hit colliders through the camera on its object: every collider on a layer of
// both the camera's culling mask and `eventMask`, nearest first, up to the far clip plane. Whether
// triggers count follows the physics queries' global setting.
class PhysicsRaycaster : public BaseRaycaster {
public:
    int eventMask = ~0;

    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
};

}  // namespace engine
