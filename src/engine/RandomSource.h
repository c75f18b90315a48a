#pragma once
#include <cstdint>

#include "engine/Math.h"

namespace engine {

// The one seeded generator behind every random draw (xoshiro128** seeded through splitmix64), so
// a seed gives the same sequence on every standard library.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1);

    void Seed(uint64_t seed);
    uint32_t NextU32();
    // In [0, 1], both ends included.
    float Value();
    // In [minInclusive, maxExclusive), without bias; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Between the two bounds, both included; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

private:
    uint32_t state[4] = {};
};

}  // namespace engine
