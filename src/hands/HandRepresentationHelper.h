#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Hides one hand's representation while it is close to another.
class HandRepresentationHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> HandToToggle;
    engine::Ref<engine::Transform> OtherHandTransform;
    float DistanceToShow = 0.1f;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
