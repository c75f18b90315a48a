#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Keeps the object on a target's position (and rotation), optionally raised.
class FollowTransform : public engine::Behaviour {
public:
    bool UseUpdate = true;
    bool UseLateUpdate = false;
    engine::Ref<engine::Transform> FollowTarget;
    bool MatchRotation = true;
    bool UnparentOnStart = false;
    float YOffset = 0.0f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void Follow();
};

}  // namespace Torvik
