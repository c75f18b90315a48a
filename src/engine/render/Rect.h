/*
 * Stores a rectangle as corner and size and derives its edges and centre on demand.
 */
#pragma once
#include "engine/Math.h"

namespace engine {

// An axis-aligned rectangle from its minimum corner (screen pixels, overlay positions).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(const Vector2& p) const {
        // Minimum edges are inside, maximum edges outside: with x = 10 and width = 5, 10 counts
        // and 15 does not. A zero-sized rectangle contains nothing.
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
