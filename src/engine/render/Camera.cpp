/*
 * Converts between pixels, viewport units and world space using the object's pose, field of view
 * and pixel rectangle. Screen functions only shift and scale by the rectangle, then hand over to
 * the viewport functions or take their result.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/World.h"

namespace engine {

float Camera::aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    return pixelRect.height > 0.0f ? pixelRect.width / pixelRect.height : 1.0f;
}

float Camera::TanHalfFov() const {
    return std::tan(fieldOfView * 0.5f * Deg2Rad);
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    float t = TanHalfFov();
    // The view-space point at depth 1, so scaling by nearClipPlane lands on the near plane. With
    // 60 degrees and aspect 1.778, viewport (1, 0.5) gives about (1.026, 0, 1).
    Vector3 local((2.0f * viewportPoint.x - 1.0f) * t * aspect(), (2.0f * viewportPoint.y - 1.0f) * t, 1.0f);
    Quaternion rotation = transform().rotation();
    Vector3 origin = transform().position() + rotation * (local * nearClipPlane);
    return Ray(origin, rotation * local);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    // An empty rectangle counts as one pixel, which avoids dividing by zero.
    float w = pixelRect.width > 0.0f ? pixelRect.width : 1.0f;
    float h = pixelRect.height > 0.0f ? pixelRect.height : 1.0f;
    return ViewportPointToRay(
        Vector3((screenPoint.x - pixelRect.x) / w, (screenPoint.y - pixelRect.y) / h, 0.0f));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    Vector3 local = Inverse(transform().rotation()) * (worldPoint - transform().position());
    // A point in the camera's own plane has no projection; it maps to the centre.
    if (std::fabs(local.z) < 1e-9f) return Vector3(0.5f, 0.5f, 0.0f);
    float t = TanHalfFov();
    // Behind the camera z is negative and x and y come out mirrored, so callers must check z.
    return Vector3(local.x / (local.z * t * aspect()) * 0.5f + 0.5f, local.y / (local.z * t) * 0.5f + 0.5f,
                   local.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    Vector3 v = WorldToViewportPoint(worldPoint);
    return Vector3(pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z);
}

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    for (GameObject* go : world->FindGameObjectsWithTag("MainCamera"))
        if (auto* camera = go->GetComponent<Camera>()) return camera;
    return nullptr;
}

}  // namespace engine
