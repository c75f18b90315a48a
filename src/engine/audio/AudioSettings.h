#pragma once

namespace engine {

class AudioSettings {
public:
    // The audio clock in seconds: the engine's unscaled time, so schedules ignore pauses and slow
    // motion and a run is reproducible.
    static double dspTime();
};

}  // namespace engine
