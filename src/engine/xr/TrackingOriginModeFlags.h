#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Unknown (0) is the "no mode" value.
enum class TrackingOriginModeFlags : std::uint32_t {
    Unknown = 0,
    Device = 1u << 0,
    Floor = 1u << 1,
    TrackingReference = 1u << 2,
    Unbounded = 1u << 3,
};

constexpr TrackingOriginModeFlags operator|(TrackingOriginModeFlags a, TrackingOriginModeFlags b) {
    return static_cast<TrackingOriginModeFlags>(static_cast<std::uint32_t>(a) |
                                                static_cast<std::uint32_t>(b));
}

constexpr TrackingOriginModeFlags operator&(TrackingOriginModeFlags a, TrackingOriginModeFlags b) {
    return static_cast<TrackingOriginModeFlags>(static_cast<std::uint32_t>(a) &
                                                static_cast<std::uint32_t>(b));
}

// "Device", "Floor", "TrackingReference", "Unbounded", "Unknown" for 0; several flags are joined
// with ", ".
std::string TrackingOriginModeName(TrackingOriginModeFlags mode);

}  // namespace engine
