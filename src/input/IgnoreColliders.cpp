/*
 * Turns off collision between the object's own collider and those listed, once, in Start.
 * Colliders added to the list later are not covered.
 */
#include "input/IgnoreColliders.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Torvik {

void IgnoreColliders::Start() {
    engine::Collider* own = GetComponent<engine::Collider>();
    if (!own) return;
    for (const auto& ref : CollidersToIgnore) {
        engine::Collider* other = ref.get();
        // Entries that are gone or disabled at this moment are skipped and not retried.
        if (other && other->enabled()) engine::Physics::IgnoreCollision(*own, *other, true);
    }
}

void IgnoreColliders::OnCopied(engine::CopyMap& map) {
    map.Remap(CollidersToIgnore);
}

}  // namespace Torvik
