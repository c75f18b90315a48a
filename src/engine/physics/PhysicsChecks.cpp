/*
 * Guards for the numbers that reach Bullet: each function returns its verdict or a usable value
 * and writes a warning naming the object, so callers can simply skip a refused value.
 */
#include "engine/physics/PhysicsChecks.h"

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine::physics_detail {

std::string Describe(const Component& c) {
    return "\"" + c.gameObject().name() + "\"";
}

bool RefuseNonFinite(const Vector3& v, const Component& c, const char* what) {
    if (IsFinite(v)) return true;
    Debug::LogWarning(fmt::format("Physics: a non-finite {} ({}, {}, {}) on {} was refused", what, v.x, v.y,
                                  v.z, Describe(c)));
    return false;
}

bool RefuseNonFinite(const Quaternion& q, const Component& c, const char* what) {
    if (IsFinite(q)) return true;
    Debug::LogWarning(fmt::format("Physics: a non-finite {} on {} was refused", what, Describe(c)));
    return false;
}

bool RefuseNonFinite(float v, const Component& c, const char* what) {
    if (std::isfinite(v)) return true;
    Debug::LogWarning(fmt::format("Physics: a non-finite {} ({}) on {} was refused", what, v, Describe(c)));
    return false;
}

float ClampPositive(float v, const Component& c, const char* what) {
    // Infinity and NaN both fail this test and come back as kMinimumSize with a warning, while a
    // tiny positive value such as 0.00005 is raised to 0.0001 silently.
    if (v > 0.0f && std::isfinite(v)) return std::max(v, kMinimumSize);
    Debug::LogWarning(
        fmt::format("Physics: a {} of {} on {} was clamped to {}", what, v, Describe(c), kMinimumSize));
    return kMinimumSize;
}

}  // namespace engine::physics_detail
