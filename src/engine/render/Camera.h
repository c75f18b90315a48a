#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class StereoTargetEyeMask { None = 0, Left = 1, Right = 2, Both = 3 };

// A perspective view from the object's pose. Its rays and projections need no window and work
// while it is switched off (a pointer may cast through a disabled camera).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    StereoTargetEyeMask stereoTargetEye = StereoTargetEyeMask::Both;
    int cullingMask = -1;  // every layer
    Rect pixelRect{0.0f, 0.0f, 1920.0f, 1080.0f};

    // Width over height of the pixel rectangle unless set.
    float aspect() const;
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride = 0.0f; }
    int pixelWidth() const { return static_cast<int>(pixelRect.width); }
    int pixelHeight() const { return static_cast<int>(pixelRect.height); }

    // Rays from the near plane through a point in pixels (x, y; z is ignored) or in viewport
    // units (0..1 across the view).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    // Pixels (x, y) and the distance along the view axis (z).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;

    // The camera on the first active object tagged "MainCamera", in hierarchy order; null when
    // there is none.
    static Camera* main();

private:
    float TanHalfFov() const;

    float aspectOverride = 0.0f;
};

}  // namespace engine
