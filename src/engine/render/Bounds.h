/*
 * Holds a box as centre and size and derives its corners on each call, so writing either field
 * moves them.
 */
#pragma once
#include "engine/Math.h"

namespace engine {

// An axis-aligned box by centre and size.
struct Bounds {
    Vector3 center{0.0f, 0.0f, 0.0f};
    // A default box is a point at the origin, which Encapsulate then keeps inside.
    Vector3 size{0.0f, 0.0f, 0.0f};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& s) : center(c), size(s) {}

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    void SetMinMax(const Vector3& lo, const Vector3& hi);
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vector3& point) const;
};

}  // namespace engine
