/*
 * Supplies the scalar, vector and rotation arithmetic declared in the header, as free functions
 * without shared state. Degenerate input mostly gets a defined answer instead of NaN: short
 * vectors normalise to zero, a zero axis or quaternion gives identity, and cosines are clamped
 * before acos. Many functions lean on a few others, chiefly Clamp, Sign, Normalized, AngleAxis and
 * Normalize, so a change to their edge cases reaches far. Angles are degrees except where a name
 * says radians.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Normalized gives zero for a vector this short or shorter, and RotateTowards treats it as having
// no direction.
constexpr float kNormalizeEpsilon = 1e-5f;
// Below this product of squared lengths the angle between two vectors is taken as 0.
constexpr float kAngleEpsilonSqr = 1e-15f;
// Applies to the cosine of half the angle, so rotations less than about 0.16 degrees apart count
// as equal.
constexpr float kIdentityDotEpsilon = 1e-6f;

// Casting NaN or an out-of-range float to int is undefined, so those cases are settled first.
// 2147483647.0f is stored as 2147483648, hence >= rather than >.
int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// fmod keeps the sign, so -90 becomes 270. A tiny negative angle such as -1e-12 ends just below
// 360 and rounds up to 360 as a float, which the last line turns into 0.
float WrapDegrees360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// Expects a unit vector, since the threshold is absolute. Crossing with X fails only when v lies
// almost along X, and there the cross with Y is sound.
Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 axis = Cross(Vec3::right, v);
    if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vec3::up, v);
    return Normalized(axis);
}

}  // namespace

// ---- Scalars ----

float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Equal ends would divide by zero. The range may run downwards: InverseLerp(10, 0, 4) is -6 / -10
// = 0.6.
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

// A negative maxDelta skips the early return and moves away from target: from 0 towards 10 by -2
// gives -2.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Goes the short way round and may leave 0..360: from 350 to 10 the delta is 20, so a step of 15
// gives 365. Once within reach it returns target itself, 10 and not 370.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// The result lies in -180..180, and a half turn comes out as +180. From 350 to 10, Repeat turns
// -340 into 20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// floor, unlike fmod, wraps negative values upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp
// catches rounding just outside the range. length must be positive.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a period of twice the length: PingPong(4, 3) is 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// The tolerance is a millionth of the larger value. The tiny floor keeps 0 equal to 0, because the
// comparison is strict.
bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, Epsilon * 8.0f);
}

// Zero counts as positive, which SignedAngle relies on to give +180 for opposite vectors.
float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

// The caller keeps velocity between calls, as it is both read and updated here. With Infinity as
// maxSpeed the clamp below has infinite bounds and changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: maxSpeed 2 with smoothTime 0.5 lets the spring see a
    // gap of at most 1.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when output has passed the target from below, or has reached or passed it from above.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Arrived: the velocity is zero rather than 0/deltaTime, which is NaN on a zero frame time.
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float RoundHalfToEven(float f) {
    // Rounds by the current floating-point mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(f);
}

int RoundToInt(float f) {
    return SaturateToInt(std::nearbyint(f));
}

int FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}

int CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

// ---- Vector3 ----

float Magnitude(const Vector3& v) {
    return std::sqrt(SqrMagnitude(v));
}

float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}

// Returns zero rather than dividing by a length near 0, so callers can test the result with
// IsZero.
Vector3 Normalized(const Vector3& v) {
    float length = Magnitude(v);
    if (length > kNormalizeEpsilon) return v / length;
    return Vec3::zero;
}

float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}

float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 difference = target - current;
    float distance = Magnitude(difference);
    // The zero distance is tested on its own because a negative maxDelta, which moves away from
    // target, would otherwise reach the division below.
    if (distance == 0.0f || (maxDelta >= 0.0f && distance <= maxDelta)) return target;
    return current + difference / distance * maxDelta;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
    if (!IsFinite(current) || !IsFinite(target) || !IsFinite(maxRadiansDelta) || !IsFinite(maxMagnitudeDelta))
        return current;
    const float currentLength = Magnitude(current);
    const float targetLength = Magnitude(target);
    if (currentLength <= kNormalizeEpsilon || targetLength <= kNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    // A negative maxMagnitudeDelta can take the length below 0, which would flip the vector, so it
    // stops at 0.
    const float length = std::max(0.0f, MoveTowards(currentLength, targetLength, maxMagnitudeDelta));
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    // Rounding can push the dot product of unit vectors slightly past 1, where acos gives NaN.
    const float angle = std::acos(Clamp(Dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadiansDelta) return to * length;
    Vector3 axis = Cross(from, to);
    // Parallel and opposite directions have no usable cross product; here that means opposite
    // ones, or a negative limit on equal ones.
    axis = SqrMagnitude(axis) > 1e-12f ? glm::normalize(axis) : AnyPerpendicular(from);
    // Matters only for a negative limit: with angle 1 and limit -3 the turn is -2.14, which ends
    // exactly opposite to target.
    const float turn = std::max(maxRadiansDelta, angle - PI);
    return (AngleAxis(turn * Rad2Deg, axis) * from) * length;
}

// onNormal may have any length, since the division by its squared length cancels it. One near zero
// gives zero, so ProjectOnPlane then returns v unchanged.
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqrLength = SqrMagnitude(onNormal);
    if (sqrLength < std::numeric_limits<float>::epsilon()) return Vec3::zero;
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

float Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < kAngleEpsilonSqr) return 0.0f;
    float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

// Positive when axis points along Cross(from, to): from +Z to +X about +Y is +90, the same sense
// as yaw.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    // Comparing squares avoids a square root for vectors that are short enough, and an infinite
    // maxLength still works.
    if (SqrMagnitude(v) > maxLength * maxLength) return Normalized(v) * maxLength;
    return v;
}

Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}

// The scalar spring applied to whole vectors: the speed limit shortens the gap as a vector, so the
// direction of the pull is kept.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 limitedTarget = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = limitedTarget + (change + temp) * decay;
    // The dot product is positive when output lies beyond the target as seen from current.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vec3::zero;
    }
    return output;
}

// inNormal must have unit length; with length 2 the subtracted part would be four times too large.
Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

bool IsZero(const Vector3& v) {
    return Magnitude(v) < kNormalizeEpsilon;
}

Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    return {b.x == 0.0f ? 0.0f : a.x / b.x, b.y == 0.0f ? 0.0f : a.y / b.y, b.z == 0.0f ? 0.0f : a.z / b.z};
}

// ---- Vector2 ----

float Magnitude(const Vector2& v) {
    return std::sqrt(SqrMagnitude(v));
}

float SqrMagnitude(const Vector2& v) {
    return glm::dot(v, v);
}

// Keeps the cut-off of the 3D overload, so a vector too short to have a direction becomes zero.
Vector2 Normalized(const Vector2& v) {
    float length = Magnitude(v);
    if (length > kNormalizeEpsilon) return v / length;
    return {0.0f, 0.0f};
}

float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}

float Dot(const Vector2& a, const Vector2& b) {
    return glm::dot(a, b);
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}

float Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < kAngleEpsilonSqr) return 0.0f;
    float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    if (SqrMagnitude(v) > maxLength * maxLength) return Normalized(v) * maxLength;
    return v;
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    Vector2 difference = target - current;
    float distance = Magnitude(difference);
    // As in the 3D overload, a negative maxDelta steps away, and equal points return before the
    // division.
    if (distance == 0.0f || (maxDelta >= 0.0f && distance <= maxDelta)) return target;
    return current + difference / distance * maxDelta;
}

// ---- Rotations ----

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts on a vector first. EulerAngles reads its matrix entries from this
    // same product, so the two orders have to change together.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    Quaternion n = Normalize(rotation);
    double w = n.w, x = n.x, y = n.y, z = n.z;
    // Entries (row, column) of the matrix Ry * Rx * Rz.
    double m12 = 2.0 * (y * z - w * x);
    double m02 = 2.0 * (x * z + w * y);
    double m22 = 1.0 - 2.0 * (x * x + y * y);
    double m10 = 2.0 * (x * y + w * z);
    double m11 = 1.0 - 2.0 * (x * x + z * z);
    // m02 and m22 are the sine and cosine of yaw, each times the cosine of pitch. Their length is
    // never negative, which keeps pitch within -90..90 before wrapping; -30 then reads as 330.
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double pitch = std::atan2(-m12, cosX);
    double yaw;
    double roll;
    if (cosX < 1e-5) {
        // Gimbal lock: yaw and roll turn about the same axis, so all of it goes to yaw.
        double m00 = 1.0 - 2.0 * (y * y + z * z);
        double m20 = 2.0 * (x * z - w * y);
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    } else {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees360(pitch * kToDegrees), WrapDegrees360(yaw * kToDegrees),
            WrapDegrees360(roll * kToDegrees)};
}

// axis may have any length above the normalising cut-off; a shorter one gives identity. A
// quaternion holds half the angle, so 180 degrees about Y is w = 0, y = 1.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 unit = Normalized(axis);
    if (IsZero(unit)) return Quaternion();
    float half = degrees * Deg2Rad * 0.5f;
    float s = std::sin(half);
    return Quaternion(std::cos(half), unit.x * s, unit.y * s, unit.z * s);
}

void ToAngleAxis(const Quaternion& q, float& degrees, Vector3& axis) {
    Quaternion n = Normalize(q);
    float w = Clamp(n.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Rad2Deg;
    float sinHalf = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // Near w = 1 or -1 the vector part is too small to give an axis. w = 1 is no turn at all,
    // while w = -1 is a full one and keeps its 360 degrees.
    if (sinHalf < 1e-6f) {
        axis = Vec3::right;
        if (w > 0.0f) degrees = 0.0f;
        return;
    }
    axis = Normalized(Vector3(n.x, n.y, n.z) / sinHalf);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Both arguments
    // are taken to have unit length.
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - kIdentityDotEpsilon) return 0.0f;
    return 2.0f * std::acos(dot) * Rad2Deg;
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

Quaternion Inverse(const Quaternion& q) {
    // The conjugate is the inverse only at unit length, hence the normalising first.
    return glm::conjugate(Normalize(q));
}

Quaternion Normalize(const Quaternion& q) {
    float length = std::sqrt(Dot(q, q));
    // Zero or non-finite length has no direction to keep; identity is the safe rotation.
    if (!(length > 0.0f) || !std::isfinite(length)) return Quaternion();
    return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float cosine = Dot(from, to);
    // Negating one end leaves its rotation unchanged but makes the path take the shorter way.
    if (cosine < 0.0f) {
        to = -to;
        cosine = -cosine;
    }
    // Below about 3.6 degrees of rotation sinTheta nears 0 and the weights would lose precision,
    // so a straight blend is used.
    if (cosine > 0.9995f) {
        return Normalize(Quaternion(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                    from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
    }
    float theta = std::acos(Clamp(cosine, -1.0f, 1.0f));
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Quaternion(wa * from.w + wb * to.w, wa * from.x + wb * to.x, wa * from.y + wb * to.y,
                                wa * from.z + wb * to.z));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    Quaternion to = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(Quaternion(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t,
                                a.z + (to.z - a.z) * t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle returns exactly 0 for nearly equal rotations, so this also keeps the division below
    // from meeting 0.
    if (angle == 0.0f) return to;
    // The cap stops the turn at to: 90 degrees apart with maxDegrees 30 gives t = 1/3, and 120
    // gives 1. A negative limit turns away.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    return LookRotation(forward, up, Quaternion());
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& fallback) {
    if (IsZero(forward) || !IsFinite(forward)) return fallback;
    Vector3 f = Normalized(forward);
    Vector3 right = Cross(up, f);
    // A zero or parallel up: the shortest turn from +Z keeps the result closest to the unturned frame.
    if (SqrMagnitude(right) <= 1e-10f * SqrMagnitude(up)) return FromToRotation(Vec3::forward, f);
    // Normalized would return zero for a right vector that is short only because up is short.
    right = glm::normalize(right);
    Vector3 trueUp = Cross(f, right);
    // The columns are where +X, +Y and +Z end up after the rotation.
    return Normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (IsZero(a) || IsZero(b)) return Quaternion();
    float cosine = Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) return Quaternion();
    if (cosine <= -1.0f + 1e-6f) return AngleAxis(180.0f, AnyPerpendicular(a));
    Vector3 axis = Cross(a, b);
    // Gives half the angle without trigonometry: for perpendicular vectors w is 1 and the axis has
    // length 1, which normalises to the 45-degree half of 90.
    return Normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

bool IsApproximatelyIdentity(const Quaternion& q) {
    // w near -1 is identity as well, so the sign is ignored.
    return std::fabs(Normalize(q).w) > 1.0f - kIdentityDotEpsilon;
}

// ---- Validity ----

bool IsFinite(float f) {
    return std::isfinite(f);
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

}  // namespace engine
