#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Drives a kinematic body to and fro along a straight rail: from where it starts to `Travel` away
// and back, once every `Period` seconds.
class RailCart : public engine::Behaviour {
public:
    engine::Vector3 Travel{1.0f, 0.0f, 0.0f};
    float Period = 6.0f;

    void Start() override;
    void FixedUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    engine::Ref<engine::Rigidbody> body;
    engine::Vector3 start{0.0f};
    float elapsed = 0.0f;
};

}  // namespace game
