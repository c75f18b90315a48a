#pragma once

namespace game {

// Registers "RingHelper": the grab ring a grabbable gives itself from the stored template (a
// world-space canvas with its scaler and the ring's text).
void RegisterRingHelperTemplate();

}  // namespace game
