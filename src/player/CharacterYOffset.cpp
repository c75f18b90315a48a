/*
 * Rewrites the local height late in each frame: under a parent at 0.5 it becomes -1.5, without a
 * parent -1.
 */
#include "player/CharacterYOffset.h"

#include "engine/Transform.h"

namespace Torvik {

void CharacterYOffset::LateUpdate() {
    const engine::Transform* parent = transform().parent();
    const float parentHeight = parent ? parent->localPosition().y : 0.0f;
    engine::Vector3 local = transform().localPosition();
    local.y = -1.0f - parentHeight;
    transform().SetLocalPosition(local);
}

}  // namespace Torvik
