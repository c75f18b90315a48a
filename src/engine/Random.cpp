/*
 * Forwards each call to the random source of the world that is current at that moment and keeps no
 * state here. Callers in one world share one sequence, so an extra draw shifts the results that
 * follow it until InitState seeds again.
 */
#include "engine/Random.h"

#include "engine/World.h"

namespace engine {

void Random::InitState(uint64_t seed) { World::Current().random().Seed(seed); }
float Random::value() { return World::Current().random().Value(); }
int Random::Range(int minInclusive, int maxExclusive) { return World::Current().random().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
    return World::Current().random().Range(minInclusive, maxInclusive);
}
Vector2 Random::insideUnitCircle() { return World::Current().random().InsideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return World::Current().random().InsideUnitSphere(); }
Vector3 Random::onUnitSphere() { return World::Current().random().OnUnitSphere(); }
Quaternion Random::rotation() { return World::Current().random().Rotation(); }

}  // namespace engine
