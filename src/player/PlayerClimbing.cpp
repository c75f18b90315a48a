/*
 * Tells whether the rig moves a rigid body, looked up once and cached, and reports no grip.
 */
#include "player/PlayerClimbing.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "player/SmoothLocomotion.h"

namespace Torvik {

bool PlayerClimbing::GrippingAtLeastOneClimbable() {
    return false;
}

bool PlayerClimbing::IsRigidbodyPlayer() {
    if (!rigidbodyChecked) {
        const auto* locomotion = GetComponentInChildren<SmoothLocomotion>();
        isRigidbodyPlayer = locomotion && locomotion->ControllerType == PlayerControllerType::Rigidbody;
        // Set even when no locomotion was found, so that answer is kept too.
        rigidbodyChecked = true;
    }
    return isRigidbodyPlayer;
}

void PlayerClimbing::OnCopied(engine::CopyMap& map) {
    map.Remap(LeftControllerTransform);
    map.Remap(RightControllerTransform);
    // Makes the copy look at its own rig.
    rigidbodyChecked = false;
}

}  // namespace Torvik
