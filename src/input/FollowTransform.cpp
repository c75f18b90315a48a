/*
 * Copies a target's world pose to the object in Update, LateUpdate or both, as the flags choose. A
 * missing target leaves the object where it is.
 */
#include "input/FollowTransform.h"

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Torvik {

void FollowTransform::Start() {
    // Detaching stops a parent's motion from also moving the object.
    if (UnparentOnStart) transform().SetParent(nullptr);
}

void FollowTransform::Update() {
    if (UseUpdate) Follow();
}

void FollowTransform::LateUpdate() {
    if (UseLateUpdate) Follow();
}

void FollowTransform::Follow() {
    const engine::Transform* target = FollowTarget.get();
    if (!target) return;
    engine::Vector3 position = target->position();
    // The offset runs along world y, whatever the target's tilt.
    if (YOffset != 0.0f) position.y += YOffset;
    transform().SetPosition(position);
    if (MatchRotation) transform().SetRotation(target->rotation());
}

void FollowTransform::OnCopied(engine::CopyMap& map) {
    map.Remap(FollowTarget);
}

}  // namespace Torvik
