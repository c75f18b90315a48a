#pragma once
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Y is up, +Z forward, +X right; a positive yaw turns +Z towards +X. Rotating a vector is the
// plain quaternion product `q * v`.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
}  // namespace Vec3

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive (denormal) float, not the machine epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// ---- Scalars ----
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);
bool Approximately(float a, float b);
float Sign(float f);
// Critically damped spring towards target that never overshoots it; pass Infinity as maxSpeed for
// no limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float RoundHalfToEven(float f);
// The integer conversions saturate at the int range and give 0 for NaN.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

// ---- Vector3 ----
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
float Angle(const Vector3& from, const Vector3& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Scale(const Vector3& a, const Vector3& b);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
// Turns current's direction towards target's by at most maxRadiansDelta (onto it when within reach;
// a negative limit turns away, no further than the opposite direction) and moves its length towards
// target's by at most maxMagnitudeDelta. Opposite directions turn about a fixed perpendicular of
// current. A zero current or target has no direction to turn: only the length moves (MoveTowards).
// Any non-finite argument gives current back.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);
bool IsZero(const Vector3& v);
// Component-wise a / b with 0 where b is 0, so inverse transforms survive a zero scale.
Vector3 SafeDivide(const Vector3& a, const Vector3& b);

// ---- Vector2 ----
float Magnitude(const Vector2& v);
float SqrMagnitude(const Vector2& v);
Vector2 Normalized(const Vector2& v);
float Distance(const Vector2& a, const Vector2& b);
float Dot(const Vector2& a, const Vector2& b);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
float Angle(const Vector2& from, const Vector2& to);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);

// ---- Rotations (angles in degrees) ----
// Applied Z, then X, then Y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Each angle in 0..360; x is found within -90..90 first. At x = +-90 only y and z together are
// defined, so z reads back as 0.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The angle in 0..360, not folded to the short way; identity gives 0 about (1, 0, 0).
void ToAngleAxis(const Quaternion& q, float& degrees, Vector3& axis);
// The short angle between two rotations, 0..180.
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);
Quaternion Normalize(const Quaternion& q);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised lerp along the short way, t clamped.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// +Z along forward and +Y as close to up as possible. A zero forward gives identity (or the
// fallback); an up that is zero or parallel to forward is replaced by a perpendicular one.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& fallback);
// Opposite vectors give 180 degrees about some perpendicular axis.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
bool IsApproximatelyIdentity(const Quaternion& q);

// ---- Validity ----
bool IsFinite(float f);
bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);

}  // namespace engine
