#pragma once
#include "engine/Math.h"

namespace engine {

class Camera;

// The matrix that takes world points to the clip space the window draws in: the camera's pose
// (looking along its +z, y up) and its perspective. A point's pixel in the camera's pixel rectangle
// is where Camera::WorldToScreenPoint puts it.
Matrix4x4 ViewProjection(const Camera& camera);
// The pixel (x right, y up, from the rectangle's corner) of a clip-space point in a rectangle.
Vector2 ClipToPixel(const Vector4& clip, float x, float y, float width, float height);

}  // namespace engine
