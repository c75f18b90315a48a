#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box around a centre in the transform's local space.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return boxCenter; }
    void SetCenter(const Vector3& value);
    Vector3 size() const { return boxSize; }
    // Sizes of zero or less are clamped to a small positive value with a warning.
    void SetSize(const Vector3& value);

protected:
    std::unique_ptr<btCollisionShape> CreateCollisionShape(const Vector3& lossyScale) const override;
    Vector3 shapeCenter() const override { return boxCenter; }

private:
    Vector3 boxCenter{0.0f};
    Vector3 boxSize{1.0f};
};

}  // namespace engine
