#pragma once

namespace engine {

// The current world's clock, in the engine's usual spelling.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float fixedDeltaTime();
    // How much unscaled time one fixed step stands for: the fixed step divided by the time scale
    // (the fixed step itself while time stands still).
    static float fixedUnscaledDeltaTime();
    // Refuses (with a warning) a step of 0 or less, or one that is not finite.
    static void SetFixedDeltaTime(float value);
    static float timeScale();
    static void SetTimeScale(float value);
    static int frameCount();
    static float timeSinceLevelLoad();
    static bool inFixedTimeStep();
};

}  // namespace engine
