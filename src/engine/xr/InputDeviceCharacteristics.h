/*
 * Describes a device as a set of bit flags, with the operators a scoped enum lacks, so that flags
 * can be combined and tested without casts.
 */
#pragma once
#include <cstdint>

namespace engine {

// Each flag owns one bit, so a new one needs an unused bit. HeldInHand | Controller | Left is 4 +
// 64 + 256 = 324.
enum class InputDeviceCharacteristics : std::uint32_t {
    None = 0,
    HeadMounted = 1u << 0,
    Camera = 1u << 1,
    HeldInHand = 1u << 2,
    HandTracking = 1u << 3,
    EyeTracking = 1u << 4,
    TrackedDevice = 1u << 5,
    Controller = 1u << 6,
    TrackingReference = 1u << 7,
    Left = 1u << 8,
    Right = 1u << 9,
    Simulated = 1u << 10,
};

constexpr InputDeviceCharacteristics operator|(InputDeviceCharacteristics a, InputDeviceCharacteristics b) {
    return static_cast<InputDeviceCharacteristics>(static_cast<std::uint32_t>(a) |
                                                   static_cast<std::uint32_t>(b));
}

constexpr InputDeviceCharacteristics operator&(InputDeviceCharacteristics a, InputDeviceCharacteristics b) {
    return static_cast<InputDeviceCharacteristics>(static_cast<std::uint32_t>(a) &
                                                   static_cast<std::uint32_t>(b));
}

constexpr InputDeviceCharacteristics& operator|=(InputDeviceCharacteristics& a,
                                                 InputDeviceCharacteristics b) {
    return a = a | b;
}

// True when `have` carries every flag of `wanted` (so every device matches None).
constexpr bool HasAllCharacteristics(InputDeviceCharacteristics have, InputDeviceCharacteristics wanted) {
    // Compares with wanted rather than with zero, so a partial match fails: 324 & (Right |
    // HeldInHand), or 324 & 516, is 4, not 516.
    return (have & wanted) == wanted;
}

}  // namespace engine
