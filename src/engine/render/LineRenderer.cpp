/*
 * Stores the points of a line and answers questions about its width and extent. Single-point
 * access goes through CheckIndex, and WorldPosition builds on GetPosition, so a bad index there
 * logs an error and is treated as a zero point.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Clamping comes before the cast, since a negative int would turn into a huge size_t.
    points.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0.0f));
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < positionCount()) return true;
    Debug::LogError(std::string("LineRenderer.") + operation + " index " + std::to_string(index) +
                    " is out of bounds (positionCount " + std::to_string(positionCount()) + ")");
    return false;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (CheckIndex(index, "SetPosition")) points[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? points[static_cast<size_t>(index)] : Vector3(0.0f);
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    points = positions;
}

float LineRenderer::WidthAt(float t) const {
    // The multiplier applies to either source: widths 1 and 3 at t 0.5 with multiplier 0.5 give 1.
    float base = widthCurve.length() > 0 ? widthCurve.Evaluate(t) : Lerp(startWidth, endWidth, t);
    return base * widthMultiplier;
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (points.empty()) return Bounds(transform().position(), Vector3(0.0f));
    // Starts from the first point so the origin is not drawn into the box.
    Bounds b(WorldPosition(0), Vector3(0.0f));
    for (int i = 1; i < positionCount(); ++i)
        b.Encapsulate(WorldPosition(i));
    return b;
}

}  // namespace engine
