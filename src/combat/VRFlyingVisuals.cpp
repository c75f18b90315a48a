/*
 * Start fixes a local base position at the hover height and takes the main camera as the target to
 * face. Update then rebuilds the position from that base and turns the object a little towards the
 * camera.
 */
#include "combat/VRFlyingVisuals.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void VRFlyingVisuals::Start() {
    const engine::Vector3 local = transform().localPosition();
    base = engine::Vector3(local.x, hoverHeight, local.z);
    transform().SetLocalPosition(base);
    if (engine::Camera* camera = engine::Camera::main()) lookTarget = &camera->transform();
}

void VRFlyingVisuals::Update() {
    const float bob = bobbingAmount * std::sin(engine::Time::time() * bobbingSpeed);
    // Computed from the base rather than added to the last position, so the bobbing cannot drift.
    transform().SetLocalPosition(engine::Vector3(base.x, hoverHeight + bob, base.z));
    if (lookAtPlayer) FaceTarget();
}

void VRFlyingVisuals::FaceTarget() {
    const engine::Transform* target = lookTarget.get();
    if (!target) return;
    engine::Vector3 flat = engine::Normalized(target->position() - transform().position());
    flat.y = 0.0f;
    // A target straight above or below leaves no horizontal direction to turn to.
    if (engine::SqrMagnitude(flat) < 1e-6f) return;
    // Covers a share of the remaining angle: a frame of 0.02 seconds turns it by a tenth.
    transform().SetRotation(engine::Slerp(transform().rotation(), engine::LookRotation(flat),
                                          engine::Time::deltaTime() * kTurnRate));
}

void VRFlyingVisuals::OnCopied(engine::CopyMap& map) {
    map.Remap(lookTarget);
}

}  // namespace game
