/*
 * Drives the legs of the main avatar and its mirror from foot trackers, and arms each foot's
 * collider while that foot moves fast enough. Every frame Update chooses between tracked legs and
 * animated ones: lost tracking, a missing calibration or a moving thumbstick hands the legs back
 * to animation. Calibration stores the offset between tracker and foot, and DriveLeg applies it to
 * place the foot target and a hint for the knee. A test kick suspends all this through
 * isManualKickPlaying and poses the bones directly, so it must clear that flag when it ends.
 */
#include "combat/VRKickManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneIKConstraint.h"
#include "engine/input/LegacyInput.h"
#include "engine/physics/Collider.h"
#include "engine/xr/BodyTracking.h"
#include "hands/CharacterIK.h"
#include "input/InputBridge.h"

namespace game {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
constexpr float kCalibrationDelay = 1.0f;
// Below this length the leg has no usable direction, and dividing by it could give NaN.
constexpr float kMinLegLength = 0.00001f;
constexpr float kLateralKickReach = 0.15f;
// The knee hint stays at least this far along the leg, so it does not collapse onto the hip when
// the foot is pulled up.
constexpr float kMinReach = 0.6f;
// From this length on the leg counts as straight and gets no extra knee bend.
constexpr float kStraightLegLength = 0.85f;
constexpr float kBendForward = 0.3f;
constexpr float kBendUp = 0.1f;
constexpr float kSnapHold = 0.05f;
constexpr float kRetractSpeed = 8.0f;

void SetWeight(engine::TwoBoneIKConstraint* constraint, float weight) {
    if (constraint) constraint->weight = weight;
}

void SetColliderOn(engine::Collider* collider, bool on) {
    if (collider) collider->SetEnabled(on);
}

void CopyLocalRotation(const Transform* from, Transform* to) {
    if (from && to) to->SetLocalRotation(from->localRotation());
}

float DeltaTime() {
    return engine::World::Current().deltaTime();
}
}  // namespace

void VRKickManager::Start() {
    LoadSettings();
    // Feet begin unarmed, so an enemy standing close is not hit before a foot's speed has been
    // measured.
    SetColliderOn(leftFootCollider.get(), false);
    SetColliderOn(rightFootCollider.get(), false);
    // Without hips no knee hint can be computed, so the character's own transform stands in when
    // none was assigned.
    if (!mainAvatarHips && mainCharacterIK) mainAvatarHips = &mainCharacterIK->transform();
    StartCoroutine(DelayedCalibration());
}

engine::Routine VRKickManager::DelayedCalibration() {
    // Waits in real time, so a slowed or paused game clock does not hold calibration back. Until
    // it has run, Update keeps the legs animated.
    co_await engine::WaitForSecondsRealtime(kCalibrationDelay);
    CalibrateNow();
}

// The order matters: a running test kick owns the bones and skips everything else, and speeds are
// measured before the thumbstick check so that walking leaves no gap in the measurements.
void VRKickManager::Update() {
    IsTrackingAvailable = engine::World::Current().Service<engine::BodyTracking>().IsTracking();
    if (isManualKickPlaying) return;
    HandleTestKickInput();
    // The input just handled may have started a test kick, and going on would fight it over the
    // legs in the same frame.
    if (isManualKickPlaying) return;

    if (!IsTrackingAvailable || !isCalibrated) {
        SetTrackerMode(false);
        return;
    }
    sticksMoving = CheckSticksMoving();
    MeasureFootSpeeds();
    if (sticksMoving) {
        SetTrackerMode(false);
        // Moving by stick shifts the avatar under animation, so the stored offsets are renewed
        // once when the sticks come to rest.
        recalibrationPending = true;
        return;
    }
    if (recalibrationPending) {
        CalibrateNow();
        recalibrationPending = false;
    }
    // Targets are placed before the constraints gain weight, so the legs do not snap to an
    // outdated pose on the first tracked frame.
    DriveLegsFromTrackers();
    SetTrackerMode(true);
}

// Key 7 or X kicks with the left leg, key 8 or Y with the right. If both are pressed in one frame,
// the left wins.
void VRKickManager::HandleTestKickInput() {
    const auto& keys = engine::World::Current().Service<engine::LegacyInput>();
    const Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    if (keys.GetKeyDown(engine::KeyCode::Alpha7) || (bridge && bridge->XButtonDown))
        StartCoroutine(ManualKick(true));
    else if (keys.GetKeyDown(engine::KeyCode::Alpha8) || (bridge && bridge->YButtonDown))
        StartCoroutine(ManualKick(false));
}

bool VRKickManager::CheckSticksMoving() const {
    const Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    if (!bridge) return false;
    // The left stick counts in every direction, the right one only sideways, so pushing it up or
    // down leaves tracking on.
    return engine::Magnitude(bridge->LeftThumbstickAxis) > stickThreshold ||
           std::abs(bridge->RightThumbstickAxis.x) > stickThreshold;
}

// Leg constraints and the character's own foot placement are switched in opposite directions, so
// that just one of them moves the feet. The character IK component itself stays enabled in both
// modes.
void VRKickManager::SetTrackerMode(bool on) {
    const float weight = on ? 1.0f : 0.0f;
    SetWeight(leftLegConstraintMain.get(), weight);
    SetWeight(rightLegConstraintMain.get(), weight);
    SetWeight(leftLegConstraintMirror.get(), weight);
    SetWeight(rightLegConstraintMirror.get(), weight);
    for (engine::Animator* animator : {mainAnimator.get(), mirrorAnimator.get()})
        if (animator) animator->SetBool("TrackersActive", on);
    for (Torvik::CharacterIK* ik : {mainCharacterIK.get(), mirrorCharacterIK.get()}) {
        if (!ik) continue;
        ik->IKFeetActive = !on;
        ik->RaycastFeetPosition = !on;
        ik->SetEnabled(true);
    }
}

void VRKickManager::MeasureFootSpeeds() {
    const float dt = DeltaTime();
    // No time has passed in a paused frame, and dividing by it would give an infinite or undefined
    // speed. Written this way the test also rejects NaN.
    if (!(dt > 0.0f)) return;
    const int frame = engine::World::Current().frameCount();
    // Each foot whose tracker exists: one lost tracker must not stop the other foot's kicks.
    MeasureFoot(leftTrackerCube.get(), leftFootCollider.get(), leftFootMotion, frame, dt);
    MeasureFoot(rightTrackerCube.get(), rightFootCollider.get(), rightFootMotion, frame, dt);
}

// Speed is the distance moved since the last frame over the frame time: 0.05 in 0.02 seconds is
// 2.5. After a restart both positions are equal, so the speed is zero and the foot is unarmed for
// that frame.
void VRKickManager::MeasureFoot(const Transform* tracker, engine::Collider* collider, FootMotion& motion,
                                int frame, float dt) {
    if (!tracker) return;
    // After a gap (first frame, pause, test kick, no tracking, no tracker) the previous position is
    // stale: start again from here, or the gap itself reads as a kick.
    if (motion.lastMeasuredFrame != frame - 1) motion.previousPosition = tracker->position();
    motion.lastMeasuredFrame = frame;
    motion.velocity = (tracker->position() - motion.previousPosition) / dt;
    motion.previousPosition = tracker->position();
    SetColliderOn(collider, engine::Magnitude(motion.velocity) > minVelocityForDamage);
}

void VRKickManager::DriveLegsFromTrackers() {
    DriveLeg({leftTrackerCube.get(), leftFootIKTarget.get(), leftFootIKHint.get(), leftUpperLeg_Main.get(),
              leftRotationOffset, leftPositionOffset, true});
    DriveLeg({rightTrackerCube.get(), rightFootIKTarget.get(), rightFootIKHint.get(),
              rightUpperLeg_Main.get(), rightRotationOffset, rightPositionOffset, false});
    // Copied after both legs are driven, so the mirror shows this frame's pose rather than the
    // last one.
    CopyToMirror(leftFootIKTarget.get(), leftFootIKHint.get(), leftFootIKTarget_Mirror.get(),
                 leftFootIKHint_Mirror.get());
    CopyToMirror(rightFootIKTarget.get(), rightFootIKHint.get(), rightFootIKTarget_Mirror.get(),
                 rightFootIKHint_Mirror.get());
}

void VRKickManager::CopyToMirror(Transform* target, Transform* hint, Transform* mirrorTarget,
                                 Transform* mirrorHint) {
    if (!target || !mirrorTarget) return;
    mirrorTarget->SetPositionAndRotation(target->position(), target->rotation());
    if (hint && mirrorHint) mirrorHint->SetPosition(hint->position());
}

// The position offset is added along world axes and does not turn with the tracker, while the
// rotation offset is applied in the tracker's own space, matching how CalibrateSide computes them.
// Without a hint, hips or thigh the foot still follows and only the knee is left alone.
void VRKickManager::DriveLeg(const Leg& leg) {
    if (!leg.tracker || !leg.target) return;
    const Vector3 targetPosition =
        leg.tracker->position() + leg.positionOffset + engine::Vec3::up * heightOffset;
    const Quaternion targetRotation = leg.tracker->rotation() * leg.rotationOffset;
    leg.target->SetPositionAndRotation(targetPosition, targetRotation);
    if (!leg.hint || !mainAvatarHips || !leg.thigh) return;
    leg.hint->SetPosition(KneeHintPosition(leg, targetPosition, targetRotation));
}

// Puts the hint on the line from thigh to foot, then pushes it forward, up and possibly outward by
// an amount that fades as the leg straightens. At length 0.425 the blend is 0.5, so half of the
// bend applies; from 0.85 on none does.
Vector3 VRKickManager::KneeHintPosition(const Leg& leg, const Vector3& targetPosition,
                                        const Quaternion& targetRotation) const {
    const Transform& hips = *mainAvatarHips;
    const Vector3 thigh = leg.thigh->position();
    const Vector3 legVector = targetPosition - thigh;
    const float length = engine::Magnitude(legVector);
    Vector3 direction = length > kMinLegLength ? legVector / length : Vector3(0.0f);

    // At or below the threshold height the knee follows the turn of the foot; higher kicks keep
    // the plain line to the foot. A yaw of 40 degrees with a factor of 0.5 turns the line by 20,
    // and turns within the dead zone are ignored so that small tracker movements do not shake the
    // knee.
    if (useNaturalKicks && targetPosition.y <= highKickThreshold) {
        const Vector3 footForward = targetRotation * engine::Vec3::forward;
        const float yaw = engine::SignedAngle(hips.forward(), footForward, engine::Vec3::up);
        if (std::abs(yaw) > rotationDeadzone)
            direction = engine::AngleAxis(yaw * kneeRotationFactor, engine::Vec3::up) * direction;
    }

    Vector3 bend = hips.forward() * kBendForward + hips.up() * kBendUp;
    float lateralReach = hips.InverseTransformDirection(legVector).x;
    // Sideways reach is positive to the right, so the left leg's sign is flipped to make outward
    // positive for both. A left foot at -0.2 becomes 0.2, passes 0.15 and opens the knee to the
    // left.
    if (leg.isLeft) lateralReach = -lateralReach;
    if (lateralReach > kLateralKickReach) bend += (leg.isLeft ? -hips.right() : hips.right()) * lateralOpener;

    // Length 0.4 with a factor of 1.2 gives 0.48, which is raised to 0.6.
    const float reach = std::max(length * extensionAggression, kMinReach);
    const float blend = std::min(length / kStraightLegLength, 1.0f);
    return thigh + direction * reach + bend * (1.0f - blend);
}

void VRKickManager::CalibrateNow() {
    CalibrateSide(leftLegConstraintMain.get(), leftTrackerCube.get(), leftFootIKTarget.get(),
                  leftRotationOffset, leftPositionOffset);
    CalibrateSide(rightLegConstraintMain.get(), rightTrackerCube.get(), rightFootIKTarget.get(),
                  rightRotationOffset, rightPositionOffset);
    isCalibrated = true;
    engine::Debug::Log("[KICK MANAGER] Calibration Complete.");
}

// Moves the target onto the animated foot, then records how the tracker differs from it. With the
// tracker at height 0.15 and the foot at 0.10 the offset is -0.05, so the same tracker pose later
// gives back the same foot pose, before heightOffset is added. Without a tip, the target's present
// pose is the reference.
void VRKickManager::CalibrateSide(engine::TwoBoneIKConstraint* constraint, Transform* tracker,
                                  Transform* target, Quaternion& rotationOffset, Vector3& positionOffset) {
    if (!target) return;
    if (constraint && constraint->tip)
        target->SetPositionAndRotation(constraint->tip->position(), constraint->tip->rotation());
    if (!tracker) return;
    rotationOffset = engine::Inverse(tracker->rotation()) * target->rotation();
    positionOffset = target->position() - tracker->position();
}

void VRKickManager::SetAnimatorsEnabled(bool on) {
    for (engine::Animator* animator : {mainAnimator.get(), mirrorAnimator.get()})
        if (animator) animator->SetEnabled(on);
}

// Plays a kick without trackers in stages: wind up to the chamber pose, snap the lower leg, hold,
// then return. The mirror's bones copy each step. Bones are tested again inside the loops because
// they may disappear while the routine waits between frames.
engine::Routine VRKickManager::ManualKick(bool isLeft) {
    isManualKickPlaying = true;
    SetTrackerMode(false);
    // A running animator would overwrite the bone rotations set below on every frame.
    SetAnimatorsEnabled(false);

    const engine::Ref<Transform> up = isLeft ? leftUpperLeg_Main : rightUpperLeg_Main;
    const engine::Ref<Transform> low = isLeft ? leftLowerLeg_Main : rightLowerLeg_Main;
    const engine::Ref<Transform> upMir = isLeft ? leftUpperLeg_Mirror : rightUpperLeg_Mirror;
    const engine::Ref<Transform> lowMir = isLeft ? leftLowerLeg_Mirror : rightLowerLeg_Mirror;
    const engine::Ref<engine::Collider> col = isLeft ? leftFootCollider : rightFootCollider;

    if (up && low) {
        const Quaternion sUp = up->localRotation();
        const Quaternion sLow = low->localRotation();
        // Poses are built on the rotations the leg has now, so the kick starts from the current
        // stance without a jump.
        const Quaternion tUpC = sUp * engine::Euler(chamberUpperLegEuler);
        const Quaternion tLowC = sLow * engine::Euler(chamberLowerLegEuler);
        const Quaternion tLowS = sLow * engine::Euler(snapLowerLegEuler);

        float t = 0.0f;
        while (t < 1.0f) {
            // The stage lasts about one second divided by the speed: at 4 it takes a quarter of a
            // second.
            t += DeltaTime() * windUpSpeed;
            if (!up || !low) break;
            up->SetLocalRotation(engine::Lerp(sUp, tUpC, t));
            low->SetLocalRotation(engine::Lerp(sLow, tLowC, t));
            CopyLocalRotation(up.get(), upMir.get());
            CopyLocalRotation(low.get(), lowMir.get());
            co_await engine::NextFrame{};
        }

        // The foot can hit only during the snap and the short hold after it, not while winding up
        // or returning.
        SetColliderOn(col.get(), true);
        t = 0.0f;
        while (t < 1.0f) {
            t += DeltaTime() * snapSpeed;
            if (!low) break;
            low->SetLocalRotation(engine::Lerp(tLowC, tLowS, t));
            CopyLocalRotation(low.get(), lowMir.get());
            co_await engine::NextFrame{};
        }

        co_await engine::WaitForSeconds(kSnapHold);
        SetColliderOn(col.get(), false);
        co_await engine::WaitForSeconds(retractionDuration);

        t = 0.0f;
        while (t < 1.0f) {
            t += DeltaTime() * kRetractSpeed;
            if (!up || !low) break;
            // Blends from the current rotation rather than a fixed start, so the return closes in
            // on the stance faster than a linear one.
            up->SetLocalRotation(engine::Lerp(up->localRotation(), sUp, t));
            low->SetLocalRotation(engine::Lerp(low->localRotation(), sLow, t));
            CopyLocalRotation(up.get(), upMir.get());
            CopyLocalRotation(low.get(), lowMir.get());
            co_await engine::NextFrame{};
        }
        if (up && low) {
            // Writes the starting rotations exactly, so no remainder of the blending builds up
            // over repeated kicks.
            up->SetLocalRotation(sUp);
            low->SetLocalRotation(sLow);
            CopyLocalRotation(up.get(), upMir.get());
            CopyLocalRotation(low.get(), lowMir.get());
        }
        co_await engine::NextFrame{};
    }

    // Outside the bone check, so a missing leg still gives control back to the animators and to
    // Update.
    SetAnimatorsEnabled(true);
    isManualKickPlaying = false;
}

// A key that was never saved leaves the field's configured value in place. The keys must match
// those written by UpdateSettings.
void VRKickManager::LoadSettings() {
    using engine::PlayerPrefs;
    if (PlayerPrefs::HasKey("Kick_NaturalMode"))
        useNaturalKicks = PlayerPrefs::GetInt("Kick_NaturalMode") == 1;
    if (PlayerPrefs::HasKey("Kick_Extension")) extensionAggression = PlayerPrefs::GetFloat("Kick_Extension");
    if (PlayerPrefs::HasKey("Kick_Lateral")) lateralOpener = PlayerPrefs::GetFloat("Kick_Lateral");
    if (PlayerPrefs::HasKey("Kick_HeightThreshold"))
        highKickThreshold = PlayerPrefs::GetFloat("Kick_HeightThreshold");
    if (PlayerPrefs::HasKey("Kick_RotationDeadzone"))
        rotationDeadzone = PlayerPrefs::GetFloat("Kick_RotationDeadzone");
    engine::Debug::Log("[KICK MANAGER] Settings Loaded. Natural: " + engine::FormatBool(useNaturalKicks) +
                       " | Aggression: " + engine::FormatFloat(extensionAggression));
}

// The fields change at once and shape the next knee hint. The result tells whether the preferences
// could be saved; the new values stay active either way.
bool VRKickManager::UpdateSettings(bool natural, float extension, float lateral, float heightThreshold,
                                   float deadzone) {
    useNaturalKicks = natural;
    extensionAggression = extension;
    lateralOpener = lateral;
    highKickThreshold = heightThreshold;
    rotationDeadzone = deadzone;
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("Kick_NaturalMode", natural ? 1 : 0);
    PlayerPrefs::SetFloat("Kick_Extension", extension);
    PlayerPrefs::SetFloat("Kick_Lateral", lateral);
    PlayerPrefs::SetFloat("Kick_HeightThreshold", heightThreshold);
    PlayerPrefs::SetFloat("Kick_RotationDeadzone", deadzone);
    return PlayerPrefs::Save();
}

// Deactivating the object stops the test kick's routine midway; without this the manager would stay
// suspended for good, with both animators off and the kicking foot possibly armed.
void VRKickManager::OnDisable() {
    // If only this component was disabled while its object stays active, the routine is still
    // running and restores everything itself.
    if (!isManualKickPlaying || gameObject().activeInHierarchy()) return;
    // Which leg was kicking is known only to the stopped routine, so both feet are disarmed.
    SetColliderOn(leftFootCollider.get(), false);
    SetColliderOn(rightFootCollider.get(), false);
    SetAnimatorsEnabled(true);
    isManualKickPlaying = false;
}

void VRKickManager::OnCopied(engine::CopyMap& map) {
    isManualKickPlaying = false;  // a copy does not carry the original's running test kick
    // Bones, targets and trackers must be the copy's own where they were copied along, or two
    // managers would pose the same legs. A reference added to the class later belongs in these
    // lists too.
    for (auto* ref :
         {&leftTrackerCube, &rightTrackerCube, &mainAvatarHips, &leftFootIKTarget, &rightFootIKTarget,
          &leftFootIKHint, &rightFootIKHint, &leftFootIKTarget_Mirror, &rightFootIKTarget_Mirror,
          &leftFootIKHint_Mirror, &rightFootIKHint_Mirror, &leftUpperLeg_Main, &leftLowerLeg_Main,
          &rightUpperLeg_Main, &rightLowerLeg_Main, &leftUpperLeg_Mirror, &leftLowerLeg_Mirror,
          &rightUpperLeg_Mirror, &rightLowerLeg_Mirror})
        map.Remap(*ref);
    for (auto* ref : {&leftLegConstraintMain, &rightLegConstraintMain, &leftLegConstraintMirror,
                      &rightLegConstraintMirror})
        map.Remap(*ref);
    map.Remap(mainAnimator);
    map.Remap(mirrorAnimator);
    map.Remap(mainCharacterIK);
    map.Remap(mirrorCharacterIK);
    map.Remap(leftFootCollider);
    map.Remap(rightFootCollider);
}

}  // namespace game
