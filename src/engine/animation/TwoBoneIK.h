#pragma once
#include "engine/Math.h"

namespace engine {

class Transform;

// Analytic two-bone IK shared by the humanoid IK pass and the two-bone constraint.
//
// Turns root and mid (in world space) so that tip lies on target; out of reach the limb is
// straight and points at the target. The mid joint bends towards bendDirection (its part across the
// root-to-target line); where that is undefined, towards the side the mid joint is on now, then
// towards fallbackBend. Returns false and leaves the limb alone for a degenerate limb (a bone
// shorter than 1e-6) or a non-finite target.
bool SolveTwoBoneIK(Transform& root, Transform& mid, Transform& tip, const Vector3& target,
                    const Vector3& bendDirection, const Vector3& fallbackBend = Vec3::forward);

// The rotation turning direction from onto direction to, exact also for tiny angles (the general
// helper snaps those to identity, which would cost a long limb a millimetre).
Quaternion PreciseFromToRotation(const Vector3& from, const Vector3& to);

}  // namespace engine
