#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// Holds an object at a hover height, bobbing it up and down, and turns it to face the player.
class VRFlyingVisuals : public engine::Behaviour {
public:
    float hoverHeight = 2.5f;    // metres
    float bobbingAmount = 0.5f;  // metres
    float bobbingSpeed = 1.0f;   // radians per second
    bool lookAtPlayer = true;

    engine::Vector3 basePosition() const { return base; }

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr float kTurnRate = 5.0f;

    void FaceTarget();

    engine::Vector3 base{0.0f};  // local
    engine::Ref<engine::Transform> lookTarget;
};

}  // namespace game
