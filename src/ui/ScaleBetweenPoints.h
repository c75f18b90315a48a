#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Stretches its object between two transforms (a beam, a rope): placed at their midpoint with its
// local z scale their distance, optionally turned from one to the other.
class ScaleBetweenPoints : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Begin;
    engine::Ref<engine::Transform> End;
    bool DoUpdate = true;
    bool DoLateUpdate = false;
    bool LookAtTarget = false;

    void Update() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void Stretch();
};

}  // namespace Torvik
