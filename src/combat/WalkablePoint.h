#pragma once
#include "engine/Math.h"

namespace game {

// A random point on the nav mesh near centre: up to `attempts` tries, each sampling within 2 m
// of a random point in the ball of `radius`; the centre itself when every try fails.
engine::Vector3 RandomWalkablePoint(const engine::Vector3& centre, float radius, int attempts);

}  // namespace game
