#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Turns the object to face another, at once or smoothly, in the frame step, the late step or both.
class LookAtTransform : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> LookAt;
    bool UseLerp = true;
    float Speed = 20.0f;
    bool UseUpdate = false;
    bool UseLateUpdate = true;

    void Update() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void Face();
};

}  // namespace Torvik
