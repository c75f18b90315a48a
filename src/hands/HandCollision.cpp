/*
 * Makes one on/off decision per frame from the hand's grip and point amounts and the grabber's
 * state, and applies it to the colliders that Start collected. Triggers are left out of that list,
 * so their state is not touched.
 */
#include "hands/HandCollision.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "grab/Grabber.h"
#include "hands/HandController.h"

namespace Torvik {

namespace {
constexpr float kFistGrip = 0.9f;
constexpr float kFistPoint = 0.1f;
constexpr float kPointing = 0.9f;
// Colliders stay off this long after the hand let go of something.
constexpr float kAfterDropSeconds = 0.5f;
}  // namespace

void HandCollision::Start() {
    colliders.clear();
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true))
        if (!collider->isTrigger()) colliders.emplace_back(collider);
}

void HandCollision::Update() {
    // Switching this off leaves the colliders as the last Update set them.
    if (!EnableHandCollision) return;
    const Grabber* grab = HandGrabber.get();
    const bool holding = grab && grab->HoldingItem();
    const HandController* hand = HandControl.get();
    pointAmount = hand ? hand->PointAmount : 0.0f;
    gripAmount = hand ? hand->GripAmount : 0.0f;
    // A fist needs a point amount below 0.1 and pointing needs one above 0.9, so the two exclude
    // each other.
    makingFist = hand && gripAmount > kFistGrip && pointAmount < kFistPoint;
    const bool pointing = hand && pointAmount > kPointing && gripAmount > kPointing;
    const bool justDropped = grab && engine::Time::time() - grab->LastDropTime < kAfterDropSeconds;

    // Holding without EnableCollisionDuringGrab, or a drop within the last half second, overrules
    // even EnableCollisionOnAllPoses.
    const bool on =
        !(holding && !EnableCollisionDuringGrab) && !justDropped && CollidersWanted(holding, pointing);
    for (auto& collider : colliders)
        if (collider) collider->SetEnabled(on);
}

bool HandCollision::CollidersWanted(bool holding, bool pointing) const {
    return (EnableCollisionDuringGrab && holding) || (EnableCollisionOnPoint && pointing) ||
           (EnableCollisionOnFist && makingFist) || EnableCollisionOnAllPoses;
}

void HandCollision::OnCopied(engine::CopyMap& map) {
    map.Remap(HandControl);
    map.Remap(HandGrabber);
    // Dropped so that the copy does not switch the original's colliders; Start collects its own.
    colliders.clear();
}

}  // namespace Torvik
