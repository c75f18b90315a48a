/*
 * Expands a 64-bit seed into 128 bits of state with SplitMix64 and steps it with xoshiro128**. The
 * other methods shape those 32-bit draws into floats, ints, points and rotations. Some reject
 * draws and repeat, so the number of draws per call varies.
 */
#include "engine/RandomSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Advances x in place, so Seed's two calls yield different words.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must be 1 to 31; 0 would shift by 32, which is undefined.
uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

RandomSource::RandomSource(uint64_t seed) {
    Seed(seed);
}

void RandomSource::Seed(uint64_t seed) {
    uint64_t a = SplitMix64(seed);
    uint64_t b = SplitMix64(seed);
    state[0] = static_cast<uint32_t>(a);
    state[1] = static_cast<uint32_t>(a >> 32);
    state[2] = static_cast<uint32_t>(b);
    state[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t RandomSource::NextU32() {
    uint32_t result = RotateLeft(state[1] * 5, 7) * 9;
    // Taken before state[1] changes below; the order of these steps defines the sequence.
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 11);
    return result;
}

float RandomSource::Value() {
    // The top 24 bits fit a float exactly, and dividing by their maximum makes both 0 and 1
    // reachable.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed INT_MAX.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below the threshold would make the low values of the span more likely.
    uint32_t threshold = (0u - span) % span;
    uint32_t draw = NextU32();
    // For a span of 10 the threshold is 6, which leaves 4294967290 draws, a multiple of 10.
    while (draw < threshold)
        draw = NextU32();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % span);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    // Reversed bounds work too: from 3 to 1, a Value of 0.25 gives 2.5.
    float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding of the sum may step just past a bound.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vector2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting the square's corners keeps the points uniform; about 79% pass.
        if (SqrMagnitude(point) <= 1.0f) return point;
    }
}

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        Vector3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (SqrMagnitude(point) <= 1.0f) return point;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    for (;;) {
        Vector3 point = InsideUnitSphere();
        // Compared squared, so the cutoff of 1e-4 is a radius of 0.01.
        float sqrLength = SqrMagnitude(point);
        // Points near the centre have a poorly defined direction.
        if (sqrLength > 1e-4f) return point / std::sqrt(sqrLength);
    }
}

Quaternion RandomSource::Rotation() {
    // Uniform over rotations: a uniform point on the unit 3-sphere.
    float u1 = Value();
    float angle2 = 2.0f * PI * Value();
    float angle3 = 2.0f * PI * Value();
    // u1 lies in 0 to 1, so both roots are real and a² + b² = 1.
    float a = std::sqrt(1.0f - u1);
    float b = std::sqrt(u1);
    return Normalize(
        Quaternion(b * std::cos(angle3), a * std::sin(angle2), a * std::cos(angle2), b * std::sin(angle3)));
}

}  // namespace engine
