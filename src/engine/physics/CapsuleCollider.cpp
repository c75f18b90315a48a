/*
 * Keeps the capsule's measurements within range and builds the Bullet capsule for its axis; each
 * accepted change ends in ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/Debug.h"
#include "engine/physics/PhysicsChecks.h"

namespace engine {
using namespace physics_detail;

void CapsuleCollider::SetCenter(const Vector3& value) {
    if (!RefuseNonFinite(value, *this, "capsule centre")) return;
    capsuleCenter = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    capsuleRadius = ClampPositive(value, *this, "capsule radius");
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    capsuleHeight = ClampPositive(value, *this, "capsule height");
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // The axis is used as a vector index below, so values outside 0 to 2 must never be stored.
    if (value < 0 || value > 2) {
        Debug::LogWarning("Physics: a capsule direction must be 0, 1 or 2; " + Describe(*this) + " keeps " +
                          std::to_string(axis));
        return;
    }
    axis = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateCollisionShape(const Vector3& lossyScale) const {
    Vector3 s = glm::abs(lossyScale);
    float along = s[axis];
    // A capsule stays round, so the larger of the two cross scales sets its radius.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(capsuleRadius * across, kMinimumSize);
    // Bullet's height excludes the caps. Height 2 and radius 0.5 leave a cylinder of 1; with the
    // cross scale doubled, the radius is 1 and the cylinder 0, a sphere.
    float cylinder = std::max(capsuleHeight * along - 2.0f * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
