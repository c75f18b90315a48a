#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Component;
namespace physics_detail {

// The smallest size, radius or mass the physics accepts.
inline constexpr float kMinimumSize = 1e-4f;

// The object's name for log lines.
std::string Describe(const Component& c);
// Logs and returns false when v is not finite.
bool RefuseNonFinite(const Vector3& v, const Component& c, const char* what);
bool RefuseNonFinite(const Quaternion& q, const Component& c, const char* what);
bool RefuseNonFinite(float v, const Component& c, const char* what);
// Clamps values of zero or less (and NaN) to kMinimumSize with a warning.
float ClampPositive(float v, const Component& c, const char* what);

}  // namespace physics_detail
}  // namespace engine
