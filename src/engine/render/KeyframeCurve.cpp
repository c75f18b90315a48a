/*
 * Keeps keys sorted by unique time and interpolates between neighbours. The constructor and both
 * factories go through AddKey, so keys may be given in any order, and of two with equal times the
 * later value wins.
 */
#include "engine/render/KeyframeCurve.h"

#include <algorithm>

namespace engine {

KeyframeCurve::KeyframeCurve(std::initializer_list<CurveKey> keys) {
    for (const CurveKey& k : keys)
        AddKey(k.time, k.value);
}

KeyframeCurve KeyframeCurve::Constant(float value) {
    return KeyframeCurve{{0.0f, value}, {1.0f, value}};
}

KeyframeCurve KeyframeCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return KeyframeCurve{{timeStart, valueStart}, {timeEnd, valueEnd}};
}

void KeyframeCurve::AddKey(float time, float value) {
    // Finds the first key not earlier than time: either the one to overwrite or the place to
    // insert.
    auto it = std::lower_bound(points.begin(), points.end(), time,
                               [](const CurveKey& k, float t) { return k.time < t; });
    if (it != points.end() && it->time == time)
        it->value = value;
    else
        points.insert(it, CurveKey{time, value});
}

float KeyframeCurve::Evaluate(float time) const {
    if (points.empty()) return 0.0f;
    if (time <= points.front().time) return points.front().value;
    if (time >= points.back().time) return points.back().value;
    // The end checks above leave time strictly inside the keys, so hi has a predecessor. For keys
    // (0, 1) and (2, 5), time 0.5 gives f 0.25 and value 2.
    auto hi = std::upper_bound(points.begin(), points.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0.0f ? (time - lo->time) / span : 0.0f;
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace engine
