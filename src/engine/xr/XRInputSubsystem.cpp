/*
 * Logs each mode request before judging it, so refused requests are listed too; whether the
 * subsystem runs plays no part.
 */
#include "engine/xr/XRInputSubsystem.h"

#include <bit>

namespace engine {

XRInputSubsystem::XRInputSubsystem(TrackingOriginModeFlags supportedModes, bool running)
    : supported(supportedModes), isRunning(running) {}

bool XRInputSubsystem::TrySetTrackingOriginMode(TrackingOriginModeFlags mode) {
    requests.push_back(mode);
    if (!trySetSucceeds || !IsOneSupportedMode(mode)) return false;
    current = mode;
    return true;
}

bool XRInputSubsystem::IsOneSupportedMode(TrackingOriginModeFlags mode) const {
    // Exactly one bit must be set: with Device | Floor supported, Floor passes, while Device |
    // Floor and Unknown (no bit) fail.
    return std::popcount(static_cast<std::uint32_t>(mode)) == 1 && (supported & mode) == mode;
}

}  // namespace engine
