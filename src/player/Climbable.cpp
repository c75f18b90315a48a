/*
 * Registers the gripping hand with the rig's climbing before the base class handles the grab, and
 * unregisters it before the base class handles the drop. Start looks the climbing up once; without
 * it, or with a null grabber, only the base behaviour runs.
 */
#include "player/Climbable.h"

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "player/PlayerClimbing.h"
#include "player/TorvikPlayerController.h"

namespace Torvik {

void Climbable::Start() {
    TakeClimbingSettings();
    if (TorvikPlayerController* player = GetTorvikPlayerController())
        playerClimbing = player->GetComponentInChildren<PlayerClimbing>();
}

// The hand holds on without moving the hold, and letting go with one hand leaves the other on.
void Climbable::TakeClimbingSettings() {
    SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    GrabPhysics = Torvik::GrabPhysics::None;
    CanBeSnappedToSnapZone = false;
    TwoHandedDropBehavior = TwoHandedDropMechanic::None;
    // Replaces a break distance of exactly 1 with 0; other values set on the hold are kept.
    if (BreakDistance == 1.0f) BreakDistance = 0.0f;
}

void Climbable::GrabItem(Grabber* grabber) {
    if (PlayerClimbing* climbing = playerClimbing.get(); climbing && grabber)
        climbing->AddClimber(*this, *grabber);
    Grabbable::GrabItem(grabber);
}

void Climbable::DropItem(Grabber* grabber, bool addVelocity, bool resetParent) {
    if (PlayerClimbing* climbing = playerClimbing.get(); climbing && grabber)
        climbing->RemoveClimber(*grabber);
    Grabbable::DropItem(grabber, addVelocity, resetParent);
}

void Climbable::OnCopied(engine::CopyMap& map) {
    Grabbable::OnCopied(map);
    // Cleared rather than remapped, so a copy has no climbing until its own Start finds it.
    playerClimbing = nullptr;
}

}  // namespace Torvik
