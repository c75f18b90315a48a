#pragma once
#include "engine/render/Color.h"

namespace game {

// The ring's colours: within reach, and selected by the right or the left hand.
inline constexpr engine::Color kRingColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kRingRightHandColor{1.0f, 0.85f, 0.2f, 1.0f};
inline constexpr engine::Color kRingLeftHandColor{0.3f, 0.8f, 1.0f, 1.0f};

// Registers "RingHelper": the grab ring a grabbable gives itself from the stored template (a
// world-space canvas with its scaler and the ring's text).
void RegisterRingHelperTemplate();

}  // namespace game
