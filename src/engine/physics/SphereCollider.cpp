/*
 * Holds a sphere's centre and radius and builds a Bullet sphere from the scaled radius; both
 * setters announce their change through ShapeChanged().
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsChecks.h"

namespace engine {
using namespace physics_detail;

void SphereCollider::SetCenter(const Vector3& value) {
    if (!RefuseNonFinite(value, *this, "sphere centre")) return;
    sphereCenter = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    sphereRadius = ClampPositive(value, *this, "sphere radius");
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateCollisionShape(const Vector3& lossyScale) const {
    Vector3 s = glm::abs(lossyScale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; a zero scale gives kMinimumSize.
    float r = std::max(sphereRadius * std::max({s.x, s.y, s.z}), kMinimumSize);
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
