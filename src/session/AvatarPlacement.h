#pragma once

namespace engine {
class Transform;
}

namespace game {

// What the calibration scene and the scenes after it do to an avatar that stands in for the player.

// Puts the object on the floor under the headset and, unless the headset looks (nearly) straight up
// or down, turns it to face where the headset faces, upright.
void PlaceUnderHeadset(engine::Transform& object, const engine::Transform& headset);

// A haptic impulse on channel 0 of each hand's controller that is there.
void PulseBothHands(float amplitude, float duration);

}  // namespace game
