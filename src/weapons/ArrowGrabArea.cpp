/*
 * Keeps the bow's ClosestGrabber and CanGrabArrow in step with the hands entering and leaving the
 * string; Bow reads both to decide on a fresh arrow, and a hand that brings one has it nocked
 * through GrabArrow.
 */
#include "weapons/ArrowGrabArea.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "weapons/Arrow.h"
#include "weapons/Bow.h"

namespace Torvik {

void ArrowGrabArea::Start() {
    bow = GetComponentInParent<Bow>();
}

void ArrowGrabArea::OnCopied(engine::CopyMap& map) {
    map.Remap(bow);
}

void ArrowGrabArea::OnTriggerEnter(engine::Collider& other) {
    Bow* b = bow.get();
    Grabber* grabber = other.GetComponent<Grabber>();
    if (!b || !grabber) return;
    // Set before GrabArrow runs, which takes the arrow's hand from ClosestGrabber.
    b->ClosestGrabber = grabber;
    if (!grabber->HoldingItem()) {
        b->CanGrabArrow = true;
        return;
    }
    Grabbable* held = grabber->HeldGrabbable.get();
    Arrow* arrow = held ? held->GetComponent<Arrow>() : nullptr;
    if (arrow && !b->GrabbedArrow) b->GrabArrow(arrow);
}

void ArrowGrabArea::OnTriggerExit(engine::Collider& other) {
    Bow* b = bow.get();
    Grabber* grabber = other.GetComponent<Grabber>();
    // Another hand leaving does not clear the recorded one.
    if (!b || !grabber || b->ClosestGrabber.get() != grabber) return;
    b->ClosestGrabber.reset();
    b->CanGrabArrow = false;
}

}  // namespace Torvik
