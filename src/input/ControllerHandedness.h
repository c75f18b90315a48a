#pragma once
#include <cstdint>

namespace Torvik {

// A hand side as the pose-driver and hand-pose tools name it (stored as a 32-bit integer).
enum class ControllerHandedness : int32_t { Left = 0, Right = 1, None = 2 };

}  // namespace Torvik
