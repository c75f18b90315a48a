#pragma once
#include <cstdint>

namespace Torvik {

// How a remote grabber detects candidates.
enum class RemoteGrabPhysicsCheck : std::int32_t { Trigger = 0, Raycast = 1, Spherecast = 2 };

}  // namespace Torvik
