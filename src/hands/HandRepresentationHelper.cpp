/*
 * Shows a hand while it is at least DistanceToShow away from another transform and hides it when
 * closer. Update decides this afresh on each call and changes nothing while either reference is
 * null.
 */
#include "hands/HandRepresentationHelper.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Torvik {

void HandRepresentationHelper::Update() {
    engine::Transform* hand = HandToToggle.get();
    const engine::Transform* other = OtherHandTransform.get();
    if (!hand || !other) return;
    hand->gameObject().SetActive(engine::Distance(hand->position(), other->position()) >= DistanceToShow);
}

void HandRepresentationHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(HandToToggle);
    map.Remap(OtherHandTransform);
}

}  // namespace Torvik
