#pragma once
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
class XRDevice;
}  // namespace engine

namespace game {

// Poses a simulated controller in tracking space so that, held at `localPosition`, it points at a
// point of the world (the tracking space is the parent of the objects that follow the devices).
void AimControllerAt(engine::XRDevice& controller, const engine::Transform& trackingSpace,
                     const engine::Vector3& localPosition, const engine::Vector3& worldTarget);

// Puts a simulated device at a pose of tracking space.
void PoseDevice(engine::XRDevice& device, const engine::Vector3& localPosition,
                const engine::Quaternion& localRotation);

// A point of an object's rectangle (0..1 across, 0..1 up) in the world; an object without a rectangle:
// its position.
engine::Vector3 PointOnRect(const engine::GameObject& target, engine::Vector2 across);

}  // namespace game
