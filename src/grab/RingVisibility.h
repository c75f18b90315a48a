#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Transform;
}

namespace Torvik {

class Grabbable;
class Grabber;

// The rules the grab rings share: which hands can take the object, where the head is, and when a
// ring must hide whatever the distance.
struct RingVisibility {
    // The player's hands (all hands in the scene without a "Player" object); later ones of a side win.
    static void FindGrabbers(engine::Ref<Grabber>& left, engine::Ref<Grabber>& right);
    // Takes the "MainCamera" object's transform unless a camera is known already.
    static void FindCamera(engine::Ref<engine::Transform>& camera);
    // Both hands hold something, or a grip object finds no hand with a fresh grip. False unless both
    // hands are known.
    static bool HandsFull(const Grabber* left, const Grabber* right, const Grabbable& grabbable);
    // Dropped a moment ago (unless the hands are full), held, switched off, or waiting for another
    // object to be held.
    static bool MustHide(Grabbable& grabbable, bool handsFull);
    static bool WithinReach(const engine::Vector3& ring, const engine::Transform& camera,
                            const Grabbable& grabbable);
    // The hand that could grab the object now, or null when none can.
    static Grabber* SelectingHand(Grabbable& grabbable);
    static const engine::Color& SelectedColor(const Grabber& hand, const engine::Color& selected,
                                              const engine::Color& secondarySelected);
};

}  // namespace Torvik
