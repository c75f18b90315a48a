/*
 * Plants a foot target and moves it in arcs as the ground point under the body drifts away. Each
 * frame shows the position computed so far, casts a ray to decide whether a step begins, then
 * advances the step. stepProgress is the shared state: below 1 the foot is in the air, which also
 * holds back the other foot.
 */
#include "hands/IKFootSolver.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"

namespace Torvik {

using engine::Vector3;

namespace {
constexpr float kMinDirectionLength = 0.00001f;
// Directions within this many degrees of the body's forward (or backward) axis count as forward.
constexpr float kForwardCone = 50.0f;
}  // namespace

void IKFootSolver::Start() {
    // The local x offset, sign included, later places the ray to the matching side of the body.
    footSpacing = transform().localPosition().x;
    oldPosition = currentPosition = newPosition = transform().position();
    stepProgress = 1.0f;
}

void IKFootSolver::Update() {
    PlaceFoot();
    if (const engine::Transform* b = body.get()) {
        const Vector3 rayStart =
            b->position() + b->right() * footSpacing + engine::Vec3::up * rayStartYOffset;
        engine::RaycastHit hit;
        // Drift is measured from the landing point, not from the foot's current position.
        if (engine::Physics::Raycast(rayStart, engine::Vec3::down, hit, rayLength, terrainLayer) &&
            engine::Distance(newPosition, hit.point) > stepDistance && !OtherFootMoving() && !IsMoving())
            StartStepTowards(hit.point);
    }
    AdvanceStep();
}

void IKFootSolver::PlaceFoot() {
    transform().SetPosition(currentPosition + engine::Vec3::up * footYPosOffset);
    transform().SetLocalRotation(engine::Euler(footRotOffset));
}

void IKFootSolver::StartStepTowards(const Vector3& groundPoint) {
    stepProgress = 0.0f;
    Vector3 direction = groundPoint - currentPosition;
    direction.y = 0.0f;
    direction =
        engine::Magnitude(direction) < kMinDirectionLength ? Vector3(0.0f) : engine::Normalized(direction);
    // Both vectors in world space, so a turned body judges its steps as an unturned one does.
    const float angle = engine::Angle(body->forward(), direction);
    // With the 50 degree cone, 30 and 140 degrees both count as forward (140 is above 130), while
    // 90 is a side step.
    isMovingForward = angle > 180.0f - kForwardCone || angle < kForwardCone;
    // Overshoots the ground point: with a stepLength of 0.2 and no offset, ground 0.25 ahead gives
    // a landing 0.45 ahead.
    newPosition = groundPoint + direction * (isMovingForward ? stepLength : sideStepLength) + footOffset;
}

void IKFootSolver::AdvanceStep() {
    if (!IsMoving()) {
        oldPosition = newPosition;
        return;
    }
    const float t = engine::Clamp01(stepProgress);
    Vector3 position = engine::Lerp(oldPosition, newPosition, t);
    // The sine is 0 at both ends and 1 halfway, so the foot peaks at stepHeight when stepProgress
    // is 0.5. At a speed of 4 a step takes a quarter of a second.
    position.y += std::sin(stepProgress * engine::PI) * stepHeight;
    currentPosition = position;
    if (HasUsableSpeed())
        stepProgress += engine::Time::deltaTime() * speed;
    else
        stepProgress = 1.0f;
    // The last frame of a step would leave the foot short of its target, still in the air.
    if (!IsMoving()) currentPosition = newPosition;
}

// Without this check a speed of 0 would never finish the step and would block the other foot for
// good. The warning is logged once per component.
bool IKFootSolver::HasUsableSpeed() {
    if (speed > 0.0f) return true;
    if (!warnedAboutSpeed) {
        engine::Debug::LogWarning("IKFootSolver on " + name() +
                                  " has a speed of 0 or less; its steps land at once");
        warnedAboutSpeed = true;
    }
    return false;
}

bool IKFootSolver::OtherFootMoving() const {
    const IKFootSolver* other = otherFoot.get();
    return other && other->IsMoving();
}

void IKFootSolver::OnCopied(engine::CopyMap& map) {
    map.Remap(body);
    map.Remap(otherFoot);
}

}  // namespace Torvik
