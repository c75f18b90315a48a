#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

class Grabbable;

// Turns a graphic towards a handle (towards the hand while it is held), within a range of local yaw.
class HandleGFXHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> LookAt;
    engine::Ref<Grabbable> HandleGrabbable;
    float Speed = 5.0f;        // per second
    float LocalYMin = 215.0f;  // degrees
    float LocalYMax = 270.0f;  // degrees

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    engine::Transform* Target(bool& held) const;

    engine::Vector3 startEuler{0.0f};
};

}  // namespace Torvik
