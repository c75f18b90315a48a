/*
 * Waits for a set time of the scene, then adds one grabbable to a hand's remote candidates a
 * single time.
 */
#include "scenes/RemoteGrabbableCue.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"

namespace game {

void RemoteGrabbableCue::Update() {
    if (done || engine::Time::timeSinceLevelLoad() < offerAt) return;
    Torvik::GrabbablesInTrigger* hand = collector.get();
    Torvik::Grabbable* grabbable = target.get();
    // Leaves `done` unset, so a missing hand or target is tried again next frame.
    if (!hand || !grabbable) return;
    hand->AddValidRemoteGrabbable(grabbable->GetComponent<engine::Collider>(), grabbable);
    done = true;
}

void RemoteGrabbableCue::OnCopied(engine::CopyMap& map) {
    map.Remap(collector);
    map.Remap(target);
    // A copy has offered nothing yet, even when its source has.
    done = false;
}

}  // namespace game
