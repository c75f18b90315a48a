/*
 * While a hand holds the handle, Update turns both hinges towards it; once released, they ease
 * back to rest. Either way CallJoystickEvents then reads the tilts back from the hinges, so what
 * is reported is the limited and smoothed pose, not the raw direction of the hand. The axes cross
 * over: the hinge about y drives the X percentage and the hinge about x the Y percentage.
 */
#include "controls/JoystickVehicleControl.h"

#include "controls/JoystickReading.h"
#include "engine/CopyMap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

using engine::Quaternion;
using engine::Vector3;

void JoystickVehicleControl::OnCopied(engine::CopyMap& map) {
    map.Remap(JoystickGrabbable);
    map.Remap(HingeXTransform);
    map.Remap(HingeYTransform);
}

void JoystickVehicleControl::Update() {
    Grabbable* grabbable = JoystickGrabbable.get();
    if (!grabbable) return;
    // Held but without a primary grabber, neither branch below runs and the hinges stay where they
    // are.
    Grabber* hand = grabbable->BeingHeld ? grabbable->GetPrimaryGrabber() : nullptr;
    if (hand) {
        Vector3 target = hand->transform().position();
        // The angles stored here are from before the limit, and CallJoystickEvents replaces them
        // later in the frame.
        if (engine::Transform* hinge = HingeXTransform.get()) angleX = LookAlongHinge(*hinge, target, true);
        if (engine::Transform* hinge = HingeYTransform.get()) angleY = LookAlongHinge(*hinge, target, false);
    } else if (!grabbable->BeingHeld && ReturnToCenterSpeed > 0.0f) {
        // A frame of 0.02 seconds at speed 5 gives a share of 0.1, so the return slows as the
        // hinge nears rest.
        float share = engine::Time::deltaTime() * ReturnToCenterSpeed;
        for (engine::Transform* hinge : {HingeXTransform.get(), HingeYTransform.get()})
            if (hinge)
                hinge->SetLocalRotation(engine::Lerp(hinge->localRotation(), Quaternion(1, 0, 0, 0), share));
    }
    CallJoystickEvents();
}

float JoystickVehicleControl::LookAlongHinge(engine::Transform& hinge, const Vector3& target, bool aboutX) {
    // Saved first because LookAt overwrites the rotation that the smoothing starts from.
    rotationBeforeLook = hinge.rotation();
    hinge.LookAt(target, Vector3(-1.0f, 0.0f, 0.0f));
    Vector3 euler = hinge.localEulerAngles();
    // The sign has to be restored before the clamp: 350 becomes -10 and stays within -45..45,
    // while 350 itself would be clamped to 45.
    float a = JoystickReading::Signed(aboutX ? euler.x : euler.y);
    if (aboutX)
        hinge.SetLocalEulerAngles(Vector3(engine::Clamp(a, MinXAngle, MaxXAngle), 0.0f, 0.0f));
    else
        hinge.SetLocalEulerAngles(Vector3(0.0f, engine::Clamp(a, MinYAngle, MaxYAngle), 0.0f));
    // Blends towards the pose already limited to this hinge's own axis.
    if (UseSmoothLook)
        hinge.SetRotation(
            engine::Lerp(rotationBeforeLook, hinge.rotation(), engine::Time::deltaTime() * SmoothLookSpeed));
    return a;
}

// A missing hinge reads as a hinge at rest.
void JoystickVehicleControl::CallJoystickEvents() {
    engine::Transform* hingeX = HingeXTransform.get();
    engine::Transform* hingeY = HingeYTransform.get();
    angleX = hingeX ? JoystickReading::Signed(hingeX->localEulerAngles().x) : 0.0f;
    angleY = hingeY ? JoystickReading::Signed(hingeY->localEulerAngles().y) : 0.0f;
    // With the default range, a tilt of 22.5 gives 67.5 / 90, or 75 percent, which becomes 0.5 in
    // LeverVector.
    LeverPercentageX = rangeGuard.Divide(angleY - MinYAngle, MaxYAngle - MinYAngle, *this,
                                         "the joystick's sideways range (MinYAngle equals MaxYAngle)") *
                       100.0f;
    LeverPercentageY = rangeGuard.Divide(angleX - MinXAngle, MaxXAngle - MinXAngle, *this,
                                         "the joystick's forward range (MinXAngle equals MaxXAngle)") *
                       100.0f;
    // Sent before LeverVector is updated, so a listener that reads LeverVector here still sees its
    // previous value.
    OnJoystickChange(LeverPercentageX, LeverPercentageY);
    LeverVector = JoystickReading::Vector(LeverPercentageX, LeverPercentageY, DeadZone);
    OnJoystickChange(LeverVector);
}

void JoystickVehicleControl::OnJoystickChange(float x, float y) {
    onJoystickChange.Invoke(x, y);
}

void JoystickVehicleControl::OnJoystickChange(engine::Vector2 vector) {
    onJoystickVectorChange.Invoke(vector);
}

}  // namespace Torvik
