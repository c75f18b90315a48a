#include "controls/JoystickControl.h"

#include <cmath>

#include "controls/JoystickReading.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kRestSnapDegrees = 0.01f;
}

void JoystickControl::Start() {
    joystickGrabbable = GetComponent<Grabbable>();
    joystickBody = GetComponent<engine::Rigidbody>();
}

bool JoystickControl::IsHeld() const {
    return joystickGrabbable && joystickGrabbable->BeingHeld;
}

void JoystickControl::StopBody() {
    if (engine::Rigidbody* body = joystickBody.get()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
}

void JoystickControl::FixedUpdate() {
    StopBody();
}

void JoystickControl::Update() {
    if (engine::Rigidbody* body = joystickBody.get())
        body->SetIsKinematic(KinematicWhileInactive && !IsHeld());
    TrackHand();

    engine::Transform& t = transform();
    t.SetLocalPosition(Vector3(0.0f));
    Vector3 euler = t.localEulerAngles();
    t.SetLocalEulerAngles(Vector3(euler.x, euler.y, 0.0f));

    storedEuler = t.localEulerAngles();
    angleX = JoystickReading::SignedWholeDegrees(storedEuler.x);
    angleY = JoystickReading::SignedWholeDegrees(storedEuler.y);
    ApplyLimits();

    float range = MaxDegrees - MinDegrees;
    const char* what = "the joystick's range (MinDegrees equals MaxDegrees)";
    LeverPercentageX = rangeGuard.Divide(angleY - MinDegrees, range, *this, what) * 100.0f;
    LeverPercentageY = rangeGuard.Divide(angleX - MinDegrees, range, *this, what) * 100.0f;
    OnJoystickChange(LeverPercentageX, LeverPercentageY);

    LeverVector = JoystickReading::Vector(LeverPercentageX, LeverPercentageY, DeadZone);
    OnJoystickChange(LeverVector);
}

// The stick eases by the physics step time even here, in the frame step.
void JoystickControl::TrackHand() {
    engine::Transform& t = transform();
    if (IsHeld()) {
        StopBody();
        Grabber* hand = joystickGrabbable->GetPrimaryGrabber();
        if (!hand) return;
        Quaternion r0 = t.rotation();
        t.LookAt(hand->transform().position(), t.up());
        if (UseSmoothLook)
            t.SetRotation(engine::Lerp(r0, t.rotation(), engine::Time::fixedDeltaTime() * SmoothLookSpeed));
        return;
    }
    // Without a body the released stick returns to rest as a kinematic one does.
    engine::Rigidbody* body = joystickBody.get();
    if (body && !body->isKinematic()) return;
    Quaternion rest(1.0f, 0.0f, 0.0f, 0.0f);
    Quaternion eased = engine::Lerp(t.localRotation(), rest, engine::Time::deltaTime() * SmoothLookSpeed);
    // Near 360 the euler angles cannot come closer to 0 than about 1e-4 degrees, which the whole-degree
    // reading would turn into a full degree down: close to rest is at rest.
    t.SetLocalRotation(engine::Angle(eased, rest) < kRestSnapDegrees ? rest : eased);
    StopBody();
}

// The tilts read this frame stay as they were; only the pose is put back within the range.
void JoystickControl::ApplyLimits() {
    engine::Transform& t = transform();
    if (angleX > MaxDegrees)
        t.SetLocalEulerAngles(Vector3(MaxDegrees, storedEuler.y, storedEuler.z));
    else if (angleX < MinDegrees)
        t.SetLocalEulerAngles(Vector3(MinDegrees, storedEuler.y, storedEuler.z));
    Vector3 euler = t.localEulerAngles();
    if (angleY > MaxDegrees)
        t.SetLocalEulerAngles(Vector3(euler.x, MaxDegrees, euler.z));
    else if (angleY < MinDegrees)
        t.SetLocalEulerAngles(Vector3(euler.x, MinDegrees, euler.z));
}

void JoystickControl::OnJoystickChange(float x, float y) {
    onJoystickChange.Invoke(x, y);
}

void JoystickControl::OnJoystickChange(engine::Vector2 vector) {
    onJoystickVectorChange.Invoke(vector);
}

}  // namespace Torvik
