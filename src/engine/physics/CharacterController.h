#pragma once
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/physics/Collider.h"

class btCollisionObject;
class btConvexShape;

namespace engine {

// Which sides of the controller touched something during the last Move.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) != CollisionFlags::None;
}

// An upright capsule moved only by Move: it collides and slides, climbs steps up to stepOffset,
// treats slopes steeper than slopeLimit as walls and pushes nothing. It is a collider too (queries
// hit it, triggers see it); writing its transform teleports it.
class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;
    CharacterController(const CharacterController& other);
    CharacterController& operator=(const CharacterController& other);

    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    // Centre of the capsule in the transform's local space.
    Vector3 center() const { return capsuleCenter; }
    void SetCenter(const Vector3& value);
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float minMoveDistance = 0.001f;

    // Moves by motion (world space), colliding and sliding; returns the sides that touched.
    CollisionFlags Move(const Vector3& motion);
    // Moves horizontally at speed (m/s) for this frame with gravity; returns whether grounded.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return HasFlag(flags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags; }
    // Actual motion of the last Move divided by the frame time.
    Vector3 velocity() const { return lastVelocity; }

protected:
    std::unique_ptr<btCollisionShape> CreateCollisionShape(const Vector3& lossyScale) const override;
    Vector3 shapeCenter() const override { return capsuleCenter; }
    bool isStandaloneKinematic() const override { return true; }

private:
    struct Hit;
    struct Attempt;
    float ScaledRadius() const;
    float ScaledHalfHeight() const;  // centre to the tip of a cap
    Vector3 WorldCenter() const;
    std::unique_ptr<btConvexShape> MakeSweepShape() const;
    bool Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& to, Hit& hit) const;
    Vector3 RecoverFromPenetration(const btConvexShape& shape, Vector3 center) const;
    bool IsWalkable(const Vector3& normal) const;
    bool IsHighEdge(const Hit& hit, float footHeight) const;
    Attempt Try(const btConvexShape& shape, Vector3 center, const Vector3& motion, float stepUp) const;
    Vector3 SlideSideways(const btConvexShape& shape, Vector3 center, const Vector3& motion, float footHeight,
                          Attempt& attempt) const;
    Vector3 SlideDown(const btConvexShape& shape, Vector3 center, float distance, Attempt& attempt) const;

    float capsuleHeight = 2.0f;
    float capsuleRadius = 0.5f;
    Vector3 capsuleCenter{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    Vector3 lastVelocity{0.0f};
    float simpleMoveFallSpeed = 0.0f;
};

}  // namespace engine
