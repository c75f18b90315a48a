/*
 * Adds a turn in local space each frame, scaled by frame time; zero speed skips it.
 */
#include "input/RotateObject.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Torvik {

void RotateObject::Update() {
    if (RotateSpeed == 0.0f) return;
    transform().Rotate(RotationAxis * RotateSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace Torvik
