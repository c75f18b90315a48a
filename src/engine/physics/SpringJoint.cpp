#include "engine/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

// The 6-dof is only the carrier of the pair (and its collision switch): every axis is free.
void SpringJoint::ConfigureAxes(btGeneric6DofSpring2Constraint& constraint, float /*dt*/) {
    for (int i = 0; i < 6; ++i)
        constraint.setLimit(i, 1.0f, -1.0f);
}

void SpringJoint::ApplyDrives(float dt) {
    Vector3 own = OwnFrameWorld().position;
    Vector3 offset = own - ConnectedFrameWorld().position;
    float distance = Magnitude(offset);
    float low = std::min(minDistance, maxDistance), high = std::max(minDistance, maxDistance);
    float error = 0.0f;
    if (distance > high + tolerance)
        error = distance - high;
    else if (distance < low - tolerance)
        error = distance - low;
    else
        return;
    if (distance < 1e-6f) return;  // no direction to push along
    Vector3 direction = offset / distance;
    float speed = Dot(RelativePointVelocity(own), direction);
    DriveLinear(direction, error, speed, spring, damper, Infinity, dt);
}

}  // namespace engine
