#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {

class LineToTransform;

// Keeps a label at an offset from a target, facing the head camera, hidden beyond a viewing
// distance, with a line back to the target.
class Tooltip : public engine::Behaviour {
public:
    // In the target's local space.
    engine::Vector3 TipOffset{1.5f, 0.2f, 0.0f};
    // Make the height part of the offset vertical in the world, whatever the target's tilt.
    bool UseWorldYAxis = true;
    float MaxViewDistance = 10.0f;
    // The target.
    engine::Ref<engine::Transform> DrawLineTo;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    // --- Overridable operations ---
    virtual void UpdateTooltipPosition();

private:
    engine::Ref<engine::GameObject> labelChild;
    engine::Ref<LineToTransform> line;
    engine::Ref<engine::Transform> cameraTransform;
};

}  // namespace Torvik
