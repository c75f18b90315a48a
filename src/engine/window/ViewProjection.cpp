#include "engine/window/ViewProjection.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

Matrix4x4 ViewProjection(const Camera& camera) {
    const Transform& pose = camera.transform();
    // World to camera space: undo the pose, ignoring scale.
    const Matrix4x4 view =
        glm::mat4_cast(Inverse(pose.rotation())) * glm::translate(Matrix4x4(1.0f), -pose.position());
    const float t = std::tan(camera.fieldOfView * 0.5f * Deg2Rad);
    const float aspect = camera.aspect();
    const float n = camera.nearClipPlane;
    const float f = camera.farClipPlane;
    // The camera looks along +z: w is the distance along the view axis, depth runs -1..1 from the
    // near to the far plane.
    Matrix4x4 projection(0.0f);
    projection[0][0] = 1.0f / (t * aspect);
    projection[1][1] = 1.0f / t;
    projection[2][2] = (f + n) / (f - n);
    projection[3][2] = -2.0f * f * n / (f - n);
    projection[2][3] = 1.0f;
    return projection * view;
}

Vector2 ClipToPixel(const Vector4& clip, float x, float y, float width, float height) {
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return Vector2(x + (clip.x / w * 0.5f + 0.5f) * width, y + (clip.y / w * 0.5f + 0.5f) * height);
}

}  // namespace engine
