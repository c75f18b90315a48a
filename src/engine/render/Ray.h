#pragma once
#include "engine/Math.h"

namespace engine {

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& from, const Vector3& dir) : origin(from), direction(Normalized(dir)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
