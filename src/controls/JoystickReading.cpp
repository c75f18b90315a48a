/*
 * Stateless conversions from euler angles to signed tilts and from percentages to a stick
 * position.
 */
#include "controls/JoystickReading.h"

#include <cmath>

namespace Torvik {

namespace {

float ToUnit(float percent) {
    // 75 percent gives 0.5; percentages outside 0..100 stop at the ends.
    return engine::Clamp(percent / 100.0f, 0.0f, 1.0f) * 2.0f - 1.0f;
}

float ApplyDeadZone(float value, float deadZone) {
    // Values outside the dead zone pass unscaled.
    return deadZone > 0.0f && std::abs(value) < deadZone ? 0.0f : value;
}

}  // namespace

float JoystickReading::Signed(float euler) {
    return euler > 180.0f ? euler - 360.0f : euler;
}

float JoystickReading::SignedWholeDegrees(float euler) {
    // Rounding comes first, so 359.5 becomes 359 and then -1.
    return Signed(std::floor(euler));
}

engine::Vector2 JoystickReading::Vector(float percentX, float percentY, float deadZone) {
    return engine::Vector2(ApplyDeadZone(ToUnit(percentX), deadZone),
                           ApplyDeadZone(ToUnit(percentY), deadZone));
}

}  // namespace Torvik
