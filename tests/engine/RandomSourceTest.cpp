/*
 * Checks that the seeded generator is repeatable and that the values derived from it have the
 * right bounds and spread. Draw collects raw 32-bit output for the sequence tests, while the
 * others go through Range, Value and the shape and rotation helpers. Every generator has a fixed
 * seed, so even the statistical checks give the same result on each run.
 */
#include "engine/RandomSource.h"

#include <array>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Advances the caller's generator by count steps, so a second call continues the sequence and does
// not repeat it.
std::vector<uint32_t> Draw(RandomSource& random, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.NextU32());
    return values;
}

TEST(RandomSourceTest, SameSeedSameSequence) {
    RandomSource a(42);
    RandomSource b(42);
    RandomSource other(43);
    std::vector<uint32_t> first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(other, 100));

    // The generator is 100 draws in by now; reseeding must discard that state entirely to give the
    // first 100 values again.
    a.Seed(42);
    EXPECT_EQ(first, Draw(a, 100));
}

TEST(RandomSourceTest, SequenceIsPinnedAcrossBuilds) {
    // Recorded once; a change here changes every seeded run of the game.
    RandomSource random(1);
    EXPECT_EQ(Draw(random, 3), (std::vector<uint32_t>{1695105466u, 1423115009u, 634581793u}));
    // Pins the mapping from raw output to a range separately, since that could change while the
    // raw sequence stays the same.
    RandomSource ranged(1234);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(ranged.Range(0, 100));
    EXPECT_EQ(values, (std::vector<int>{99, 56, 59, 85, 69}));
}

// Some generators get stuck at zero when their whole state is zero, so a zero seed needs its own
// check.
TEST(RandomSourceTest, ZeroSeedStillProducesValues) {
    RandomSource random(0);
    std::vector<uint32_t> values = Draw(random, 10);
    int nonZero = 0;
    for (uint32_t v : values)
        nonZero += v != 0;
    EXPECT_GT(nonZero, 5);
}

TEST(RandomSourceTest, IntRangeExcludesTheUpperBound) {
    RandomSource random(7);
    bool sawMin = false;
    bool sawLast = false;
    // Range(-3, 4) has seven possible results, -3 to 3. With 10000 draws, missing either end would
    // point to a faulty mapping and not to chance.
    for (int i = 0; i < 10000; ++i) {
        int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawMin |= v == -3;
        sawLast |= v == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawLast);
    // An empty or inverted range returns the first argument, and a range one wide has just one
    // possible result.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(9, 10), 9);
    // The width hi - lo is 2^32 - 1, which does not fit in an int, so the range computation must
    // not subtract in signed int.
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    for (int i = 0; i < 100; ++i)
        ASSERT_LT(random.Range(lo, hi), hi);
}

// Unlike the int overload, the float range may return its upper bound, hence ASSERT_LE.
TEST(RandomSourceTest, FloatRangeStaysWithinBothEnds) {
    RandomSource random(11);
    for (int i = 0; i < 10000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        float ranged = random.Range(0.1f, 0.3f);
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.3f);
        // Bounds in reverse order still give a value between them, where the int overload returns
        // its first argument.
        float swapped = random.Range(5.0f, -5.0f);
        ASSERT_GE(swapped, -5.0f);
        ASSERT_LE(swapped, 5.0f);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomSourceTest, IntRangeIsRoughlyUniform) {
    RandomSource random(2024);
    std::array<int, 10> buckets{};
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i)
        ++buckets[static_cast<size_t>(random.Range(0, 10))];
    // Each bucket expects 10000 hits and may be off by 5 percent, so 9501 to 10499 passes. The
    // standard deviation is about 95, which leaves a margin of roughly five deviations.
    for (int count : buckets) {
        EXPECT_GT(count, draws / 10 * 0.95);
        EXPECT_LT(count, draws / 10 * 1.05);
    }
}

TEST(RandomSourceTest, ValueCoversTheUnitInterval) {
    RandomSource random(3);
    std::array<int, 4> quarters{};
    // Value may return exactly 1.0, which times 4 gives index 4; the min folds it into the last
    // quarter, index 3.
    for (int i = 0; i < 40000; ++i)
        ++quarters[static_cast<size_t>(std::min(3, static_cast<int>(random.Value() * 4)))];
    for (int count : quarters)
        EXPECT_NEAR(count, 10000, 500);
}

TEST(RandomSourceTest, PointsLieInsideOrOnTheUnitShapes) {
    RandomSource random(5);
    // Tracks the farthest point, because the upper bound alone would also pass if all points sat
    // near the centre.
    float largestCircle = 0.0f;
    Vector3 sphereSum;
    for (int i = 0; i < 5000; ++i) {
        Vector2 circle = random.InsideUnitCircle();
        ASSERT_LE(Magnitude(circle), 1.0f + 1e-6f);
        largestCircle = std::max(largestCircle, Magnitude(circle));
        Vector3 ball = random.InsideUnitSphere();
        ASSERT_LE(Magnitude(ball), 1.0f + 1e-6f);
        Vector3 surface = random.OnUnitSphere();
        ASSERT_NEAR(Magnitude(surface), 1.0f, 1e-5f);
        sphereSum += surface;
        Quaternion rotation = random.Rotation();
        ASSERT_NEAR(std::sqrt(Dot(rotation, rotation)), 1.0f, 1e-5f);
    }
    EXPECT_GT(largestCircle, 0.95f);
    // Directions spread evenly: their mean is near the centre.
    EXPECT_LT(Magnitude(sphereSum / 5000.0f), 0.05f);
}

TEST(RandomSourceTest, RotationsSpreadEvenly) {
    RandomSource random(8);
    Vector3 sum;
    constexpr int draws = 5000;
    for (int i = 0; i < draws; ++i)
        sum += random.Rotation() * Vec3::forward;
    EXPECT_LT(Magnitude(sum / static_cast<float>(draws)), 0.05f);
}

}  // namespace
}  // namespace engine
