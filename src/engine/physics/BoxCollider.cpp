/*
 * Keeps a box's centre and size valid and builds the matching Bullet shape; each accepted change
 * ends in ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsChecks.h"

namespace engine {
using namespace physics_detail;

void BoxCollider::SetCenter(const Vector3& value) {
    // A false result means the value was refused, and the old one stays.
    if (!RefuseNonFinite(value, *this, "box centre")) return;
    boxCenter = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    if (!RefuseNonFinite(value, *this, "box size")) return;
    boxSize = Vector3(ClampPositive(value.x, *this, "box size"), ClampPositive(value.y, *this, "box size"),
                      ClampPositive(value.z, *this, "box size"));
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateCollisionShape(const Vector3& lossyScale) const {
    // Bullet takes half extents. The absolute value handles mirrored scales, and the minimum keeps
    // a flattened box from having no thickness.
    Vector3 half = glm::max(glm::abs(boxSize * lossyScale) * 0.5f, Vector3(kMinimumSize));
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace engine
