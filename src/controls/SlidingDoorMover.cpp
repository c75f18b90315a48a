/*
 * Keeps its own x and overwrites the door's local position each frame, with y and z at 0.
 */
#include "controls/SlidingDoorMover.h"

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Torvik {

void SlidingDoorMover::SetTargetPosition(float value) {
    targetDoorX = OpenXValue * value;
}

void SlidingDoorMover::Update() {
    // Capping the share at 1 stops a long frame from overshooting the target.
    currentDoorX +=
        (targetDoorX - currentDoorX) * engine::Clamp(engine::Time::deltaTime() * DoorSpeed, 0.0f, 1.0f);
    transform().SetLocalPosition(engine::Vector3(currentDoorX, 0.0f, 0.0f));
}

}  // namespace Torvik
