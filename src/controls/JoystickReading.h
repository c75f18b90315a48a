#pragma once
#include "engine/Math.h"

namespace Torvik {

// The arithmetic both joysticks share: a tilt read in -180..180 and the position vector.
struct JoystickReading {
    // An euler angle (0..360) as a tilt: rounded down to whole degrees, less 360 above 180.
    static float SignedWholeDegrees(float euler);
    // An euler angle (0..360) less 360 above 180.
    static float Signed(float euler);
    // The two percentages mapped to -1..1; a component whose magnitude is below deadZone is 0.
    static engine::Vector2 Vector(float percentX, float percentY, float deadZone);
};

}  // namespace Torvik
