/*
 * Forwards reads and changes of the clock to the world that is current at the moment of the call.
 * Nothing is stored here, so after a change of the current world the same calls answer for the new
 * one.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

float Time::deltaTime() {
    return World::Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return World::Current().unscaledDeltaTime();
}
float Time::time() {
    return World::Current().time();
}
float Time::unscaledTime() {
    return World::Current().unscaledTime();
}
float Time::fixedTime() {
    return World::Current().fixedTime();
}
float Time::fixedDeltaTime() {
    return World::Current().fixedDeltaTime();
}
float Time::fixedUnscaledDeltaTime() {
    const World& world = World::Current();
    const float scale = world.timeScale();
    // A step of 0.02 at scale 0.5 stands for 0.04 unscaled seconds. The test avoids dividing by
    // zero.
    return scale > 0.0f ? world.fixedDeltaTime() / scale : world.fixedDeltaTime();
}
void Time::SetFixedDeltaTime(float value) {
    World::Current().SetFixedDeltaTime(value);
}
float Time::timeScale() {
    return World::Current().timeScale();
}
void Time::SetTimeScale(float value) {
    World::Current().SetTimeScale(value);
}
int Time::frameCount() {
    return World::Current().frameCount();
}
float Time::timeSinceLevelLoad() {
    return World::Current().timeSinceLevelLoad();
}
bool Time::inFixedTimeStep() {
    return World::Current().isInFixedStep();
}

}  // namespace engine
