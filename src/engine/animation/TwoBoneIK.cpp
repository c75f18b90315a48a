/*
 * Places the tip of a two-bone limb on a point with the law of cosines, without iterating. The
 * solver first works out where the middle joint and the tip should lie, then turns the root and
 * after it the middle joint towards those points.
 */
#include "engine/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/Transform.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

bool TryNormalize(const Vector3& v, Vector3& out) {
    float length = glm::length(v);
    if (!(length > kTiny) || !std::isfinite(length)) return false;
    out = v / length;
    return true;
}

// A helper nearly parallel to the axis would give a cross product close to zero, so a steep axis
// uses right instead of up.
Vector3 AnyPerpendicularTo(const Vector3& axis) {
    Vector3 helper = std::fabs(axis.y) < 0.9f ? Vec3::up : Vec3::right;
    return glm::normalize(glm::cross(axis, helper));
}

Vector3 PickBend(const Vector3& axis, std::initializer_list<Vector3> candidates) {
    for (const Vector3& c : candidates) {
        Vector3 across = c - axis * glm::dot(c, axis);
        Vector3 out;
        if (TryNormalize(across, out)) return out;
    }
    return AnyPerpendicularTo(axis);
}

}  // namespace

Quaternion PreciseFromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a, b;
    if (!TryNormalize(from, a) || !TryNormalize(to, b)) return Quaternion();
    float cosine = glm::dot(a, b);
    // Opposite directions have no usable cross product, so any perpendicular axis serves for the
    // half turn.
    if (cosine < -1.0f + 1e-6f) return glm::angleAxis(PI, AnyPerpendicularTo(a));
    Vector3 axis = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

bool SolveTwoBoneIK(Transform& root, Transform& mid, Transform& tip, const Vector3& target,
                    const Vector3& bendDirection, const Vector3& fallbackBend) {
    if (!IsFinite(target)) return false;
    Vector3 a = root.position();
    Vector3 b = mid.position();
    Vector3 c = tip.position();
    float upper = glm::length(b - a);
    float lower = glm::length(c - b);
    if (!(upper > kTiny) || !(lower > kTiny)) return false;

    Vector3 axis;
    if (!TryNormalize(target - a, axis) && !TryNormalize(c - a, axis) && !TryNormalize(b - a, axis))
        return false;
    // Unequal bones cannot fold closer than the difference of their lengths; kTiny keeps the
    // division by reach away from zero.
    float reach =
        std::clamp(glm::length(target - a), std::max(std::fabs(upper - lower), kTiny), upper + lower);

    Vector3 bend = PickBend(axis, {bendDirection, b - a, fallbackBend});
    // With bones of 3 and 4 and a reach of 5, along is (9 - 16 + 25) / 10 = 1.8 and across is 2.4.
    float along = (upper * upper - lower * lower + reach * reach) / (2.0f * reach);
    float across = std::sqrt(std::max(0.0f, upper * upper - along * along));
    Vector3 midGoal = a + axis * along + bend * across;
    Vector3 tipGoal = a + axis * reach;

    root.SetRotation(glm::normalize(PreciseFromToRotation(b - a, midGoal - a) * root.rotation()));
    // Turning the root has moved the joints below it, so their positions are read again.
    Vector3 b2 = mid.position();
    mid.SetRotation(
        glm::normalize(PreciseFromToRotation(tip.position() - b2, tipGoal - b2) * mid.rotation()));
    return true;
}

}  // namespace engine
