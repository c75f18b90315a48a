/*
 * Hides the limb's bone, shows a stump object and, when both a copy and a grabber are present,
 * hands over the copy. ReverseDismemberment restores bone and stump but leaves the copy alone.
 */
#include "weapons/DetachableLimb.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

void DetachableLimb::OnCopied(engine::CopyMap& map) {
    map.Remap(ShrinkBone);
    map.Remap(ReplaceGrabbableWith);
    map.Remap(EnableOnDetach);
}

void DetachableLimb::DoDismemberment(Grabber* grabber) {
    engine::GameObject* copy = ReplaceGrabbableWith.get();
    if (copy && grabber) {
        Grabbable* limb = copy->GetComponent<Grabbable>();
        // Checked before anything changes: a copy without a Grabbable leaves the hand's current
        // item, the bone and the stump untouched.
        if (!limbGrabbable.Check(limb != nullptr, *this)) return;
        if (Grabbable* held = grabber->HeldGrabbable.get()) held->DropItem(grabber, true, true);
        copy->SetActive(true);
        copy->transform().SetParent(nullptr);
        copy->transform().SetLocalScale(engine::Vector3(1.0f));
        // Comes after the unparenting, when the copy already sits at the scene root.
        limb->UpdateOriginalParent();
        grabber->GrabGrabbable(limb);
    }
    if (engine::Transform* bone = ShrinkBone.get()) {
        bone->SetLocalScale(engine::Vector3(0.0f));
        bone->gameObject().SetActive(false);
    }
    if (engine::GameObject* stump = EnableOnDetach.get()) stump->SetActive(true);
}

void DetachableLimb::ReverseDismemberment() {
    if (engine::Transform* bone = ShrinkBone.get()) {
        bone->gameObject().SetActive(true);
        bone->SetLocalScale(engine::Vector3(1.0f));
    }
    if (engine::GameObject* stump = EnableOnDetach.get()) stump->SetActive(false);
}

}  // namespace Torvik
