/*
 * Logs the object's name at start, then destroys the whole object and not just this component.
 */
#include "input/DestroyIfPlayMode.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Torvik {

void DestroyIfPlayMode::Start() {
    engine::Debug::Log(gameObject().name() + " should not exist while the game runs; destroying it.");
    engine::Destroy(&gameObject());
}

}  // namespace Torvik
