/*
 * Reads the audio clock from the current world, 0 without one.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/World.h"

namespace engine {

double AudioSettings::dspTime() {
    World* world = World::CurrentOrNull();
    return world ? world->unscaledTimeAsDouble() : 0.0;
}

}  // namespace engine
