/*
 * Accumulates hand movement into a raw angle, lets a target angle follow it, and shows and reports
 * the target within the limits. Update runs in a fixed order: new angles from the hands or the
 * return to centre, then the rotator, the events and the text, and last the stored previous angle.
 * Each hand has its own last position and last holder, so hands can join or leave without a jump.
 */
#include "controls/SteeringWheel.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

using engine::Vector3;

namespace {
constexpr float kCentreSnap = 0.02f;  // degrees: closer to 0 than this is 0
}

// With no last hands, whichever hand first holds the copy counts as new and adds no turn.
void SteeringWheel::OnCopied(engine::CopyMap& map) {
    map.Remap(RotatorObject);
    map.Remap(DebugText);
    lastPrimary.reset();
    lastSecondary.reset();
}

Grabber* SteeringWheel::GetPrimaryGrabber() const {
    if (Grabbable* g = grab.get())
        for (Grabber* hand : g->HeldByGrabbers())
            if (hand->HandSide == ControllerHand::Right) return hand;
    return nullptr;
}

Grabber* SteeringWheel::GetSecondaryGrabber() const {
    if (Grabbable* g = grab.get())
        for (Grabber* hand : g->HeldByGrabbers())
            if (hand->HandSide == ControllerHand::Left) return hand;
    return nullptr;
}

// Angle gives only the size; the sign comes from the z part of the cross product.
float SteeringWheel::GetRelativeAngle(const Vector3& from, const Vector3& to) {
    float angle = engine::Angle(from, to);
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

// Dropping z means that moving a hand along the axle does not count as turning.
Vector3 SteeringWheel::HandLocal(const Grabber& grabber) const {
    Vector3 local = transform().InverseTransformPoint(grabber.transform().position());
    local.z = 0.0f;
    return local;
}

// The base's OnGrab is not called: a wheel keeps no single grabbing hand. A hand neither right nor
// left records nothing.
void SteeringWheel::OnGrab(Grabber* grabber) {
    if (!grabber) return;
    if (grabber->HandSide == ControllerHand::Left && grabber == GetSecondaryGrabber()) {
        previousSecondaryLocal = HandLocal(*grabber);
    } else if (grabber->HandSide == ControllerHand::Right) {
        if (Grabber* primary = GetPrimaryGrabber()) previousPrimaryLocal = HandLocal(*primary);
    }
}

// Clamping on reading keeps the rotator, the scaled value and the text inside the limits whatever
// the stored target is.
float SteeringWheel::Angle() const {
    return engine::Clamp(targetAngle, MinAngle, MaxAngle);
}

float SteeringWheel::ScaleValue() {
    return GetScaledValue(Angle(), MinAngle, MaxAngle);
}

float SteeringWheel::GetScaledValue(float value, float min, float max) {
    if (!rangeGuard.Check(max - min, *this, "the steering wheel's range (MinAngle equals MaxAngle)"))
        return 0.0f;
    // For -360 to 360, a value of 180 gives 540 / 360 - 1 = 0.5.
    return (value - min) / ((max - min) * 0.5f) - 1.0f;
}

void SteeringWheel::Update() {
    Grabbable* g = grab.get();
    if (g && g->BeingHeld) {
        UpdateAngleCalculations();
    } else {
        // Forgetting the hands makes the next grab start with no turn, even if the same hand
        // returns elsewhere on the wheel.
        lastPrimary.reset();
        lastSecondary.reset();
        if (ReturnToCenter) ReturnToCenterAngle();
    }
    ApplyAngleToSteeringWheel(Angle());
    CallEvents();
    UpdatePreviewText();
    // Must come after CallEvents, which compares rawAngle with the previous one; done earlier,
    // onAngleChange would never fire.
    UpdatePreviousAngle(rawAngle);
}

float SteeringWheel::HandTurn(Grabber* hand, engine::Ref<Grabber>& lastHand, Vector3& previousLocal) {
    if (!hand) {
        lastHand.reset();
        return 0.0f;
    }
    currentHandLocal = HandLocal(*hand);
    // A second hand arrives without a grab callback: its first frame on the wheel is its start.
    if (lastHand != hand) previousLocal = currentHandLocal;
    // Measured from the new position back to the old, so a counterclockwise move is negative.
    // Going from (1, 0) to (0, 1) gives -90, and subtracting that in UpdateAngleCalculations
    // raises rawAngle by 90.
    float turn = GetRelativeAngle(currentHandLocal, previousLocal);
    previousLocal = currentHandLocal;
    lastHand = hand;
    return turn;
}

void SteeringWheel::UpdateAngleCalculations() {
    Grabber* secondary = AllowTwoHanded ? GetSecondaryGrabber() : nullptr;
    float delta = HandTurn(GetPrimaryGrabber(), lastPrimary, previousPrimaryLocal);
    // Called for a null hand too, because that clears lastSecondary, which the test for averaging
    // reads. If one hand moves 10 degrees and the other holds still, the wheel turns 5.
    delta += HandTurn(secondary, lastSecondary, previousSecondaryLocal);
    // The mean of the two hands, when both are counted.
    if (lastPrimary && lastSecondary) delta *= 0.5f;

    rawAngle -= delta;
    if (RotationSpeed != 0.0f)
        targetAngle +=
            (rawAngle - targetAngle) * engine::Clamp(engine::Time::deltaTime() * RotationSpeed, 0.0f, 1.0f);
    else
        targetAngle = rawAngle;

    // Without this clamp, turning past a limit would pile up in rawAngle and have to be undone
    // before the wheel moved back.
    if (MinAngle != 0.0f && MaxAngle != 0.0f) {
        rawAngle = engine::Clamp(rawAngle, MinAngle, MaxAngle);
        targetAngle = engine::Clamp(targetAngle, MinAngle, MaxAngle);
    }
}

// Stops at 0 when a step would cross it, so a long frame cannot make the wheel swing to the other
// side.
void SteeringWheel::ReturnToCenterAngle() {
    float step = engine::Time::deltaTime() * ReturnToCenterSpeed;
    if (targetAngle > 0.0f) {
        targetAngle -= step;
        if (targetAngle < 0.0f) targetAngle = 0.0f;
    } else if (targetAngle < 0.0f) {
        targetAngle += step;
        if (targetAngle > 0.0f) targetAngle = 0.0f;
    }
    if (targetAngle > -kCentreSnap && targetAngle < kCentreSnap) targetAngle = 0.0f;
    // Keeps the raw angle level with the target, so the next grab carries on from where the wheel
    // stands.
    rawAngle = targetAngle;
}

void SteeringWheel::ApplyAngleToSteeringWheel(float angle) {
    if (engine::Transform* rotator = RotatorObject.get())
        rotator->SetLocalEulerAngles(Vector3(0.0f, 0.0f, angle));
}

void SteeringWheel::CallEvents() {
    if (rawAngle != previousRawAngle) onAngleChange.Invoke(rawAngle);
    onValueChange.Invoke(ScaleValue());
}

void SteeringWheel::UpdatePreviewText() {
    engine::Text* text = DebugText.get();
    if (!text) return;
    // Both numbers are shown with the sign reversed, and the cast drops the fraction: 45.7 shows
    // as -45.
    text->text = fmt::format("{0}\n{1}", static_cast<int>(-Angle()), engine::FormatFixed(-ScaleValue(), 2));
}

void SteeringWheel::UpdatePreviousAngle(float angle) {
    previousRawAngle = angle;
}

}  // namespace Torvik
