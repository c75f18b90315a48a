#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Collider;
class Transform;
class TwoBoneIKConstraint;
}  // namespace engine

namespace Torvik {
class CharacterIK;
}

namespace game {

// Turns the two foot trackers into the avatar's legs and into kicks: places the foot IK targets and
// knee hints of both avatars and arms a foot's collider while that foot moves fast enough to hurt.
// A scripted test kick (keys 7/8, buttons X/Y) swings a leg through chamber, snap and retraction.
class VRKickManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> leftTrackerCube;
    engine::Ref<engine::Transform> rightTrackerCube;
    engine::Ref<engine::Transform> mainAvatarHips;
    engine::Ref<engine::Transform> leftFootIKTarget;
    engine::Ref<engine::Transform> rightFootIKTarget;
    engine::Ref<engine::Transform> leftFootIKHint;
    engine::Ref<engine::Transform> rightFootIKHint;
    engine::Ref<engine::Transform> leftFootIKTarget_Mirror;
    engine::Ref<engine::Transform> rightFootIKTarget_Mirror;
    engine::Ref<engine::Transform> leftFootIKHint_Mirror;
    engine::Ref<engine::Transform> rightFootIKHint_Mirror;
    float stickThreshold = 0.1f;
    bool useNaturalKicks = false;
    float highKickThreshold = 0.45f;
    float rotationDeadzone = 20.0f;
    float kneeRotationFactor = 1.0f;
    float extensionAggression = 3.0f;
    float lateralOpener = 0.2f;
    float heightOffset = 0.0f;
    engine::Ref<engine::TwoBoneIKConstraint> leftLegConstraintMain;
    engine::Ref<engine::TwoBoneIKConstraint> rightLegConstraintMain;
    engine::Ref<engine::TwoBoneIKConstraint> leftLegConstraintMirror;
    engine::Ref<engine::TwoBoneIKConstraint> rightLegConstraintMirror;
    engine::Ref<engine::Animator> mainAnimator;
    engine::Ref<engine::Animator> mirrorAnimator;
    engine::Ref<Torvik::CharacterIK> mainCharacterIK;
    engine::Ref<Torvik::CharacterIK> mirrorCharacterIK;
    engine::Ref<engine::Collider> leftFootCollider;
    engine::Ref<engine::Collider> rightFootCollider;
    float minVelocityForDamage = 2.0f;
    float windUpSpeed = 25.0f;
    float snapSpeed = 40.0f;
    float retractionDuration = 0.05f;
    engine::Ref<engine::Transform> leftUpperLeg_Main;
    engine::Ref<engine::Transform> leftLowerLeg_Main;
    engine::Ref<engine::Transform> rightUpperLeg_Main;
    engine::Ref<engine::Transform> rightLowerLeg_Main;
    engine::Ref<engine::Transform> leftUpperLeg_Mirror;
    engine::Ref<engine::Transform> leftLowerLeg_Mirror;
    engine::Ref<engine::Transform> rightUpperLeg_Mirror;
    engine::Ref<engine::Transform> rightLowerLeg_Mirror;

    // The body-tracking flag of this frame (read by the game manager's pause canvas).
    bool IsTrackingAvailable = false;

    void CalibrateNow();
    void LoadSettings();
    // Sets and stores the five leg settings; false when the save failed (the values stay pending).
    bool UpdateSettings(bool natural, float extension, float lateral, float heightThreshold,
                        float rotationDeadzone);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCopied(engine::CopyMap& map) override;

    bool IsCalibrated() const { return isCalibrated; }
    bool IsManualKickPlaying() const { return isManualKickPlaying; }
    bool SticksMoving() const { return sticksMoving; }
    bool RecalibrationPending() const { return recalibrationPending; }
    engine::Vector3 LeftFootVelocity() const { return leftFootMotion.velocity; }
    engine::Vector3 RightFootVelocity() const { return rightFootMotion.velocity; }

private:
    struct Leg {
        engine::Transform* tracker;
        engine::Transform* target;
        engine::Transform* hint;
        engine::Transform* thigh;
        const engine::Quaternion& rotationOffset;
        const engine::Vector3& positionOffset;
        bool isLeft;
    };
    // One foot's speed measurement.
    struct FootMotion {
        engine::Vector3 previousPosition{0.0f};  // tracker position of the last measured frame
        engine::Vector3 velocity{0.0f};          // last measured tracker velocity
        int lastMeasuredFrame = -1;              // a gap means the previous position is stale
    };

    engine::Routine DelayedCalibration();
    engine::Routine ManualKick(bool isLeft);
    void HandleTestKickInput();
    bool CheckSticksMoving() const;
    void SetTrackerMode(bool on);
    void MeasureFootSpeeds();
    void MeasureFoot(const engine::Transform* tracker, engine::Collider* collider, FootMotion& motion,
                     int frame, float dt);
    void DriveLegsFromTrackers();
    void DriveLeg(const Leg& leg);
    void CopyToMirror(engine::Transform* target, engine::Transform* hint, engine::Transform* mirrorTarget,
                      engine::Transform* mirrorHint);
    engine::Vector3 KneeHintPosition(const Leg& leg, const engine::Vector3& targetPosition,
                                     const engine::Quaternion& targetRotation) const;
    void CalibrateSide(engine::TwoBoneIKConstraint* constraint, engine::Transform* tracker,
                       engine::Transform* target, engine::Quaternion& rotationOffset,
                       engine::Vector3& positionOffset);
    void SetAnimatorsEnabled(bool on);

    engine::Vector3 chamberUpperLegEuler{90.0f, 0.0f, 0.0f};
    engine::Vector3 chamberLowerLegEuler{-120.0f, 0.0f, 0.0f};
    engine::Vector3 snapLowerLegEuler{0.0f, 0.0f, 0.0f};
    bool isManualKickPlaying = false;
    bool sticksMoving = false;
    bool recalibrationPending = false;
    bool isCalibrated = false;
    engine::Quaternion leftRotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion rightRotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 leftPositionOffset{0.0f};
    engine::Vector3 rightPositionOffset{0.0f};
    FootMotion leftFootMotion;
    FootMotion rightFootMotion;
};

}  // namespace game
