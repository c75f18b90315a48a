#pragma once
#include <cstdint>

namespace engine {

struct HapticCapabilities {
    std::uint32_t numChannels = 0;
    bool supportsImpulse = false;
};

// One impulse a device accepted, as the device layer records it.
struct HapticImpulse {
    std::uint64_t deviceId = 0;
    std::uint32_t channel = 0;
    float amplitude = 0.0f;
    float duration = 0.0f;
    int frame = 0;
};

}  // namespace engine
