/*
 * Keeps the hands whose colliders have entered the trigger, in order of entry, and publishes the
 * first empty one in InArea on each Update. InArea can therefore trail a grab or release until the
 * next Update, while GetOpenGrabber answers for the present moment.
 */
#include "grab/GrabberArea.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "grab/Grabber.h"

namespace Torvik {

void GrabberArea::Update() {
    InArea = GetOpenGrabber();
}

void GrabberArea::OnTriggerEnter(engine::Collider& other) {
    Grabber* grabber = other.gameObject().GetComponent<Grabber>();
    // A hand that enters again while listed keeps its one entry and its place in the order.
    if (grabber && std::find(grabbersInArea.begin(), grabbersInArea.end(), grabber) == grabbersInArea.end())
        grabbersInArea.emplace_back(grabber);
}

void GrabberArea::OnTriggerExit(engine::Collider& other) {
    if (Grabber* grabber = other.gameObject().GetComponent<Grabber>())
        std::erase_if(grabbersInArea, [&](const engine::Ref<Grabber>& g) { return g == grabber; });
}

// The list describes the original's volume, so a copy starts empty and fills from its own trigger
// events.
void GrabberArea::OnCopied(engine::CopyMap& /*map*/) {
    InArea.reset();
    grabbersInArea.clear();
}

Grabber* GrabberArea::GetOpenGrabber() const {
    for (const auto& g : grabbersInArea)
        if (Grabber* grabber = g.get(); grabber && !grabber->HoldingItem()) return grabber;
    return nullptr;
}

}  // namespace Torvik
