#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace Torvik {

// Keeps a two-point line from its own object to another transform.
class LineToTransform : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> ConnectTo;

    void LateUpdate() override;
    void UpdateLine();

private:
    engine::Ref<engine::LineRenderer> line;
};

}  // namespace Torvik
