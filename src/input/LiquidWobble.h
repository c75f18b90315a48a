#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Renderer;
}

namespace Torvik {

// Makes the liquid in a container slosh: the container's motion becomes two decaying, oscillating
// amounts written to its own material's "_WobbleX" and "_WobbleZ" each frame. Containers sharing
// a material wobble independently (each writes its renderer's own copy).
class LiquidWobble : public engine::Behaviour {
public:
    float MaxWobble = 0.03f;
    float WobbleSpeed = 1.0f;
    float Recovery = 1.0f;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    float wobbleX = 0.0f;
    float wobbleZ = 0.0f;
    float wobbleToAddX = 0.0f;
    float wobbleToAddZ = 0.0f;

private:
    void Kick(float dt);

    engine::Ref<engine::Renderer> liquidRenderer;
    engine::Vector3 lastPosition{0.0f};
    engine::Vector3 velocity{0.0f};
    engine::Vector3 lastRotation{0.0f};
    engine::Vector3 angularVelocity{0.0f};
    float pulse = 0.0f;
    float elapsed = 0.5f;
};

}  // namespace Torvik
