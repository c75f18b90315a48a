#pragma once
#include <string_view>

namespace engine {
class Component;
}

namespace Torvik {

// A control's division by a range the scene sets (joint limits, angle ranges, a top speed). A range
// of 0 reads as 0, with one warning per control naming its object, so no NaN or infinity reaches a
// listener, a wheel or an audio source.
class ZeroRangeGuard {
public:
    // value / range, or 0 when range is 0; `what` says in the warning which range it is.
    float Divide(float value, float range, const engine::Component& owner, std::string_view what);
    // Whether the range is usable; warns once when it is not.
    bool Check(float range, const engine::Component& owner, std::string_view what);

private:
    bool warned = false;
};

}  // namespace Torvik
