#pragma once
#include <cstdint>

#include "engine/Math.h"

namespace engine {

// The current world's seeded random source, in the engine's usual spelling.
class Random {
public:
    static void InitState(uint64_t seed);
    static float value();
    // Upper bound exclusive; min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // Both ends inclusive.
    static float Range(float minInclusive, float maxInclusive);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

}  // namespace engine
