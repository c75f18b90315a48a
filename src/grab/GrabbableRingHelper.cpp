/*
 * Gives a grabbable one ring as a child at start-up, placed at its first grab point or, failing
 * that, at its grab offset.
 */
#include "grab/GrabbableRingHelper.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "grab/Grabbable.h"
#include "grab/RingHelper.h"

namespace Torvik {

void GrabbableRingHelper::Start() {
    // A ring already among the children ends the call, so a second one is not stacked on it.
    if (!RingOnValidPickup || GetComponentInChildren<RingHelper>(true)) return;
    Grabbable* target = grab.get();
    if (!target) target = GetComponent<Grabbable>();
    engine::GameObject* ringTemplate = engine::Resources::Load(kTemplateName);
    if (!ringTemplate) return;
    engine::GameObject& ring = engine::World::Current().Instantiate(*ringTemplate, &transform());
    ring.SetName("Ring Helper");
    engine::Vector3 place(0.0f);
    // Without a grabbable the ring stays at local zero; a null first grab point leaves the offset
    // in use.
    if (target) {
        place = target->GrabPositionOffset();
        if (!target->GrabPoints.empty() && target->GrabPoints.front())
            place = target->GrabPoints.front()->localPosition();
    }
    ring.transform().SetLocalPosition(place);
    ring.transform().SetLocalScale(engine::Vector3(RingHelperScale));
}

}  // namespace Torvik
