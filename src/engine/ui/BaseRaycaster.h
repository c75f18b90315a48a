#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class PointerEventData;

// Something pointer rays can hit, seen through an event camera. While switched on it is one of its
// world's ray casters, which the event system asks in the order they were switched on.
class BaseRaycaster : public Component {
public:
    // Appends what a ray through the pointer's position meets, in the caster's own order.
    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    virtual Camera* eventCamera() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
