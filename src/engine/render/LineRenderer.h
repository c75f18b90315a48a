#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/KeyframeCurve.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View, TransformZ };

// A polyline through points in world space or in the object's own space.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    // When it has keys, the width along the line (0 at the first point, 1 at the last) follows
    // it in place of the start and end widths.
    KeyframeCurve widthCurve;
    Color startColor = Colors::white;
    Color endColor = Colors::white;
    int numCapVertices = 0;
    int numCornerVertices = 0;
    LineAlignment alignment = LineAlignment::View;

    int positionCount() const { return static_cast<int>(points.size()); }
    // New points start at zero; a negative count is taken as 0.
    void SetPositionCount(int count);
    // An index outside the points logs an error and changes nothing.
    void SetPosition(int index, const Vector3& position);
    // Zero (and an error) for an index outside the points.
    Vector3 GetPosition(int index) const;
    // Takes the points and their count.
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& GetPositions() const { return points; }

    // Width at a place along the line, 0..1.
    float WidthAt(float t) const;
    // A point in world space, whichever space the line is kept in.
    Vector3 WorldPosition(int index) const;

    Bounds bounds() const override;

private:
    bool CheckIndex(int index, const char* operation) const;

    std::vector<Vector3> points;
};

}  // namespace engine
