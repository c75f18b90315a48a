#pragma once

namespace Torvik {

// A haptic pulse that fires when a draw reaches the given percentage.
struct DrawHapticStep {
    float Percent = 0.0f;
    float Frequency = 0.0f;
    float Amplitude = 0.0f;
};

}  // namespace Torvik
