/*
 * Schedules its object's destruction in Start, so later changes to DestroySeconds have no effect.
 */
#include "input/DestroyObjectWithDelay.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Torvik {

void DestroyObjectWithDelay::Start() {
    engine::Destroy(&gameObject(), DestroySeconds);
}

}  // namespace Torvik
