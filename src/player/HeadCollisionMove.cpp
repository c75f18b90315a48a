/*
 * For each reported contact that counts, the camera rig is moved by the horizontal offset from the
 * headset to this object. Nothing moves unless both the rig and the headset are set.
 */
#include "player/HeadCollisionMove.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collision.h"

namespace Torvik {

void HeadCollisionMove::OnCollisionStay(const engine::Collision& collision) {
    if (!CollisionEnabled || !Counts(collision)) return;
    ShiftRigToHeadCollider();
}

bool HeadCollisionMove::Counts(const engine::Collision& collision) const {
    if (!OnlyCollideAgainstWorld) return true;
    return collision.gameObject && collision.gameObject->CompareTag(worldTag);
}

void HeadCollisionMove::ShiftRigToHeadCollider() {
    engine::GameObject* rig = cameraRig.get();
    const engine::Transform* eye = centerEyeAnchor.get();
    if (!rig || !eye) return;
    // With the collider stopped at x = 1.0 and the headset at 1.2, the rig shifts by -0.2. Height
    // is dropped so contact does not lift or lower the rig.
    engine::Vector3 offset = transform().position() - eye->position();
    offset.y = 0.0f;
    engine::Transform& rigTransform = rig->transform();
    rigTransform.SetPosition(rigTransform.position() + offset);
}

void HeadCollisionMove::OnCopied(engine::CopyMap& map) {
    map.Remap(cameraRig);
    map.Remap(centerEyeAnchor);
}

}  // namespace Torvik
