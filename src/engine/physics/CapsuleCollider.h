#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (direction 0, 1, 2 = X, Y, Z); height counts the end caps.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return capsuleCenter; }
    void SetCenter(const Vector3& value);
    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    int direction() const { return axis; }
    void SetDirection(int value);

protected:
    std::unique_ptr<btCollisionShape> CreateCollisionShape(const Vector3& lossyScale) const override;
    Vector3 shapeCenter() const override { return capsuleCenter; }

private:
    Vector3 capsuleCenter{0.0f};
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int axis = 1;
};

}  // namespace engine
