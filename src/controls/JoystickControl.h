#pragma once
#include "controls/ControlEventTypes.h"
#include "controls/ZeroRangeGuard.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"

namespace engine {
class Rigidbody;
}

namespace Torvik {

class Grabbable;

// Turns a grabbable stick into a two-axis joystick. Held, the stick turns its forward axis towards
// the hand; released (and kinematic) it eases back to rest. Each frame its tilts about x and y, in
// whole degrees, become two percentages of the range and a vector in -1..1 with a dead zone. The
// stick pivots on its object's origin and rests at the identity in its parent.
class JoystickControl : public engine::Behaviour {
public:
    // Vector components smaller than this are 0; 0 or less disables it.
    float DeadZone = 0.001f;
    float MinDegrees = -45.0f;  // limits of both tilts
    float MaxDegrees = 45.0f;
    float LeverPercentageX = 0.0f;  // sideways: the tilt about y, written every frame
    float LeverPercentageY = 0.0f;  // forward: the tilt about x, written every frame
    engine::Vector2 LeverVector{0.0f};
    bool UseSmoothLook = true;
    // Rate factor of the turn towards the hand and of the return to rest.
    float SmoothLookSpeed = 15.0f;
    bool KinematicWhileInactive = false;
    FloatFloatEvent onJoystickChange;
    Vector2Event onJoystickVectorChange;
    // This frame's tilts, in -180..180 and before the limits.
    float angleX = 0.0f;
    float angleY = 0.0f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    virtual void OnJoystickChange(float x, float y);
    virtual void OnJoystickChange(engine::Vector2 vector);

private:
    bool IsHeld() const;
    void StopBody();
    void TrackHand();
    void ApplyLimits();

    engine::Ref<Grabbable> joystickGrabbable;
    engine::Ref<engine::Rigidbody> joystickBody;
    engine::Vector3 storedEuler{0.0f};
    ZeroRangeGuard rangeGuard;
};

}  // namespace Torvik
