#pragma once
#include "controls/ControlEventTypes.h"
#include "controls/ZeroRangeGuard.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"

namespace engine {
class Transform;
}

namespace Torvik {

class Grabbable;

// A joystick made of two hinge transforms, one tilting about its local x axis and one about its
// local y axis, which both turn towards the hand that holds the handle. It reports its position
// as JoystickControl does; a missing hinge reads as centred.
class JoystickVehicleControl : public engine::Behaviour {
public:
    // The handle the hand holds; without it the component does nothing.
    engine::Ref<Grabbable> JoystickGrabbable;
    bool UseSmoothLook = true;
    float SmoothLookSpeed = 15.0f;
    engine::Ref<engine::Transform> HingeXTransform;  // forward and back
    float MinXAngle = -45.0f;
    float MaxXAngle = 45.0f;
    engine::Ref<engine::Transform> HingeYTransform;  // sideways
    float MinYAngle = -45.0f;
    float MaxYAngle = 45.0f;
    // Rate factor of the return to rest when released; 0 disables it.
    float ReturnToCenterSpeed = 5.0f;
    float DeadZone = 0.001f;
    FloatFloatEvent onJoystickChange;
    Vector2Event onJoystickVectorChange;
    float LeverPercentageX = 0.0f;
    float LeverPercentageY = 0.0f;
    engine::Vector2 LeverVector{0.0f};
    float angleX = 0.0f;
    float angleY = 0.0f;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void OnJoystickChange(engine::Vector2 vector);
    virtual void CallJoystickEvents();
    virtual void OnJoystickChange(float x, float y);

private:
    // Turns a hinge towards the target and keeps only its own axis, within its range; returns the
    // angle it read before the limit.
    float LookAlongHinge(engine::Transform& hinge, const engine::Vector3& target, bool aboutX);

    engine::Quaternion rotationBeforeLook{1.0f, 0.0f, 0.0f, 0.0f};
    ZeroRangeGuard rangeGuard;
};

}  // namespace Torvik
