/*
 * Gives the hand tests a common frame length and tolerant comparisons for vectors and rotations.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/Math.h"

namespace handtest {

// A power of two is exact in binary, so 128 frames add up to exactly 2 s.
constexpr float kFrame = 1.0f / 64.0f;

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tolerance is an angle in degrees.
inline void ExpectSameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                               float degrees = 1e-2f) {
    EXPECT_LT(engine::Angle(actual, expected), degrees);
}

}  // namespace handtest
