/*
 * Turns a set of tracking-origin flags into text by walking a fixed table in ascending bit order,
 * so the names come out in that order however the flags were combined.
 */
#include "engine/xr/TrackingOriginModeFlags.h"

#include <array>
#include <utility>

namespace engine {

std::string TrackingOriginModeName(TrackingOriginModeFlags mode) {
    static constexpr std::array<std::pair<TrackingOriginModeFlags, const char*>, 4> names{{
        {TrackingOriginModeFlags::Device, "Device"},
        {TrackingOriginModeFlags::Floor, "Floor"},
        {TrackingOriginModeFlags::TrackingReference, "TrackingReference"},
        {TrackingOriginModeFlags::Unbounded, "Unbounded"},
    }};
    std::string text;
    std::uint32_t known = 0;
    for (const auto& [flag, name] : names) {
        known |= static_cast<std::uint32_t>(flag);
        if ((mode & flag) != flag) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    // Bits without a name are kept as one decimal number: 17 gives "Device, 16", and 16 alone
    // gives "16".
    if (const auto unknown = static_cast<std::uint32_t>(mode) & ~known; unknown != 0) {
        if (!text.empty()) text += ", ";
        text += std::to_string(unknown);
    }
    return text.empty() ? "Unknown" : text;
}

}  // namespace engine
