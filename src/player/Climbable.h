#pragma once
#include "engine/Ref.h"
#include "grab/Grabbable.h"

namespace Torvik {

class PlayerClimbing;

// A hold the player grips instead of picking up: gripping it hands the hand to the rig's climbing,
// which moves the player opposite to the hand (and along with the hold when it moves). Every way of
// letting go unregisters the hand. Without a player controller with climbing it is a plain grabbable.
class Climbable : public Grabbable {
public:
    void Start() override;
    void GrabItem(Grabber* grabber) override;
    using Grabbable::DropItem;
    void DropItem(Grabber* grabber, bool addVelocity, bool resetParent) override;
    void OnCopied(engine::CopyMap& map) override;

    PlayerClimbing* Climbing() const { return playerClimbing.get(); }

private:
    void TakeClimbingSettings();

    engine::Ref<PlayerClimbing> playerClimbing;
};

}  // namespace Torvik
