#pragma once
#include <memory>

#include "controls/ZeroRangeGuard.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
class ConfigurableJoint;
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace Torvik {

class Grabbable;

// Makes a grabbable handle a lever that swings about its local x axis within the range of the hinge
// (or, for a sliding lever, the configurable joint) on its object. While held it turns each physics
// step to point at the hand, keeping the angle it had to the hand at the grab; each frame its angle
// becomes a percentage of the joint's range, and crossing the top or the bottom switches it up or
// down. Released without physics forces, it can ease back to its centre.
class Lever : public engine::Behaviour {
public:
    float MinimumXRotation = -45.0f;  // degrees, bounds of SetLeverAngle
    float MaximumXRotation = 45.0f;
    float InitialXRotation = 0.0f;  // local x angle set at wake
    std::shared_ptr<engine::AudioClip> SwitchOnSound;
    std::shared_ptr<engine::AudioClip> SwitchOffSound;
    float SwitchTolerance = 1.25f;  // percent added to the percentage for the switch tests
    bool UseSmoothLook = true;
    float SmoothLookSpeed = 15.0f;
    // Released, the body stays dynamic; otherwise it is kinematic while not held.
    bool AllowPhysicsForces = true;
    // Released without physics forces, ease back to the zero rotation.
    bool ReturnToCenter = true;
    float ReturnLookSpeed = 5.0f;
    // Point straight at the hand, without the offset taken at the grab.
    bool SnapToGrabber = false;
    bool DropLeverOnActivation = false;
    float LeverPercentage = 0.0f;  // written every frame
    PlainEvent onLeverDown;
    PlainEvent onLeverUp;
    FloatEvent onLeverChange;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void SetLeverAngle(float angle);
    virtual void OnLeverChange(float percentage);
    // The angle's place in the joint's range, in percent (not clamped).
    virtual float GetAnglePercentage(float angle);
    virtual void OnLeverDown();
    virtual void OnLeverUp();

private:
    bool IsHeld() const;
    void FollowHand();
    void Switch(bool up);

    engine::Ref<Grabbable> leverGrabbable;
    engine::Ref<engine::Rigidbody> leverBody;
    engine::Ref<engine::HingeJoint> hingeJoint;
    engine::Ref<engine::ConfigurableJoint> configJoint;
    engine::Ref<engine::AudioSource> leverAudio;
    bool leverIsUp = false;
    // The lever's rotation relative to the direction of the hand, in its own frame, taken on the
    // first physics step of a grab.
    engine::Quaternion grabRotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    bool grabOffsetTaken = false;
    ZeroRangeGuard rangeGuard;
};

}  // namespace Torvik
