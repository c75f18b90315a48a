/*
 * Start caches the body on the same object, and each physics step asks that body to move to the
 * target's position. If either is missing, the step does nothing.
 */
#include "input/FollowRigidbody.h"

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Torvik {

void FollowRigidbody::Start() {
    followBody = GetComponent<engine::Rigidbody>();
}

void FollowRigidbody::FixedUpdate() {
    engine::Transform* target = FollowTransform.get();
    engine::Rigidbody* body = followBody.get();
    if (!target || !body) return;
    body->MovePosition(target->position());
}

// A copy must drive its own body, not the original's.
void FollowRigidbody::OnCopied(engine::CopyMap& map) {
    map.Remap(FollowTransform);
    map.Remap(followBody);
}

}  // namespace Torvik
