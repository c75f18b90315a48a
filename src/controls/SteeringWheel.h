#pragma once
#include "controls/ZeroRangeGuard.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"
#include "grab/GrabbableEvents.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Torvik {

// Turns a grabbable ring into a wheel that one or two hands rotate about its local z axis, without
// physics: each frame it adds how far each holding hand moved round the centre since the last
// frame, smooths and limits the angle, turns the visible rotator to it and reports the angle and a
// value in -1..1. Released, it can return to centre at a fixed rate.
class SteeringWheel : public GrabbableEvents {
public:
    float MinAngle = -360.0f;  // degrees
    float MaxAngle = 360.0f;
    // The visible wheel; its local euler angles are set to (0, 0, angle).
    engine::Ref<engine::Transform> RotatorObject;
    // Smoothing rate of the shown angle; 0 means none.
    float RotationSpeed = 0.0f;
    // Use the left hand too; when false a left hand alone does not turn the wheel.
    bool AllowTwoHanded = true;
    bool ReturnToCenter = false;
    float ReturnToCenterSpeed = 45.0f;  // degrees per second
    // When set, shows the angle and the scaled value.
    engine::Ref<engine::Text> DebugText;
    // The raw angle, on frames where it changed.
    FloatEvent onAngleChange;
    // ScaleValue, every frame.
    FloatEvent onValueChange;

    float Angle() const;
    float AngleInverted() const { return -Angle(); }
    float RawAngle() const { return rawAngle; }
    float ScaleValue();
    float ScaleValueInverted() { return -ScaleValue(); }
    Grabber* PrimaryGrabber() const { return GetPrimaryGrabber(); }
    Grabber* SecondaryGrabber() const { return GetSecondaryGrabber(); }

    void Update() override;
    void OnGrab(Grabber* grabber) override;
    void OnCopied(engine::CopyMap& map) override;

    // The first holding hand on the right / on the left.
    Grabber* GetPrimaryGrabber() const;
    Grabber* GetSecondaryGrabber() const;
    // Signed angle (degrees) between two vectors in the wheel's x-y plane, negative when turning
    // from `from` to `to` goes clockwise.
    static float GetRelativeAngle(const engine::Vector3& from, const engine::Vector3& to);

    // Maps [min, max] onto [-1, 1].
    virtual float GetScaledValue(float value, float min, float max);
    virtual void ReturnToCenterAngle();
    virtual void UpdateAngleCalculations();
    virtual void UpdatePreviousAngle(float angle);
    virtual void ApplyAngleToSteeringWheel(float angle);
    virtual void UpdatePreviewText();
    virtual void CallEvents();

private:
    engine::Vector3 HandLocal(const Grabber& grabber) const;
    // The turn of one hand since the last frame; a hand new on the wheel starts from where it is.
    float HandTurn(Grabber* hand, engine::Ref<Grabber>& lastHand, engine::Vector3& previousLocal);

    float rawAngle = 0.0f;
    float targetAngle = 0.0f;
    float previousRawAngle = 0.0f;
    engine::Vector3 previousPrimaryLocal{0.0f};
    engine::Vector3 previousSecondaryLocal{0.0f};
    engine::Vector3 currentHandLocal{0.0f};
    // The hands that held the wheel last frame.
    engine::Ref<Grabber> lastPrimary;
    engine::Ref<Grabber> lastSecondary;
    ZeroRangeGuard rangeGuard;
};

}  // namespace Torvik
