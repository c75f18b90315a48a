#pragma once
#include <cstdint>

namespace Torvik {

// The device a TrackedDevice follows.
enum class TrackableDevice : int32_t { HMD = 0, LeftController = 1, RightController = 2 };

}  // namespace Torvik
