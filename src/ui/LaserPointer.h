#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace Torvik {

// A laser from the object along its forward axis to the first surface within range (trigger
// colliders let it pass), with an optional marker at the hit point.
class LaserPointer : public engine::Behaviour {
public:
    float MaxRange = 25.0f;
    int ValidLayers = 0;
    engine::Ref<engine::Transform> LaserEnd;
    bool UseLineRenderer = true;
    bool Active = true;

    void Start() override;
    void LateUpdate() override;

private:
    void SetLaserEnd(bool active);

    engine::Ref<engine::LineRenderer> line;
};

}  // namespace Torvik
