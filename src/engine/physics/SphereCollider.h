#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; its radius scales with the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return sphereCenter; }
    void SetCenter(const Vector3& value);
    float radius() const { return sphereRadius; }
    // A radius of zero or less is clamped to a small positive value with a warning.
    void SetRadius(float value);

protected:
    std::unique_ptr<btCollisionShape> CreateCollisionShape(const Vector3& lossyScale) const override;
    Vector3 shapeCenter() const override { return sphereCenter; }

private:
    Vector3 sphereCenter{0.0f};
    float sphereRadius = 0.5f;
};

}  // namespace engine
