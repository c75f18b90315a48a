/*
 * Start records the local pose, and ApplyLocks writes the locked axes of it back in both
 * FixedUpdate and LateUpdate. A lock switched on later pulls the object back to its pose at Start,
 * not to where it was when the lock was set.
 */
#include "controls/JointHelper.h"

#include "engine/Transform.h"

namespace Torvik {

using engine::Vector3;

namespace {

// The locked axes from `locked`, the others from `current`.
Vector3 Pick(const Vector3& current, const Vector3& locked, bool x, bool y, bool z) {
    // With only y locked, current (1, 2, 3) and locked (0, 5, 0) give (1, 5, 3).
    return Vector3(x ? locked.x : current.x, y ? locked.y : current.y, z ? locked.z : current.z);
}

}  // namespace

void JointHelper::Start() {
    lockedLocalPosition = transform().localPosition();
    lockedLocalEuler = transform().localEulerAngles();
    lockedLocalScale = transform().localScale();
}

void JointHelper::FixedUpdate() {
    ApplyLocks();
}

void JointHelper::LateUpdate() {
    ApplyLocks();
}

void JointHelper::ApplyLocks() {
    engine::Transform& t = transform();
    // A group with no locked axis is not written at all.
    if (LockXPosition || LockYPosition || LockZPosition)
        t.SetLocalPosition(
            Pick(t.localPosition(), lockedLocalPosition, LockXPosition, LockYPosition, LockZPosition));
    if (LockXScale || LockYScale || LockZScale)
        t.SetLocalScale(Pick(t.localScale(), lockedLocalScale, LockXScale, LockYScale, LockZScale));
    if (LockXRotation || LockYRotation || LockZRotation)
        t.SetLocalEulerAngles(
            Pick(t.localEulerAngles(), lockedLocalEuler, LockXRotation, LockYRotation, LockZRotation));
}

}  // namespace Torvik
