#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Turns the object to face a target, at most one radian per second.
class RotateTowards : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> TargetTransform;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
