/*
 * Moves a handle by setting its transform directly, measured from the local position stored in
 * Start. Update runs the hand-following step only for grabbables with no grab physics, but applies
 * the limits in every case.
 */
#include "controls/SliderLinear.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

using engine::Vector3;

namespace {
constexpr float kHeldSlideSpeed = 5.0f;  // metres per second towards the hand
}

void SliderLinear::Start() {
    slideGrabbable = GetComponent<Grabbable>();
    initialLocalPosition = transform().localPosition();
}

void SliderLinear::Update() {
    Grabbable* grabbable = slideGrabbable.get();
    if (grabbable && grabbable->GrabPhysics == GrabPhysics::None) UpdateHeldSlide();
    ClampToLimits();
}

void SliderLinear::UpdateHeldSlide() {
    Grabbable* grabbable = slideGrabbable.get();
    if (!grabbable) return;
    engine::Transform& t = transform();
    float dt = engine::Time::deltaTime();
    Grabber* hand = grabbable->BeingHeld ? grabbable->GetPrimaryGrabber() : nullptr;
    if (hand) {
        // The step is taken in world space towards the hand; restoring the local x and y
        // afterwards leaves only its part along the line.
        t.SetPosition(engine::MoveTowards(t.position(), grabbable->GetGrabberVector3(hand, false),
                                          kHeldSlideSpeed * dt));
        t.SetLocalPosition(Vector3(initialLocalPosition.x, initialLocalPosition.y, t.localPosition().z));
    } else if (!grabbable->BeingHeld) {
        // Reached only when nothing holds the handle; while it is held without a primary grabber
        // it stays put.
        t.SetLocalPosition(
            engine::MoveTowards(t.localPosition(), initialLocalPosition, AnimateSlideReturn * dt));
    }
    ClampToLimits();
}

// Between the limits nothing is written, so x and y are put back only when z reaches an end.
void SliderLinear::ClampToLimits() {
    engine::Transform& t = transform();
    float z = t.localPosition().z;
    if (z <= MinLocalZ)
        t.SetLocalPosition(Vector3(initialLocalPosition.x, initialLocalPosition.y, MinLocalZ));
    else if (z >= MaxLocalZ)
        t.SetLocalPosition(Vector3(initialLocalPosition.x, initialLocalPosition.y, MaxLocalZ));
}

}  // namespace Torvik
