/*
 * Turns a container's movement between frames into a decaying sine written to its material. Update
 * fades the stored amounts and writes the wave before Kick adds new motion, which therefore shows
 * one frame later. The pose is saved last, for the next difference.
 */
#include "input/LiquidWobble.h"

#include <cmath>

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"

namespace Torvik {

void LiquidWobble::Start() {
    liquidRenderer = GetComponent<engine::Renderer>();
}

void LiquidWobble::Update() {
    const float dt = gameObject().world().deltaTime();
    elapsed += dt;
    const float decay = engine::Clamp01(dt * Recovery);
    // With Recovery 1 and dt 0.02, an amount of 0.03 fades to 0.0294.
    wobbleToAddX = engine::Lerp(wobbleToAddX, 0.0f, decay);
    wobbleToAddZ = engine::Lerp(wobbleToAddZ, 0.0f, decay);
    pulse = 2.0f * engine::PI * WobbleSpeed;
    const float wave = std::sin(pulse * elapsed);
    wobbleX = wobbleToAddX * wave;
    wobbleZ = wobbleToAddZ * wave;
    if (engine::Renderer* renderer = liquidRenderer.get()) {
        if (auto material = renderer->material()) {
            material->SetFloat("_WobbleX", wobbleX);
            material->SetFloat("_WobbleZ", wobbleZ);
        }
    }
    // Must run before the saved pose is overwritten, or both differences would be zero.
    Kick(dt);
    lastPosition = transform().position();
    lastRotation = transform().eulerAngles();
}

void LiquidWobble::Kick(float dt) {
    // A frame without time (the game paused) carries no motion: the container may have been moved
    // while time stood still, and dividing by 0 would write no finite value.
    if (!(dt > 0.0f)) return;
    velocity = (lastPosition - transform().position()) / dt;
    angularVelocity = transform().eulerAngles() - lastRotation;
    // Limits each frame's kick, not the running sum. Without rotation and with MaxWobble 0.03,
    // speed 0.5 adds 0.015 and speed 2 adds 0.03.
    wobbleToAddX += engine::Clamp((velocity.x + 0.2f * angularVelocity.z) * MaxWobble, -MaxWobble, MaxWobble);
    wobbleToAddZ += engine::Clamp((velocity.z + 0.2f * angularVelocity.x) * MaxWobble, -MaxWobble, MaxWobble);
}

void LiquidWobble::OnCopied(engine::CopyMap& map) {
    map.Remap(liquidRenderer);
}

}  // namespace Torvik
