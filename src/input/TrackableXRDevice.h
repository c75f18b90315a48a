#pragma once
#include <cstdint>

namespace Torvik {

// The device an XRTrackedPoseDriver follows (stored as a 32-bit integer).
enum class TrackableXRDevice : int32_t { HMD = 0, LeftController = 1, RightController = 2 };

}  // namespace Torvik
