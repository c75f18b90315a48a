#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

// A curve through keys, linear between them and flat beyond the ends (line widths and similar
// designer curves; no tangents).
class KeyframeCurve {
public:
    KeyframeCurve() = default;
    KeyframeCurve(std::initializer_list<CurveKey> keys);
    static KeyframeCurve Constant(float value);
    static KeyframeCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Keeps the keys sorted by time; a key at the time of an existing one replaces it.
    void AddKey(float time, float value);
    void Clear() { points.clear(); }
    const std::vector<CurveKey>& keys() const { return points; }
    int length() const { return static_cast<int>(points.size()); }
    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> points;
};

}  // namespace engine
