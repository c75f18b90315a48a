/*
 * Locks all six axes by giving each an equal lower and upper limit.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

void FixedJoint::ConfigureAxes(btGeneric6DofSpring2Constraint& constraint, float /*dt*/) {
    for (int i = 0; i < 6; ++i)
        constraint.setLimit(i, 0.0f, 0.0f);
}

}  // namespace engine
