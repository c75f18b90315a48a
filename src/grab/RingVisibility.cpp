/*
 * Holds the rules that decide whether a grabbable's ring shows and in which colour. The functions
 * keep no state of their own: they work from their arguments, the current world and the clock.
 * HandsFull comes before MustHide, which takes its result, and SelectingHand supplies the hand
 * that SelectedColor needs.
 */
#include "grab/RingVisibility.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

namespace {
constexpr float kHiddenAfterDrop = 0.1f;
}

void RingVisibility::FindGrabbers(engine::Ref<Grabber>& left, engine::Ref<Grabber>& right) {
    engine::World& world = engine::World::Current();
    engine::GameObject* player = world.FindWithTag("Player");
    // With a tagged player just the hands beneath it count; otherwise hands are sought in the
    // whole world.
    std::vector<Grabber*> hands =
        player ? player->GetComponentsInChildren<Grabber>() : world.FindObjectsOfType<Grabber>();
    // If two hands share a side the later one wins, and a side without a hand leaves its reference
    // unchanged.
    for (Grabber* hand : hands) {
        if (hand->HandSide == ControllerHand::Left) left = hand;
        if (hand->HandSide == ControllerHand::Right) right = hand;
    }
}

void RingVisibility::FindCamera(engine::Ref<engine::Transform>& camera) {
    // A camera already found is kept, which spares per-frame callers the tag search.
    if (camera) return;
    if (engine::GameObject* head = engine::World::Current().FindWithTag("MainCamera"))
        camera = &head->transform();
}

bool RingVisibility::HandsFull(const Grabber* left, const Grabber* right, const Grabbable& grabbable) {
    // If either hand is missing the answer is false, even when the other holds something.
    if (!left || !right) return false;
    bool full = left->HoldingItem() && right->HoldingItem();
    // For a grip-grabbed object, two hands without a fresh grip count as full even when empty.
    if (grabbable.GrabButton == GrabButton::Grip && !left->FreshGrip && !right->FreshGrip) full = true;
    return full;
}

bool RingVisibility::MustHide(Grabbable& grabbable, bool handsFull) {
    // An object dropped at 12.00 s is hidden at 12.05 s and may show at 12.15 s. Full hands skip
    // this wait.
    if (!handsFull && engine::Time::time() - grabbable.LastDropTime < kHiddenAfterDrop) return true;
    if (grabbable.BeingHeld || !grabbable.isActiveAndEnabled()) return true;
    const Grabbable* other = grabbable.OtherGrabbableMustBeGrabbed.get();
    return other && !other->BeingHeld;
}

bool RingVisibility::WithinReach(const engine::Vector3& ring, const engine::Transform& camera,
                                 const Grabbable& grabbable) {
    // Measured from the camera, not from a hand; a ring exactly at the limit is within reach.
    return engine::Distance(ring, camera.position()) <= grabbable.RemoteGrabDistance;
}

Grabber* RingVisibility::SelectingHand(Grabbable& grabbable) {
    Grabber* closest = grabbable.GetClosestGrabber();
    // A nearby hand isn't enough: null is also returned while the object can't be grabbed.
    return closest && grabbable.IsGrabbable() ? closest : nullptr;
}

const engine::Color& RingVisibility::SelectedColor(const Grabber& hand, const engine::Color& selected,
                                                   const engine::Color& secondarySelected) {
    return hand.HandSide == ControllerHand::Left ? secondarySelected : selected;
}

}  // namespace Torvik
