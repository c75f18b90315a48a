#pragma once

namespace Torvik {

// How a hand model moves onto or off a grab point.
enum class HandMoveStyle { Instant = 0, Lerp = 1, None = 2 };

}  // namespace Torvik
