/*
 * Pins the conventions of the engine's math functions with worked values, from scalar helpers and
 * smoothing to vectors and rotations. The rotation tests fix the axes, with yaw turning forward
 * towards right, and the order in which Euler angles apply; later tests build their expected
 * values from these. Two helpers do much of the comparing, one by vector component and one by the
 * angle between rotations. Zero vectors, NaN, opposite directions and a zero frame time have their
 * own checks, because callers get a defined fallback there instead of NaN.
 */
#include "engine/Math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/CaseNames.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectVectorNear(const Vector3& expected, const Vector3& actual, float tolerance = kTolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The limit is in degrees. Comparing by angle and not by component accepts -q for q, since both
// turn vectors the same way.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual, float degrees = 0.01f) {
    EXPECT_LE(Angle(expected, actual), degrees);
}

TEST(MathScalarTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Clamp01(0.25f), 0.25f);
    // Lerp limits the factor to 0..1, so 1.5 ends at 4. The unclamped form goes on: 2 + 2 * 1.5 =
    // 5.
    EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // A falling range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // A range of no length would divide by zero; the result is defined as 0.
    EXPECT_EQ(InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
}

TEST(MathScalarTest, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step limit stays positive and the direction comes from the target.
    EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // The remaining 1 is less than the limit of 3, so the result is the target itself and not 12.
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

// The difference target - current is brought into the range above -180 up to and including 180.
// 190 becomes -170, and both 180 and -180 read as +180.
TEST(MathScalarTest, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    for (Case c : {Case{0, 190, -170}, Case{0, 180, 180}, Case{0, -180, 180}, Case{350, 10, 20},
                   Case{10, -10, -20}, Case{720, 0, 0}}) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, kTolerance) << c.current << " -> " << c.target;
    }
    // From 350 to 10 the short way is +20, so a step of 5 gives 355.
    EXPECT_NEAR(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, kTolerance);
    // The limit covers the remaining 20 degrees, so the target comes back as given, 10 and not
    // 370.
    EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathScalarTest, RepeatAndPingPong) {
    // Unlike std::fmod, which would give -1, Repeat wraps a negative value into the range from 0
    // to the length.
    EXPECT_NEAR(Repeat(-1.0f, 3.0f), 2.0f, kTolerance);
    EXPECT_NEAR(Repeat(7.5f, 3.0f), 1.5f, kTolerance);
    // The value runs up to 3 and back down with a period of 6, so 4 gives 6 - 4 = 2.
    EXPECT_NEAR(PingPong(4.0f, 3.0f), 2.0f, kTolerance);
    EXPECT_NEAR(PingPong(1.5f, 1.0f), 0.5f, kTolerance);
    // -0.5 first wraps to 1.5 in the period of 2, then runs back as 2 - 1.5 = 0.5.
    EXPECT_NEAR(PingPong(-0.5f, 1.0f), 0.5f, kTolerance);
}

// The tolerance grows with the values: a difference of 0.00001 is too much at 1, while 0.5 passes
// at a million. Around zero the allowance shrinks to a few of the smallest floats, so even 1e-40
// counts as different.
TEST(MathScalarTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0.0f, Epsilon));
    EXPECT_FALSE(Approximately(0.0f, 1e-40f));
    // Epsilon is the smallest positive float, not the gap between 1 and the next float that
    // std::numeric_limits calls epsilon.
    EXPECT_EQ(Epsilon, std::numeric_limits<float>::denorm_min());
}

TEST(MathScalarTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it must count as positive; a test of the sign bit
    // would give -1.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-2.0f), -1.0f);
}

// Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. std::round would give
// 1, 2 and 3, so it cannot stand in for these functions.
TEST(MathScalarTest, RoundingIsHalfToEven) {
    struct Case {
        float value;
        int rounded, floor, ceil;
    };
    for (Case c : {Case{0.5f, 0, 0, 1}, Case{1.5f, 2, 1, 2}, Case{2.5f, 2, 2, 3}, Case{-0.5f, 0, -1, 0},
                   Case{-1.5f, -2, -2, -1}, Case{2.6f, 3, 2, 3}, Case{-2.4f, -2, -3, -2}}) {
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
    }
    EXPECT_EQ(RoundHalfToEven(3.5f), 4.0f);
    EXPECT_EQ(RoundHalfToEven(4.5f), 4.0f);
}

// Converting a float outside the int range, or NaN, is undefined behaviour in C++. The functions
// therefore have to catch these values before the cast: too large gives the maximum, too small the
// minimum, NaN gives 0.
TEST(MathScalarTest, IntegerConversionsSaturate) {
    EXPECT_EQ(RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathSmoothDampTest, ReachesTargetWithoutOvershoot) {
    float position = 0.0f;
    // Passed by reference and updated by SmoothDamp, so it has to live across the frames; starting
    // it anew in the loop would lose the built-up speed.
    float velocity = 0.0f;
    float previous = position;
    // 300 frames of 1/60 s are 5 s, more than 16 times the smooth time of 0.3 s, which leaves the
    // position within 0.001 of the target.
    for (int frame = 0; frame < 300; ++frame) {
        position = SmoothDamp(position, 10.0f, velocity, 0.3f, Infinity, 1.0f / 60.0f);
        ASSERT_LE(position, 10.0f);
        // The position may stand still but not fall back, which rules out swinging around the
        // target.
        ASSERT_GE(position, previous);
        previous = position;
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);
}

TEST(MathSmoothDampTest, MaxSpeedLimitsTheTravel) {
    float position = 0.0f;
    float velocity = 0.0f;
    // 100 frames of 0.1 s are 10 s, so a speed limit of 1 allows a travel of about 10. The bounds
    // of 5 and 10.5 show that it moves but does not outrun the limit.
    for (int frame = 0; frame < 100; ++frame)
        position = SmoothDamp(position, 100.0f, velocity, 1.0f, 1.0f, 0.1f);
    EXPECT_GT(position, 5.0f);
    EXPECT_LE(position, 10.5f);
}

TEST(MathSmoothDampTest, TinySmoothTimeAndZeroFrameTimeStayFinite) {
    float velocity = 0.0f;
    // A smooth time of 0 would divide by zero, so the function has to work with a tiny one
    // instead; one frame then practically reaches the target.
    float position = SmoothDamp(0.0f, 1.0f, velocity, 0.0f, Infinity, 0.02f);
    EXPECT_TRUE(std::isfinite(position));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_NEAR(position, 1.0f, 1e-3f);

    // The call above wrote to velocity, and the next check needs it to start at rest.
    velocity = 0.0f;
    // With no time passed, a velocity computed as distance over time would be 0 / 0. Position and
    // velocity must come back unchanged.
    EXPECT_EQ(SmoothDamp(1.0f, 1.0f, velocity, 0.2f, Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    Vector3 vectorVelocity;
    Vector3 result = SmoothDamp(Vec3::one, Vec3::one, vectorVelocity, 0.2f, Infinity, 0.0f);
    EXPECT_TRUE(IsFinite(result));
    EXPECT_TRUE(IsFinite(vectorVelocity));
}

TEST(MathSmoothDampTest, VectorApproachesMonotonically) {
    Vector3 position;
    Vector3 velocity;
    Vector3 target(3.0f, -4.0f, 0.0f);
    float distance = Distance(position, target);
    for (int frame = 0; frame < 300; ++frame) {
        position = SmoothDamp(position, target, velocity, 0.25f, Infinity, 1.0f / 60.0f);
        float now = Distance(position, target);
        // The distance starts at 5 and must not grow from frame to frame; the margin of 1e-6
        // allows for rounding close to the target.
        ASSERT_LE(now, distance + 1e-6f);
        distance = now;
    }
    ExpectVectorNear(target, position, 1e-3f);
}

TEST(MathVectorTest, NormalizedIsZeroForTinyVectors) {
    ExpectVectorNear(Vector3(0.6f, 0.8f, 0.0f), Normalized(Vector3(3.0f, 4.0f, 0.0f)));
    // A vector this short has no reliable direction, so the result is exactly zero and not a unit
    // vector made of rounding noise.
    EXPECT_EQ(Normalized(Vector3(1e-6f, 0.0f, 0.0f)), Vec3::zero);
    // The cut-off for zero lies between these two lengths, 5e-6 and 2e-5.
    EXPECT_TRUE(IsZero(Vector3(5e-6f, 0.0f, 0.0f)));
    EXPECT_FALSE(IsZero(Vector3(2e-5f, 0.0f, 0.0f)));
    EXPECT_EQ(Normalized(Vector2(1e-6f, 0.0f)), Vector2(0.0f, 0.0f));
    EXPECT_NEAR(Magnitude(Normalized(Vector2(1.0f, 1.0f))), 1.0f, kTolerance);
}

TEST(MathVectorTest, AnglesAndSignedAngles) {
    EXPECT_NEAR(Angle(Vec3::right, Vec3::up), 90.0f, kTolerance);
    EXPECT_NEAR(Angle(Vec3::right, Vec3::left), 180.0f, kTolerance);
    // An angle derived from a cosine is imprecise near 0: a cosine one float step below 1, about
    // 6e-8 less, already means about 0.02 degrees. Hence the wider tolerance.
    EXPECT_NEAR(Angle(Vec3::right, Vec3::right * 5.0f), 0.0f, 0.05f);
    // A zero vector has no direction, so the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Angle(Vec3::zero, Vec3::up), 0.0f);
    // A positive yaw turns +Z towards +X.
    EXPECT_NEAR(SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.0f, kTolerance);
    EXPECT_NEAR(SignedAngle(Vec3::forward, Vec3::left, Vec3::up), -90.0f, kTolerance);
    EXPECT_NEAR(Angle(Vector2(1.0f, 0.0f), Vector2(0.0f, -2.0f)), 90.0f, kTolerance);
}

TEST(MathVectorTest, ProjectionsAndReflection) {
    Vector3 v(2.0f, 3.0f, 4.0f);
    // The length of the axis must not matter: the dot product 15 over the squared length 25, times
    // 5, gives 3.
    ExpectVectorNear(Vector3(0.0f, 3.0f, 0.0f), Project(v, Vector3(0.0f, 5.0f, 0.0f)));
    ExpectVectorNear(Vector3(2.0f, 0.0f, 4.0f), ProjectOnPlane(v, Vec3::up));
    // The squared length of the axis is 0 here, so the division has to be avoided.
    EXPECT_EQ(Project(v, Vec3::zero), Vec3::zero);
    ExpectVectorNear(Vector3(1.0f, 1.0f, 0.0f), Reflect(Vector3(1.0f, -1.0f, 0.0f), Vec3::up));
    // The order matters: swapping the arguments would give down.
    ExpectVectorNear(Vec3::up, Cross(Vec3::forward, Vec3::right));
    ExpectVectorNear(Vector3(2.0f, 6.0f, -4.0f), Scale(v, Vector3(1.0f, 2.0f, -1.0f)));
}

TEST(MathVectorTest, MovesAndClamps) {
    ExpectVectorNear(Vector3(0.0f, 0.0f, 2.0f), MoveTowards(Vec3::zero, Vector3(0.0f, 0.0f, 10.0f), 2.0f));
    // The distance is about 1.73, within the limit of 5, so the target is returned exactly,
    // without rounding.
    EXPECT_EQ(MoveTowards(Vec3::zero, Vec3::one, 5.0f), Vec3::one);
    ExpectVectorNear(Vector3(0.0f, 3.0f, 0.0f), ClampMagnitude(Vector3(0.0f, 10.0f, 0.0f), 3.0f));
    EXPECT_EQ(ClampMagnitude(Vec3::one, 3.0f), Vec3::one);
    ExpectVectorNear(Vector3(1.0f, 1.0f, 1.0f), Lerp(Vec3::zero, Vector3(2.0f), 0.5f));
    ExpectVectorNear(Vector3(2.0f), Lerp(Vec3::zero, Vector3(2.0f), 3.0f));
    ExpectVectorNear(Vector3(6.0f), LerpUnclamped(Vec3::zero, Vector3(2.0f), 3.0f));
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4).
    Vector2 moved = MoveTowards(Vector2(0.0f, 0.0f), Vector2(3.0f, 4.0f), 1.0f);
    EXPECT_NEAR(moved.x, 0.6f, kTolerance);
    EXPECT_NEAR(moved.y, 0.8f, kTolerance);
    EXPECT_NEAR(Magnitude(ClampMagnitude(Vector2(3.0f, 4.0f), 2.0f)), 2.0f, kTolerance);
}

TEST(MathVectorTest, SafeDivideSurvivesZeroScale) {
    // An axis with divisor 0 gives 0 instead of infinity, while the other axes divide as usual.
    EXPECT_EQ(SafeDivide(Vector3(2.0f, 4.0f, 6.0f), Vector3(2.0f, 0.0f, -3.0f)), Vector3(1.0f, 0.0f, -2.0f));
}

TEST(MathValidityTest, FiniteChecks) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(IsFinite(1.0f));
    EXPECT_FALSE(IsFinite(Infinity));
    // One bad component is enough to make the whole vector count as not finite.
    EXPECT_FALSE(IsFinite(Vector3(0.0f, nan, 0.0f)));
    EXPECT_TRUE(IsFinite(Quaternion()));
    EXPECT_FALSE(IsFinite(Quaternion(1.0f, 0.0f, Infinity, 0.0f)));
}

TEST(MathRotationTest, YawTurnsForwardTowardsRight) {
    ExpectVectorNear(Vec3::right, Euler(0.0f, 90.0f, 0.0f) * Vec3::forward);
    // A positive pitch turns the view down, so looking up needs a negative one.
    ExpectVectorNear(Vec3::down, Euler(90.0f, 0.0f, 0.0f) * Vec3::forward);
    ExpectVectorNear(Vec3::left, Euler(0.0f, 0.0f, 90.0f) * Vec3::up);
}

TEST(MathRotationTest, EulerAppliesZThenXThenY) {
    // The rightmost factor acts first on a vector, so the roll of 10 about z comes first, then the
    // pitch of 20 about x, then the yaw of 30 about y.
    Quaternion expected =
        AngleAxis(30.0f, Vec3::up) * AngleAxis(20.0f, Vec3::right) * AngleAxis(10.0f, Vec3::forward);
    ExpectSameRotation(expected, Euler(20.0f, 30.0f, 10.0f));
    ExpectSameRotation(expected, Euler(Vector3(20.0f, 30.0f, 10.0f)));
    Vector3 v(0.3f, -0.5f, 0.8f);
    // Turning the vector step by step also checks that the quaternion product composes in the same
    // order as nested turns.
    ExpectVectorNear(
        AngleAxis(30.0f, Vec3::up) * (AngleAxis(20.0f, Vec3::right) * (AngleAxis(10.0f, Vec3::forward) * v)),
        Euler(20.0f, 30.0f, 10.0f) * v);
}

// Several angle triples describe one rotation, so some cases read back differently. A pitch of 100
// becomes 80 with yaw and roll turned by 180. At a pitch of 90 yaw and roll share one axis, so the
// roll is reported as 0 and folded into the yaw: 30 - 20 = 10. At -90, read as 270, the yaw is 30
// + 20 = 50.
TEST(MathRotationTest, EulerAnglesReadBackIn0To360) {
    struct Case {
        Vector3 in, out;
    };
    for (Case c :
         {Case{{0, 0, 0}, {0, 0, 0}}, Case{{10, 20, 30}, {10, 20, 30}},
          Case{{-10, -20, -30}, {350, 340, 330}}, Case{{80, 200, 300}, {80, 200, 300}},
          Case{{100, 0, 0}, {80, 180, 180}}, Case{{0, 450, 0}, {0, 90, 0}}, Case{{90, 30, 0}, {90, 30, 0}},
          Case{{90, 30, 20}, {90, 10, 0}}, Case{{-90, 30, 20}, {270, 50, 0}}}) {
        Vector3 out = EulerAngles(Euler(c.in));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(out[axis], 0.0f);
            EXPECT_LT(out[axis], 360.0f);
            // Compared as a wrapped difference, since a reading of 359.99 for an expected 0 is
            // right although the plain numbers lie far apart.
            EXPECT_NEAR(DeltaAngle(out[axis], c.out[axis]), 0.0f, 0.02f)
                << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << axis << " read "
                << out[axis];
        }
        ExpectSameRotation(Euler(c.in), Euler(out));
    }
}

// Close to a pitch of 90 degrees tiny rounding errors shift yaw and roll strongly against each
// other. The single angles are therefore not compared, just the rotation rebuilt from them.
TEST(MathRotationTest, EulerAnglesNearGimbalLockStillRebuildTheRotation) {
    for (float pitch : {89.99f, 89.9999f, -89.9999f}) {
        Quaternion q = Euler(pitch, 40.0f, 25.0f);
        Vector3 out = EulerAngles(q);
        EXPECT_TRUE(IsFinite(out));
        ExpectSameRotation(q, Euler(out), 0.05f);
    }
}

// 270 degrees must not come back as 90 about the opposite axis, although that is the same
// orientation. The axis is returned at unit length, so (0, 0, 2) reads as (0, 0, 1).
TEST(MathRotationTest, AngleAxisBothWaysKeepsTheLongAngle) {
    struct Case {
        float degrees;
        Vector3 axis;
    };
    for (Case c : {Case{90, Vec3::up}, Case{270, Vec3::up}, Case{359, Vec3::right},
                   Case{45, Vector3(0, 0, 2)}, Case{180, Vec3::forward}}) {
        float degrees = 0.0f;
        Vector3 axis;
        ToAngleAxis(AngleAxis(c.degrees, c.axis), degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 0.01f);
        ExpectVectorNear(Normalized(c.axis), axis);
    }
    // Starts at -1 so that the 0 expected below proves the function wrote it.
    float degrees = -1.0f;
    Vector3 axis;
    ToAngleAxis(Quaternion(), degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    // The identity has no axis of its own; right is the agreed fallback.
    EXPECT_EQ(axis, Vec3::right);
    EXPECT_TRUE(IsApproximatelyIdentity(AngleAxis(30.0f, Vec3::zero)));
}

TEST(MathRotationTest, AngleBetweenRotationsIsTheShortOne) {
    // 270 degrees one way is 90 the other way, and the shorter turn counts.
    EXPECT_NEAR(Angle(Quaternion(), AngleAxis(270.0f, Vec3::up)), 90.0f, 0.01f);
    EXPECT_NEAR(Angle(Quaternion(), AngleAxis(60.0f, Vec3::right)), 60.0f, 0.01f);
    Quaternion q = Euler(10.0f, 20.0f, 30.0f);
    EXPECT_EQ(Angle(q, -q), 0.0f);
    EXPECT_NEAR(std::fabs(Dot(q, -q)), 1.0f, kTolerance);
}

TEST(MathRotationTest, InverseAndNormalize) {
    Quaternion q = Euler(10.0f, 20.0f, 30.0f);
    // The constructor takes w first. Doubling all four components keeps the rotation but breaks
    // the unit length, which Inverse and Normalize have to cope with.
    Quaternion scaled(2.0f * q.w, 2.0f * q.x, 2.0f * q.y, 2.0f * q.z);
    EXPECT_TRUE(IsApproximatelyIdentity(q * Inverse(q)));
    EXPECT_TRUE(IsApproximatelyIdentity(Inverse(scaled) * q));
    ExpectSameRotation(q, Normalize(scaled));
    // Four zeros cannot be scaled to unit length, so the identity is returned.
    EXPECT_EQ(Normalize(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quaternion());
    EXPECT_FALSE(IsApproximatelyIdentity(AngleAxis(1.0f, Vec3::up)));
}

TEST(MathRotationTest, InterpolationsClampAndTakeTheShortWay) {
    Quaternion target = AngleAxis(90.0f, Vec3::up);
    ExpectSameRotation(AngleAxis(45.0f, Vec3::up), Slerp(Quaternion(), target, 0.5f));
    ExpectSameRotation(target, Slerp(Quaternion(), target, 2.0f));
    ExpectSameRotation(AngleAxis(180.0f, Vec3::up), SlerpUnclamped(Quaternion(), target, 2.0f));
    // -target is the same orientation with the opposite sign. Without flipping the sign of one
    // end, the path would lead the long way round, through 270 degrees, and miss 45.
    ExpectSameRotation(AngleAxis(45.0f, Vec3::up), Slerp(Quaternion(), -target, 0.5f));
    ExpectSameRotation(AngleAxis(45.0f, Vec3::up), Lerp(Quaternion(), -target, 0.5f));
    ExpectSameRotation(target, Lerp(Quaternion(), target, 5.0f));
    // A straight mix of two unit quaternions is shorter than 1, so Lerp has to normalize its
    // result.
    EXPECT_NEAR(std::sqrt(Dot(Lerp(Quaternion(), target, 0.3f), Lerp(Quaternion(), target, 0.3f))), 1.0f,
                kTolerance);
}

TEST(MathRotationTest, RotateTowardsStepsByAtMostTheLimit) {
    Quaternion target = AngleAxis(90.0f, Vec3::up);
    // The limit is in degrees here, unlike in the vector overload tested below, which takes
    // radians.
    EXPECT_NEAR(Angle(Quaternion(), RotateTowards(Quaternion(), target, 30.0f)), 30.0f, 0.01f);
    ExpectSameRotation(target, RotateTowards(Quaternion(), target, 200.0f));
    // Start and target coincide, so a step fraction of limit over angle would divide by zero.
    ExpectSameRotation(target, RotateTowards(target, target, 5.0f));
}

// Direction and length move separately: maxRadians limits the turn and maxMagnitude the change in
// length.
struct RotateTowardsCase {
    const char* name;
    friend void PrintTo(const RotateTowardsCase& c, std::ostream* os) { *os << c.name; }
    Vector3 current, target;
    float maxRadians, maxMagnitude;
    Vector3 expected;
};

class MathRotateTowardsTest : public ::testing::TestWithParam<RotateTowardsCase> {};

TEST_P(MathRotateTowardsTest, TurnsAndStretchesByAtMostTheLimits) {
    const RotateTowardsCase& c = GetParam();
    ExpectVectorNear(c.expected, RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// 22.5 degrees, well short of the 90 between forward and right, so the limit takes effect.
const float kEighth = PI / 8.0f;

// With the direction reached but a length limit of 1, a vector of length 1 heading for length 4
// ends at 2. A negative turn limit moves away from the target and stops at its opposite, so -4
// radians from forward ends at left. Opposite vectors define no plane of rotation, hence the fixed
// perpendicular. Limits or targets that are not finite leave the current vector unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathRotateTowardsTest,
    ::testing::Values(RotateTowardsCase{"an eighth turn at most", Vec3::forward, Vec3::right, kEighth, 0.0f,
                                        Vector3(std::sin(kEighth), 0.0f, std::cos(kEighth))},
                      RotateTowardsCase{"within reach lands exactly on the target", Vector3(0, 0, 2),
                                        Vector3(3, 0, 0), PI, 10.0f, Vector3(3, 0, 0)},
                      RotateTowardsCase{"the direction reached while the length is still short",
                                        Vector3(0, 0, 1), Vector3(0, 4, 0), PI, 1.0f, Vector3(0, 2, 0)},
                      RotateTowardsCase{"the length grows by at most its limit", Vector3(0, 0, 1),
                                        Vector3(0, 0, 5), 0.0f, 1.0f, Vector3(0, 0, 2)},
                      RotateTowardsCase{"the length shrinks by at most its limit", Vector3(0, 0, 4),
                                        Vector3(0, 0, 1), 0.0f, 1.0f, Vector3(0, 0, 3)},
                      RotateTowardsCase{"no length limit keeps the length", Vector3(0, 0, 3),
                                        Vector3(1, 0, 0), PI / 2.0f, 0.0f, Vector3(3, 0, 0)},
                      RotateTowardsCase{"opposite directions turn about a fixed perpendicular", Vec3::forward,
                                        Vec3::back, PI / 2.0f, 0.0f, Vec3::left},
                      RotateTowardsCase{"a negative limit turns away", Vec3::forward, Vec3::right, -PI / 4.0f,
                                        0.0f, Vector3(-std::sqrt(0.5f), 0.0f, std::sqrt(0.5f))},
                      RotateTowardsCase{"turning away stops at the opposite direction", Vec3::forward,
                                        Vec3::right, -4.0f, 0.0f, Vec3::left},
                      RotateTowardsCase{"a zero current only grows towards the target", Vec3::zero,
                                        Vector3(0, 3, 0), 1.0f, 1.0f, Vector3(0, 1, 0)},
                      RotateTowardsCase{"a zero target only shrinks the current", Vector3(2, 0, 0),
                                        Vec3::zero, 1.0f, 0.5f, Vector3(1.5f, 0, 0)},
                      RotateTowardsCase{"a target that is not finite", Vec3::forward, Vector3(kNaN, 0, 0),
                                        1.0f, 1.0f, Vec3::forward},
                      RotateTowardsCase{"an infinite turn limit", Vec3::forward, Vec3::right, Infinity, 1.0f,
                                        Vec3::forward},
                      RotateTowardsCase{"a length limit that is not finite", Vec3::forward, Vec3::right, 1.0f,
                                        kNaN, Vec3::forward}),
    testsupport::CaseName{});

// Kept apart from the table because NaN compares unequal to everything, itself included, so
// ExpectVectorNear would fail even on a correct result.
TEST(MathRotateTowardsInputTest, ACurrentThatIsNotFiniteComesBackUnchanged) {
    const Vector3 result = RotateTowards(Vector3(kNaN, 1.0f, 0.0f), Vec3::right, 1.0f, 1.0f);
    EXPECT_TRUE(std::isnan(result.x));
    EXPECT_EQ(result.y, 1.0f);
}

TEST(MathRotationTest, LookRotationPointsZAlongForward) {
    struct Case {
        Vector3 forward, up;
    };
    // The wanted up need not be perpendicular to forward nor of unit length; the last case breaks
    // both.
    for (Case c :
         {Case{Vec3::right, Vec3::up}, Case{Vec3::back, Vec3::up}, Case{Vector3(1, 1, 0), Vec3::up},
          Case{Vector3(0, 0, 3), Vector3(1, 1, 0)}, Case{Vector3(0.2f, -0.7f, 0.4f), Vector3(0, 0.5f, 0)}}) {
        Quaternion q = LookRotation(c.forward, c.up);
        ExpectVectorNear(Normalized(c.forward), q * Vec3::forward);
        // The up lies in the plane of forward and the wanted up, on its side.
        EXPECT_NEAR(Dot(q * Vec3::right, c.up), 0.0f, kTolerance);
        EXPECT_GT(Dot(q * Vec3::up, c.up), 0.0f);
    }
    ExpectSameRotation(Euler(0.0f, 90.0f, 0.0f), LookRotation(Vec3::right));
}

TEST(MathRotationTest, LookRotationHandlesDegenerateInput) {
    EXPECT_EQ(LookRotation(Vec3::zero), Quaternion());
    Quaternion old = Euler(0.0f, 45.0f, 0.0f);
    // A forward this short counts as zero, and the third argument is returned in its place;
    // without one the result is the identity.
    EXPECT_EQ(LookRotation(Vector3(1e-6f, 0.0f, 0.0f), Vec3::up, old), old);
    // Forward runs along up or against it, or up is zero, so the roll is undetermined. The result
    // must still be a unit rotation that looks up, whichever roll it picks.
    for (Vector3 up : {Vec3::up, Vec3::down, Vec3::zero, Vector3(0.0f, 7.0f, 0.0f)}) {
        Quaternion q = LookRotation(Vec3::up, up);
        ASSERT_TRUE(IsFinite(q));
        ExpectVectorNear(Vec3::up, q * Vec3::forward);
        EXPECT_NEAR(Dot(q * Vec3::up, Vec3::up), 0.0f, kTolerance);
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, kTolerance);
    }
}

TEST(MathRotationTest, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite vectors, such as right and left, have a zero cross product and so no unique axis; a
    // half turn about a perpendicular has to be chosen.
    for (Case c : {Case{Vec3::right, Vec3::up}, Case{Vec3::forward, Vector3(1, 2, 3)},
                   Case{Vec3::right, Vec3::left}, Case{Vec3::up, Vector3(0, -4, 0)},
                   Case{Vector3(1, 1, 1), Vector3(-1, -1, -1)}, Case{Vec3::forward, Vec3::forward}}) {
        Quaternion q = FromToRotation(c.from, c.to);
        ExpectVectorNear(Normalized(c.to), q * Normalized(c.from));
        // The rotation may turn no further than the angle between the vectors, which rules out an
        // extra twist about the target direction.
        EXPECT_NEAR(Angle(q, Quaternion()), Angle(c.from, c.to), 0.05f);
    }
    EXPECT_EQ(FromToRotation(Vec3::zero, Vec3::up), Quaternion());
}

}  // namespace
}  // namespace engine
