/*
 * Turns the object's forward direction a little towards the target each frame and builds the new
 * rotation from it. Without a target, or standing exactly at its position, the rotation stays as
 * it is.
 */
#include "input/RotateTowards.h"

#include <cmath>

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Torvik {

namespace {

// Turns the direction `from` towards `to` by at most maxRadians; the result has unit length.
engine::Vector3 TurnDirectionTowards(const engine::Vector3& from, const engine::Vector3& to,
                                     float maxRadians) {
    const engine::Vector3 a = engine::Normalized(from);
    const engine::Vector3 b = engine::Normalized(to);
    if (engine::IsZero(a)) return b;
    if (engine::IsZero(b)) return a;
    const float angle = engine::Angle(a, b) * engine::Deg2Rad;
    // A frame of 0.02 s allows 0.02 radians, about 1.15 degrees; a smaller remaining angle is
    // closed in full, so the turn cannot overshoot.
    if (angle <= maxRadians) return b;
    engine::Vector3 axis = engine::Cross(a, b);
    if (engine::IsZero(axis)) {
        // Opposite directions: any axis across them does.
        axis = engine::Cross(a, engine::Vec3::up);
        // When the direction is itself vertical, its cross product with up is zero as well, so
        // right serves instead.
        if (engine::IsZero(axis)) axis = engine::Cross(a, engine::Vec3::right);
    }
    return engine::Normalized(engine::AngleAxis(maxRadians * engine::Rad2Deg, engine::Normalized(axis)) * a);
}

}  // namespace

void RotateTowards::Update() {
    const engine::Transform* target = TargetTransform.get();
    if (!target) return;
    engine::Transform& t = transform();
    const engine::Vector3 toTarget = target->position() - t.position();
    if (engine::IsZero(toTarget)) return;
    const engine::Vector3 facing = TurnDirectionTowards(t.forward(), toTarget, engine::Time::deltaTime());
    t.SetRotation(engine::LookRotation(facing, engine::Vec3::up, t.rotation()));
}

void RotateTowards::OnCopied(engine::CopyMap& map) {
    map.Remap(TargetTransform);
}

}  // namespace Torvik
