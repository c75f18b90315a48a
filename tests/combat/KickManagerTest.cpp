/*
 * Drives a VRKickManager inside a small simulated world and checks the state it leaves on foot
 * targets, knee hints, leg constraints, animators and foot colliders. KickScene builds two
 * avatars, trackers and legs with round-number positions, wires them to the manager and advances
 * the world in frames of 1/64 s, so expected values can be worked out by hand. Order matters in
 * the tracked tests: the delayed first calibration has to complete before the tracking flag has
 * any effect, and a speed needs an earlier measured frame to be compared with. The later tests
 * play the scripted kick frame by frame and check how settings are loaded and stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "combat/VRKickManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneIKConstraint.h"
#include "engine/input/LegacyInput.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/BodyTracking.h"
#include "hands/CharacterIK.h"
#include "input/InputBridge.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Every per-frame step of the test kick is an exact binary fraction at this frame time.
constexpr float kFrame = 1.0f / 64.0f;
const Quaternion kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Compares component by component, so the tolerance bounds the error on each axis and not the
// distance between the points. The default of 0.1 mm leaves room for float rounding in positions
// of a few metres.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Hips at (0, 1, 0) facing +z; thighs 0.1 m to each side at 0.9 m; feet at 0.1 m under them; the
// trackers start on the feet, so a calibration then gives zero offsets.
struct KickScene {
    // Must stay the first member: members are initialised in declaration order, and the two
    // service references below are taken from it. The world also owns the objects behind the raw
    // pointers, which are valid only while it lives and their object has not been destroyed.
    engine::World world;
    engine::BodyTracking& tracking = world.Service<engine::BodyTracking>();
    engine::LegacyInput& keys = world.Service<engine::LegacyInput>();
    Transform* leftThigh = nullptr;
    Transform* leftShin = nullptr;
    Transform* rightThigh = nullptr;
    Transform* rightShin = nullptr;
    Transform* leftThighMirror = nullptr;
    Transform* leftShinMirror = nullptr;
    Transform* leftTip = nullptr;
    Transform* rightTip = nullptr;
    Transform* leftTarget = nullptr;
    Transform* rightTarget = nullptr;
    Transform* leftHint = nullptr;
    Transform* rightHint = nullptr;
    Transform* leftTargetMirror = nullptr;
    Transform* leftHintMirror = nullptr;
    Transform* leftTracker = nullptr;
    Transform* rightTracker = nullptr;
    // Order is left main, right main, left mirror, right mirror. The mode checks below walk the
    // whole array, so Populate has to fill each slot.
    engine::TwoBoneIKConstraint* constraints[4] = {};
    engine::Animator* mainAnimator = nullptr;
    engine::Animator* mirrorAnimator = nullptr;
    Torvik::CharacterIK* mainIK = nullptr;
    Torvik::CharacterIK* mirrorIK = nullptr;
    engine::Collider* leftFoot = nullptr;
    engine::Collider* rightFoot = nullptr;
    VRKickManager* kick = nullptr;

    // The optional callback gets the manager after the default wiring, so a test can replace or
    // null a field before the first frame runs.
    explicit KickScene(const std::function<void(VRKickManager&)>& configure = {}) {
        // The fixed step equals the frame time, which keeps one length of time per step throughout
        // a test.
        world.SetFixedDeltaTime(kFrame);
        world.Build([&] { Populate(configure); });
    }

    // Positions are world positions even for a parented bone: the mirror shin is given z = 3 under
    // a thigh that already stands at z = 3. The returned pointer does not own the transform.
    Transform* Make(const char* name, const Vector3& position, Transform* parent = nullptr) {
        Transform& t = world.CreateGameObject(name, parent).transform();
        t.SetPosition(position);
        return &t;
    }

    // Null is accepted for tip, target and hint. The right mirror leg passes null for the three of
    // them and still takes part in the weight checks.
    engine::TwoBoneIKConstraint* Constraint(const char* name, Transform* tip, Transform* target,
                                            Transform* hint) {
        auto& c = world.CreateGameObject(name).AddComponent<engine::TwoBoneIKConstraint>();
        c.tip = tip;
        c.target = target;
        c.hint = hint;
        return &c;
    }

    // Nothing is done here to switch the collider off. That is left to the manager, and the start
    // test relies on it.
    engine::Collider* FootCollider(const char* name) {
        auto& box = world.CreateGameObject(name).AddComponent<engine::SphereCollider>();
        box.SetIsTrigger(true);
        return &box;
    }

    // Only the left leg gets mirror bones, a mirror target and a mirror hint, so right leg cases
    // also show that the manager copes without them. The hips are not assigned either, which
    // leaves the manager's own default in force. The objects come first and the manager last,
    // because its fields are filled from the pointers collected on the way.
    void Populate(const std::function<void(VRKickManager&)>& configure) {
        auto& mainAvatar = world.CreateGameObject("MainAvatar");
        mainAvatar.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        mainAnimator = &mainAvatar.AddComponent<engine::Animator>();
        mainIK = &mainAvatar.AddComponent<Torvik::CharacterIK>();
        auto& mirrorAvatar = world.CreateGameObject("MirrorAvatar");
        mirrorAnimator = &mirrorAvatar.AddComponent<engine::Animator>();
        mirrorIK = &mirrorAvatar.AddComponent<Torvik::CharacterIK>();

        leftThigh = Make("LeftThigh", Vector3(-0.1f, 0.9f, 0.0f));
        leftShin = Make("LeftShin", Vector3(-0.1f, 0.5f, 0.0f), leftThigh);
        rightThigh = Make("RightThigh", Vector3(0.1f, 0.9f, 0.0f));
        rightShin = Make("RightShin", Vector3(0.1f, 0.5f, 0.0f), rightThigh);
        leftThighMirror = Make("LeftThighMirror", Vector3(-0.1f, 0.9f, 3.0f));
        leftShinMirror = Make("LeftShinMirror", Vector3(-0.1f, 0.5f, 3.0f), leftThighMirror);
        leftTip = Make("LeftFootBone", Vector3(-0.1f, 0.1f, 0.0f));
        rightTip = Make("RightFootBone", Vector3(0.1f, 0.1f, 0.0f));
        // Targets and hints start at the origin, away from the feet, so a later match with a foot
        // position shows that the manager wrote them.
        leftTarget = Make("LeftTarget", Vector3(0.0f));
        rightTarget = Make("RightTarget", Vector3(0.0f));
        leftHint = Make("LeftHint", Vector3(0.0f));
        rightHint = Make("RightHint", Vector3(0.0f));
        leftTargetMirror = Make("LeftTargetMirror", Vector3(0.0f));
        leftHintMirror = Make("LeftHintMirror", Vector3(0.0f));
        // Reads the foot bones' positions, so the bones have to be made first. Equal positions and
        // rotations are what make the calibrated offsets zero.
        leftTracker = Make("LeftTracker", leftTip->position());
        rightTracker = Make("RightTracker", rightTip->position());
        constraints[0] = Constraint("LeftLegMain", leftTip, leftTarget, leftHint);
        constraints[1] = Constraint("RightLegMain", rightTip, rightTarget, rightHint);
        constraints[2] = Constraint("LeftLegMirror", nullptr, leftTargetMirror, leftHintMirror);
        constraints[3] = Constraint("RightLegMirror", nullptr, nullptr, nullptr);
        leftFoot = FootCollider("LeftFootHitBox");
        rightFoot = FootCollider("RightFootHitBox");

        kick = &world.CreateGameObject("KickManager").AddComponent<VRKickManager>();
        kick->leftTrackerCube = leftTracker;
        kick->rightTrackerCube = rightTracker;
        kick->leftFootIKTarget = leftTarget;
        kick->rightFootIKTarget = rightTarget;
        kick->leftFootIKHint = leftHint;
        kick->rightFootIKHint = rightHint;
        kick->leftFootIKTarget_Mirror = leftTargetMirror;
        kick->leftFootIKHint_Mirror = leftHintMirror;
        kick->leftLegConstraintMain = constraints[0];
        kick->rightLegConstraintMain = constraints[1];
        kick->leftLegConstraintMirror = constraints[2];
        kick->rightLegConstraintMirror = constraints[3];
        kick->mainAnimator = mainAnimator;
        kick->mirrorAnimator = mirrorAnimator;
        kick->mainCharacterIK = mainIK;
        kick->mirrorCharacterIK = mirrorIK;
        kick->leftFootCollider = leftFoot;
        kick->rightFootCollider = rightFoot;
        kick->leftUpperLeg_Main = leftThigh;
        kick->leftLowerLeg_Main = leftShin;
        kick->rightUpperLeg_Main = rightThigh;
        kick->rightLowerLeg_Main = rightShin;
        kick->leftUpperLeg_Mirror = leftThighMirror;
        kick->leftLowerLeg_Mirror = leftShinMirror;
        // Has to stay last: run any earlier, the callback's changes would be overwritten by the
        // assignments above. An empty std::function would throw when called, hence the check.
        if (configure) configure(*kick);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Runs until the delayed first calibration has been taken; returns the frames it took.
    int StepUntilCalibrated() {
        // The cap of 200 frames is 3.125 s, well beyond the expected second. If calibration never
        // comes, the loop ends and the caller's expectations fail instead of the test hanging.
        int frames = 0;
        while (!kick->IsCalibrated() && frames < 200) {
            Step();
            ++frames;
        }
        return frames;
    }
    // Calibrated on the feet with tracking on: the legs follow the trackers from the next frame.
    void StartTracking() {
        // Calibrates while tracking is still off, then raises the flag and runs one frame. That
        // frame switches tracker mode on and is also the first measured one: it records where the
        // trackers are and gives zero velocity, so a move made after this call yields a true speed
        // in the next frame.
        StepUntilCalibrated();
        tracking.SetTracking(true);
        Step();
    }
    // The key is down for exactly one frame. That frame has already run when this returns, so a
    // kick started by the key has done its first step of movement by then.
    void PressKey(engine::KeyCode key) {
        keys.SetKey(key, true);
        Step();
        keys.SetKey(key, false);
    }
    // Moves both trackers at once, without advancing time. The speed follows from the next frame:
    // 0.1 m in 1/64 s is 6.4 m/s. Both trackers must still exist, which is why the test that
    // destroys one moves the other by hand.
    void MoveTrackers(const Vector3& delta) {
        leftTracker->SetPosition(leftTracker->position() + delta);
        rightTracker->SetPosition(rightTracker->position() + delta);
    }
    // True only when the whole rig has switched: four constraint weights at exactly 1, both
    // animators flagged, and foot IK and foot raycasts off on both avatars. It is not the opposite
    // of TrackerModeOff, as a half-switched rig fails both. A test that needs the full off state
    // should ask for that one.
    bool TrackerModeOn() const {
        for (auto* c : constraints)
            if (c->weight != 1.0f) return false;
        return mainAnimator->GetBool("TrackersActive") && mirrorAnimator->GetBool("TrackersActive") &&
               !mainIK->IKFeetActive && !mainIK->RaycastFeetPosition && !mirrorIK->IKFeetActive &&
               !mirrorIK->RaycastFeetPosition;
    }
    // The same set of values at the other end: with the constraints at 0, the characters' own foot
    // IK and raycasts have to be back on, or nothing would place the feet.
    bool TrackerModeOff() const {
        for (auto* c : constraints)
            if (c->weight != 0.0f) return false;
        return !mainAnimator->GetBool("TrackersActive") && !mirrorAnimator->GetBool("TrackersActive") &&
               mainIK->IKFeetActive && mainIK->RaycastFeetPosition && mirrorIK->IKFeetActive &&
               mirrorIK->RaycastFeetPosition;
    }
};

// A bridge that samples nothing, so the sticks and buttons a test writes stay as written.
Torvik::InputBridge& AddBridge(engine::World& world) {
    Torvik::InputBridge* bridge = nullptr;
    // A second Build adds the bridge to a world that already holds the scene. The callers do this
    // before the first frame runs.
    world.Build([&] {
        bridge = &world.CreateGameObject("Bridge").AddComponent<Torvik::InputBridge>();
        bridge->InputSource = Torvik::XRInputSource::None;
    });
    return *bridge;
}

// ---------------------------------------------------------------- start and calibration

TEST(KickManagerStart, SwitchesTheFootCollidersOffAndLoadsTheSettings) {
    KickScene scene;
    // A single frame is enough for the start work. Calibration is still a second away, so the rig
    // has to be in its off state from the very beginning.
    scene.Step();
    EXPECT_FALSE(scene.leftFoot->enabled());
    EXPECT_FALSE(scene.rightFoot->enabled());
    EXPECT_TRUE(scene.world.log().Contains(engine::LogType::Log,
                                           "[KICK MANAGER] Settings Loaded. Natural: False | Aggression: 3"));
    EXPECT_FALSE(scene.kick->IsCalibrated());
    EXPECT_TRUE(scene.TrackerModeOff());
}

TEST(KickManagerStart, FirstCalibrationComesAfterOneSecondOfRealTime) {
    // The second pass stops game time altogether. The same frame count is expected there, since
    // the delay is measured in real time and a paused game must not hold calibration back.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        KickScene scene;
        scene.world.SetTimeScale(timeScale);
        // The yaw makes the rotation check meaningful, as with the foot bone left at identity a
        // target that was never rotated would match too. Tracking is never switched on here, so it
        // is the calibration itself that puts the target on the foot.
        scene.leftTip->SetRotation(engine::Euler(0.0f, 15.0f, 0.0f));
        // Started in frame 1; the wait ends once 1 s of real time has passed since then.
        EXPECT_EQ(scene.StepUntilCalibrated(), 65);
        EXPECT_EQ(scene.world.log().Count("[KICK MANAGER] Calibration Complete."), 1);
        ExpectNear(scene.leftTarget->position(), scene.leftTip->position());
        EXPECT_LT(engine::Angle(scene.leftTarget->rotation(), scene.leftTip->rotation()), 0.01f);
    }
}

TEST(KickManagerCalibration, OffsetsHoldTheFeetWhereTheyStoodAgainstTheTrackers) {
    struct Case {
        float heightOffset;
    };
    // The second case shows that the height offset is added on top of the calibrated pose and not
    // absorbed by calibration: the same tracker pose gives a target 0.1 m higher.
    for (const Case c : {Case{0.0f}, Case{0.1f}}) {
        SCOPED_TRACE(c.heightOffset);
        KickScene scene([&](VRKickManager& k) { k.heightOffset = c.heightOffset; });
        scene.leftTip->SetRotation(engine::Euler(0.0f, 10.0f, 0.0f));
        // The foot bone is at (-0.1, 0.1, 0) with 10 degrees of yaw. Subtracting this pose from it
        // gives the offsets: 0.1 - 0.05 = 0.05 up, 0 - 0.1 = -0.1 along z, and 10 + 20 = 30
        // degrees.
        scene.leftTracker->SetPositionAndRotation(Vector3(-0.1f, 0.05f, 0.1f),
                                                  engine::Euler(0.0f, -20.0f, 0.0f));
        scene.StepUntilCalibrated();

        scene.tracking.SetTracking(true);
        // The tracker has now turned 60 degrees since calibration. An offset that turned with it
        // would move the foot along x, so an expected x of exactly 0.2 pins down that the position
        // offset keeps its world direction, while the yaws add up to 40 + 30 = 70.
        scene.leftTracker->SetPositionAndRotation(Vector3(0.2f, 0.3f, 0.4f),
                                                  engine::Euler(0.0f, 40.0f, 0.0f));
        scene.Step();
        // Position offset (0, 0.05, -0.1) in world axes; rotation offset 30 degrees of yaw.
        ExpectNear(scene.leftTarget->position(), Vector3(0.2f, 0.35f + c.heightOffset, 0.3f));
        EXPECT_LT(engine::Angle(scene.leftTarget->rotation(), engine::Euler(0.0f, 70.0f, 0.0f)), 0.01f);
        // The mirror's foot target takes the main target's pose.
        ExpectNear(scene.leftTargetMirror->position(), scene.leftTarget->position());
        EXPECT_LT(engine::Angle(scene.leftTargetMirror->rotation(), scene.leftTarget->rotation()), 0.01f);
    }
}

// ---------------------------------------------------------------- tracker mode

TEST(KickManagerTracking, WithoutCalibrationTrackerModeStaysOffAndCollidersAreLeftAlone) {
    KickScene scene;
    scene.tracking.SetTracking(true);
    scene.Step();
    // Start has just switched both colliders off. Turning one back on by hand exposes both kinds
    // of interference: disarming would clear the left one, arming would set the right one.
    scene.leftFoot->SetEnabled(true);
    // Eleven frames in all stay far below the 65 that calibration takes, and the speed is far
    // above the arming threshold, so only the lack of calibration can keep the colliders as they
    // are.
    for (int i = 0; i < 10; ++i) {
        scene.MoveTrackers(Vector3(0.0f, 0.0f, 0.2f));  // 12.8 m/s
        scene.Step();
    }
    EXPECT_TRUE(scene.kick->IsTrackingAvailable);
    EXPECT_TRUE(scene.TrackerModeOff());
    EXPECT_TRUE(scene.leftFoot->enabled());
    EXPECT_FALSE(scene.rightFoot->enabled());
}

TEST(KickManagerTracking, TrackerModeFollowsTheTrackingFlag) {
    KickScene scene;
    // Starts with the main avatar's IK component disabled. It must be enabled once tracker mode is
    // on and stay so after tracking is lost, because its foot IK takes over again at that point.
    scene.mainIK->SetEnabled(false);
    scene.StartTracking();
    EXPECT_TRUE(scene.TrackerModeOn());
    EXPECT_TRUE(scene.mainIK->enabled());

    scene.tracking.SetTracking(false);
    scene.Step();
    EXPECT_FALSE(scene.kick->IsTrackingAvailable);
    EXPECT_TRUE(scene.TrackerModeOff());
    EXPECT_TRUE(scene.mainIK->enabled());
}

TEST(KickManagerTracking, FootTargetsFollowTheTrackersOnlyWhileTracked) {
    KickScene scene;
    scene.StartTracking();
    scene.MoveTrackers(Vector3(0.0f, 0.2f, 0.0f));
    scene.Step();
    // The foot started at 0.1 m and rose by 0.2 m. After tracking stops the trackers rise again,
    // and the target has to stay at 0.3 m and not go on to 0.5 m.
    ExpectNear(scene.rightTarget->position(), Vector3(0.1f, 0.3f, 0.0f));
    scene.tracking.SetTracking(false);
    scene.MoveTrackers(Vector3(0.0f, 0.2f, 0.0f));
    scene.Step();
    ExpectNear(scene.rightTarget->position(), Vector3(0.1f, 0.3f, 0.0f));
}

// ---------------------------------------------------------------- sticks

TEST(KickManagerSticks, RestingAndMovingSticks) {
    struct Case {
        const char* name;
        engine::Vector2 left;
        engine::Vector2 right;
        bool moving;
    };
    // The left stick is judged by its length: (0.08, 0.07) is about 0.106 long and counts although
    // neither axis reaches 0.1. The right stick is judged by the size of its x alone, so a full
    // push forward does nothing. Both limits are strict, so exactly 0.1 is still at rest.
    const Case cases[] = {
        {"at rest", {0.0f, 0.0f}, {0.0f, 0.0f}, false},
        {"left stick at the threshold", {0.1f, 0.0f}, {0.0f, 0.0f}, false},
        {"left stick past it diagonally", {0.08f, 0.07f}, {0.0f, 0.0f}, true},
        {"left stick pushed", {0.0f, -0.5f}, {0.0f, 0.0f}, true},
        {"right stick at the threshold", {0.0f, 0.0f}, {-0.1f, 0.0f}, false},
        {"right stick turned", {0.0f, 0.0f}, {-0.11f, 0.0f}, true},
        {"right stick pushed forward only", {0.0f, 0.0f}, {0.0f, 0.9f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KickScene scene;
        auto& bridge = AddBridge(scene.world);
        scene.StartTracking();
        bridge.LeftThumbstickAxis = c.left;
        bridge.RightThumbstickAxis = c.right;
        scene.Step();
        EXPECT_EQ(scene.kick->SticksMoving(), c.moving);
        // Moving a stick asks for a new calibration in the same frame that drops tracker mode, so
        // the two flags must agree here.
        EXPECT_EQ(scene.kick->RecalibrationPending(), c.moving);
        EXPECT_EQ(scene.TrackerModeOn(), !c.moving);
    }
}

TEST(KickManagerSticks, LettingGoOfTheSticksCalibratesAgainBeforeFollowing) {
    KickScene scene;
    auto& bridge = AddBridge(scene.world);
    scene.StartTracking();
    // An assertion and not an expectation, because the counts below only make sense from a base of
    // one calibration.
    ASSERT_EQ(scene.world.log().Count("[KICK MANAGER] Calibration Complete."), 1);

    bridge.LeftThumbstickAxis = {0.0f, 1.0f};
    // The trackers travel 5 x 0.05 = 0.25 m forward while the stick is held. With the old offsets
    // the foot target would land 0.25 m ahead of the foot bone after release, which the last check
    // would catch.
    for (int i = 0; i < 5; ++i) {
        scene.MoveTrackers(Vector3(0.0f, 0.0f, 0.05f));
        scene.Step();
    }
    EXPECT_TRUE(scene.TrackerModeOff());
    EXPECT_EQ(scene.world.log().Count("[KICK MANAGER] Calibration Complete."), 1);

    bridge.LeftThumbstickAxis = {0.0f, 0.0f};
    // One frame has to do everything in order: see the stick at rest, calibrate once, clear the
    // request and follow again. Following before calibrating would show the feet jumping for a
    // frame.
    scene.Step();
    EXPECT_EQ(scene.world.log().Count("[KICK MANAGER] Calibration Complete."), 2);
    EXPECT_FALSE(scene.kick->RecalibrationPending());
    EXPECT_TRUE(scene.TrackerModeOn());
    // The new offsets hold the feet where the animation had them, not where the trackers went.
    ExpectNear(scene.leftTarget->position(), scene.leftTip->position());
}

TEST(KickManagerSticks, WithoutABridgeTheSticksNeverMove) {
    KickScene scene;
    // With no bridge in the world the sticks have to read as being at rest. Otherwise tracker mode
    // could not come on with trackers alone.
    scene.StartTracking();
    EXPECT_FALSE(scene.kick->SticksMoving());
    EXPECT_TRUE(scene.TrackerModeOn());
}

// ---------------------------------------------------------------- arming

TEST(KickManagerArming, AFootIsArmedOnlyWhileFasterThanTheThreshold) {
    struct Case {
        float leftSpeed;
        float rightSpeed;
        bool leftArmed;
        bool rightArmed;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false, false}, {1.5f, 0.0f, false, false},
        {2.0f, 0.0f, false, false},  // not greater than the threshold
        {2.5f, 0.0f, true, false},  {0.0f, 4.0f, false, true},
        {6.0f, 6.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftSpeed << " / " << c.rightSpeed);
        KickScene scene;
        scene.StartTracking();
        // One more frame at rest, so that the recorded positions are current and the next frame
        // measures just the move below.
        scene.Step();
        // The left foot starts at z = 0 and 2.0 x 1/64 = 0.03125 is an exact float, so the
        // threshold case measures exactly 2.0 and tests the strict comparison without rounding
        // noise. The right foot starts at x = 0.1, which has no exact float, and is therefore only
        // given speeds well away from the threshold.
        scene.leftTracker->SetPosition(scene.leftTracker->position() +
                                       Vector3(0.0f, 0.0f, c.leftSpeed * kFrame));
        scene.rightTracker->SetPosition(scene.rightTracker->position() +
                                        Vector3(c.rightSpeed * kFrame, 0.0f, 0.0f));
        scene.Step();
        EXPECT_EQ(scene.leftFoot->enabled(), c.leftArmed);
        EXPECT_EQ(scene.rightFoot->enabled(), c.rightArmed);
        EXPECT_NEAR(engine::Magnitude(scene.kick->LeftFootVelocity()), c.leftSpeed, 1e-3f);
        // Standing still again disarms.
        scene.Step();
        EXPECT_FALSE(scene.leftFoot->enabled());
        EXPECT_FALSE(scene.rightFoot->enabled());
    }
}

TEST(KickManagerArming, ResumedMeasuringStartsFromTheCurrentPosition) {
    struct Case {
        const char* name;
        std::function<void(KickScene&)> gap;  // moves the trackers far while nothing is measured
    };
    // About 4.24 m. Taken as the movement of a single frame this would be some 270 m/s, so a stale
    // recorded position could not go unnoticed. The cases capture it by reference, which is fine
    // as it outlives them.
    const Vector3 far(3.0f, 0.0f, 3.0f);
    const Case cases[] = {
        {"first measured frame", [&](KickScene& s) { s.MoveTrackers(far); }},
        {"tracking gap",
         [&](KickScene& s) {
             // The move falls between frames without tracking. The position recorded before the
             // gap must be dropped and not compared with the first one after it.
             s.tracking.SetTracking(false);
             s.Step(3);
             s.MoveTrackers(far);
             s.Step();
             s.tracking.SetTracking(true);
         }},
        {"pause",
         [&](KickScene& s) {
             // With the time scale at 0 the frames still run but no game time passes. The jump
             // made during them must not count as speed once time runs again.
             s.world.SetTimeScale(0.0f);
             s.Step(2);
             s.MoveTrackers(far);
             s.Step(2);
             s.world.SetTimeScale(1.0f);
         }},
        {"test kick",
         [&](KickScene& s) {
             // No feet are measured while the scripted kick plays. Waiting for its end makes the
             // next frame the first one measured again.
             s.PressKey(engine::KeyCode::Alpha7);
             s.MoveTrackers(far);
             while (s.kick->IsManualKickPlaying())
                 s.Step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KickScene scene;
        scene.StepUntilCalibrated();
        scene.tracking.SetTracking(true);
        // The other cases need an earlier recorded position that could wrongly be used. This one
        // skips the warm-up, so that the frame after the gap is the first tracked frame ever.
        if (std::string(c.name) != "first measured frame") scene.Step(2);
        c.gap(scene);
        scene.Step();
        EXPECT_FALSE(scene.leftFoot->enabled());
        EXPECT_FALSE(scene.rightFoot->enabled());
        EXPECT_EQ(scene.kick->LeftFootVelocity(), Vector3(0.0f));
        // Measuring goes on from there: a real kick still arms.
        scene.MoveTrackers(Vector3(0.0f, 0.0f, 0.1f));
        scene.Step();
        EXPECT_TRUE(scene.leftFoot->enabled());
    }
}

TEST(KickManagerArming, WithOneTrackerGoneTheOtherFootStillArms) {
    struct Case {
        const char* name;
        bool leftGone;
        bool goneBeforeStart;  // else its object is destroyed while tracking
    };
    const Case cases[] = {
        {"left tracker never set", true, true},
        {"right tracker never set", false, true},
        {"left tracker destroyed", true, false},
        {"right tracker destroyed", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KickScene scene([&](VRKickManager& k) {
            // Nulls only the manager's field. The tracker object itself still exists in the scene
            // but is unknown to the manager.
            if (c.goneBeforeStart) (c.leftGone ? k.leftTrackerCube : k.rightTrackerCube) = nullptr;
        });
        // Looked up before the other tracker is destroyed. From then on the test must only touch
        // the kept one.
        Transform* kept = c.leftGone ? scene.rightTracker : scene.leftTracker;
        engine::Collider* keptFoot = c.leftGone ? scene.rightFoot : scene.leftFoot;
        engine::Collider* goneFoot = c.leftGone ? scene.leftFoot : scene.rightFoot;
        // Arming requires calibration, so the checks below also show that calibration completes
        // with one tracker missing.
        scene.StartTracking();
        if (!c.goneBeforeStart) {
            scene.world.Destroy(&(c.leftGone ? scene.leftTracker : scene.rightTracker)->gameObject());
            // Runs a frame with the tracker object gone before the kept foot moves, so the loss
            // itself is survived separately from the measuring.
            scene.Step();
        }

        kept->SetPosition(kept->position() + Vector3(0.0f, 0.0f, 0.1f));  // 6.4 m/s
        scene.Step();
        EXPECT_TRUE(keptFoot->enabled());
        EXPECT_FALSE(goneFoot->enabled());
        const Vector3 keptVelocity =
            c.leftGone ? scene.kick->RightFootVelocity() : scene.kick->LeftFootVelocity();
        EXPECT_NEAR(keptVelocity.z, 0.1f / kFrame, 1e-3f);
        scene.Step();
        EXPECT_FALSE(keptFoot->enabled());
    }
}

// ---------------------------------------------------------------- knee hints

TEST(KickManagerKnee, HintGeometry) {
    struct Case {
        const char* name;
        bool left;
        Vector3 target;
        Vector3 hint;
    };
    // The expected hint is thigh + leg direction x reach + bend. Reach is 3 x L but at least 0.6
    // m, and the bend is scaled by 1 - L/0.85, never below zero. For the sideways right leg, d =
    // (0.8, -0.6, 0) and 1.5 d ends at (1.3, 0, 0). Adding 0.4118 x (0.2, 0.1, 0.3) gives the
    // listed point.
    const Case cases[] = {
        // Straight: L = 0.9 m, reach 2.7 m along the leg, no bend.
        {"straight leg", false, Vector3(0.1f, 0.0f, 0.0f), Vector3(0.1f, -1.8f, 0.0f)},
        // Half of 0.85 m: reach 1.275 m, half the bend (0, 0.1, 0.3).
        {"bent leg", false, Vector3(0.1f, 0.475f, 0.0f), Vector3(0.1f, -0.325f, 0.15f)},
        // Reach falls back to 0.6 m: L = 0.15 m.
        {"short leg", false, Vector3(0.1f, 0.75f, 0.0f), Vector3(0.1f, 0.3f + 0.0823529f, 0.2470588f)},
        // Foot on the thigh: no direction, the full bend.
        {"no leg", false, Vector3(0.1f, 0.9f, 0.0f), Vector3(0.1f, 1.0f, 0.3f)},
        // Sideways: L = 0.5 m, reach 1.5 m, bend (0.2, 0.1, 0.3) at 1 - 0.5/0.85.
        {"right leg sideways", false, Vector3(0.5f, 0.6f, 0.0f), Vector3(1.382353f, 0.0411765f, 0.1235294f)},
        {"left leg sideways", true, Vector3(-0.5f, 0.6f, 0.0f), Vector3(-1.382353f, 0.0411765f, 0.1235294f)},
        // Crossing over is no sideways kick: no opener.
        {"left leg across", true, Vector3(0.3f, 0.6f, 0.0f), Vector3(1.1f, 0.0411765f, 0.1235294f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KickScene scene;
        scene.StartTracking();
        (c.left ? scene.leftTracker : scene.rightTracker)->SetPosition(c.target);
        scene.Step();
        // Checks the premise first: the offsets are zero, so the foot target sits on the tracker.
        // If this fails, the hint below says nothing about the knee geometry.
        ExpectNear((c.left ? scene.leftTarget : scene.rightTarget)->position(), c.target);
        ExpectNear((c.left ? scene.leftHint : scene.rightHint)->position(), c.hint, 1e-4f);
        // The mirror hint gets the same world position as the main hint, with no shift for the
        // mirror leg standing at z = 3. Only the left leg has one to check.
        if (c.left) ExpectNear(scene.leftHintMirror->position(), c.hint, 1e-4f);
    }
}

TEST(KickManagerKnee, HipsDefaultToTheMainAvatarsBody) {
    KickScene scene;
    // This finds the component on the main avatar. The scene never sets the manager's hips, so
    // turning this body only matters if the manager picked it by itself.
    scene.world.FindObjectOfType<Torvik::CharacterIK>()->transform().SetRotation(
        engine::Euler(0.0f, 90.0f, 0.0f));
    scene.StartTracking();
    // Puts the foot right on the thigh, where the leg has no direction and the hint is thigh plus
    // full bend: 0.1 up and 0.3 forward from (0.1, 0.9, 0).
    scene.rightTracker->SetPosition(Vector3(0.1f, 0.9f, 0.0f));
    scene.Step();
    // The bend now points along the hips' forward, +x.
    ExpectNear(scene.rightHint->position(), Vector3(0.4f, 1.0f, 0.0f));
}

TEST(KickManagerKnee, WithoutAMainHintTheMirrorHintIsLeftAlone) {
    KickScene scene([](VRKickManager& k) { k.leftFootIKHint = nullptr; });
    // A position nothing in the scene would produce, so any write to the mirror hint shows. The
    // mirror's foot target does not depend on the hint and must go on following.
    scene.leftHintMirror->SetPosition(Vector3(5.0f, 5.0f, 5.0f));
    scene.StartTracking();
    scene.Step();
    ExpectNear(scene.leftHintMirror->position(), Vector3(5.0f, 5.0f, 5.0f));
    ExpectNear(scene.leftTargetMirror->position(), scene.leftTarget->position());
}

TEST(KickManagerKnee, NaturalTurnFollowsTheFootsYawForLowKicks) {
    // Right leg forward and down: L = 0.75 m, d = (0, -0.8, 0.6), reach 2.25 m.
    const Vector3 straight(0.1f, -0.888235f, 1.385294f);
    // Only the direction turns and the bend keeps facing forward: z is 2.25 x 0.6 x cos 30 +
    // 0.0353 = 1.2044, and x is 0.1 + 2.25 x 0.6 x sin 30 = 0.775. No sideways opener is added.
    const Vector3 turnedRight(0.775f, -0.888235f, 1.204428f);  // d turned 30 degrees to the right
    const Vector3 turnedLeft(-0.575f, -0.888235f, 1.204428f);
    // The left leg, 0.2 m to the left, turns the same way as the right one.
    const Vector3 leftTurnedRight(0.575f, -0.888235f, 1.204428f);
    struct Case {
        const char* name;
        bool natural;
        float yaw;
        float factor;
        Vector3 hint;
        bool left = false;
    };
    // The dead zone is a gate and not a deduction: at exactly 20 degrees nothing turns, while 30
    // degrees turns the knee by the full 30 and not by the 10 in excess. The knee factor then
    // scales the yaw, so 60 x 0.5 gives the same hint as 30 x 1.
    const Case cases[] = {
        {"off", false, 30.0f, 1.0f, straight},
        {"within the dead zone", true, 20.0f, 1.0f, straight},
        {"turned right", true, 30.0f, 1.0f, turnedRight},
        {"turned left", true, -30.0f, 1.0f, turnedLeft},
        {"half the turn of 60 degrees", true, 60.0f, 0.5f, turnedRight},
        {"left leg turned right", true, 30.0f, 1.0f, leftTurnedRight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KickScene scene([&](VRKickManager& k) {
            // This survives the loading of settings at start, since that only overwrites fields
            // whose key is stored, and this test stores none.
            k.useNaturalKicks = c.natural;
            k.kneeRotationFactor = c.factor;
        });
        scene.StartTracking();
        // Keeps the foot straight ahead of its own thigh, so that any sideways part of the hint
        // can only come from the yaw.
        const float side = c.left ? -0.1f : 0.1f;
        (c.left ? scene.leftTracker : scene.rightTracker)
            ->SetPositionAndRotation(Vector3(side, 0.3f, 0.45f), engine::Euler(0.0f, c.yaw, 0.0f));
        scene.Step();
        ExpectNear((c.left ? scene.leftHint : scene.rightHint)->position(), c.hint, 1e-4f);
    }
}

TEST(KickManagerKnee, HighKicksGetNoNaturalTurn) {
    Vector3 hints[2];
    // The run without natural kicks gives the reference in slot 0, and the natural run has to
    // match it. The yaw of 45 degrees is far outside the dead zone, so only the foot's height, 0.5
    // m against 0.3 m in the low kicks, can hold the turn back.
    for (bool natural : {false, true}) {
        KickScene scene([&](VRKickManager& k) { k.useNaturalKicks = natural; });
        scene.StartTracking();
        scene.rightTracker->SetPositionAndRotation(Vector3(0.1f, 0.5f, 0.45f),
                                                   engine::Euler(0.0f, 45.0f, 0.0f));
        scene.Step();
        hints[natural ? 1 : 0] = scene.rightHint->position();
    }
    ExpectNear(hints[1], hints[0]);
}

// ---------------------------------------------------------------- test kick

struct KickFrame {
    float thighDegrees;  // from the thigh's start rotation
    float shinDegrees;   // from the shin's start rotation
    bool armed;
    bool playing;
};

TEST(KickManagerTestKick, PhasesFrameByFrame) {
    KickScene scene;
    scene.StartTracking();
    // Taken before the key press, because the press already runs the first frame of the kick.
    const Quaternion startThigh = scene.leftThigh->localRotation();
    const Quaternion startShin = scene.leftShin->localRotation();
    auto frame = [&] {
        return KickFrame{engine::Angle(scene.leftThigh->localRotation(), startThigh),
                         engine::Angle(scene.leftShin->localRotation(), startShin), scene.leftFoot->enabled(),
                         scene.kick->IsManualKickPlaying()};
    };

    std::vector<KickFrame> frames;
    scene.PressKey(engine::KeyCode::Alpha7);
    frames.push_back(frame());
    // Tracking is still on, yet the kick takes the legs over: the constraints let go, and both
    // animators stop so that they cannot pose the bones the kick is turning.
    EXPECT_TRUE(scene.TrackerModeOff());
    EXPECT_FALSE(scene.mainAnimator->enabled());
    EXPECT_FALSE(scene.mirrorAnimator->enabled());
    // The limit of 60 samples ends the loop if the kick never finishes. The size check below then
    // reports it.
    while (scene.kick->IsManualKickPlaying() && frames.size() < 60) {
        scene.Step();
        frames.push_back(frame());
        // The mirror thigh copies the local rotation, so it matches although that avatar stands
        // elsewhere in the world.
        ExpectNear(engine::EulerAngles(scene.leftThighMirror->localRotation()),
                   engine::EulerAngles(scene.leftThigh->localRotation()), 1e-3f);
    }
    // Must abort on a mismatch, since the checks below index the samples up to 22.
    ASSERT_EQ(frames.size(), 23u);

    // Chamber: t = 0.39, 0.78, then 1 (thigh 90 degrees up, shin 120 back).
    EXPECT_FALSE(frames[0].armed);
    EXPECT_GT(frames[0].thighDegrees, 30.0f);
    EXPECT_LT(frames[1].thighDegrees, 90.0f);
    // The last chamber step is clamped to t = 1. A frame at t = 0.39 means a phase of 0.04 s, so
    // three frames would overshoot to 1.17. In the same way 0.625 puts the snap at 0.025 s, done
    // in two frames.
    EXPECT_NEAR(frames[2].thighDegrees, 90.0f, 0.01f);
    EXPECT_NEAR(frames[2].shinDegrees, 120.0f, 0.01f);
    EXPECT_FALSE(frames[2].armed);
    // Snap: armed from its first frame; t = 0.625, then the shin fully extended.
    EXPECT_TRUE(frames[3].armed);
    EXPECT_GT(frames[3].shinDegrees, 0.1f);
    EXPECT_NEAR(frames[4].shinDegrees, 0.0f, 0.01f);
    EXPECT_NEAR(frames[4].thighDegrees, 90.0f, 0.01f);
    // Held 0.05 s (four frames), then disarmed and 0.05 s more before retracting.
    for (int i = 3; i <= 8; ++i)
        EXPECT_TRUE(frames[i].armed) << i;
    // A wait of 0.05 s is 3.2 frames and therefore ends on the fourth frame after it began: from
    // frame 5 to 9, where the foot is disarmed, and from 9 to 13, where the retraction starts.
    for (int i = 9; i < 23; ++i)
        EXPECT_FALSE(frames[i].armed) << i;
    EXPECT_NEAR(frames[12].thighDegrees, 90.0f, 0.01f);
    // Retraction over eight frames, then exactly back, one frame, and the animators return.
    EXPECT_LT(frames[13].thighDegrees, 90.0f);
    EXPECT_GT(frames[19].thighDegrees, 0.0f);
    // Compared exactly, because the kick ends by restoring the recorded rotations. Stopping at the
    // end of the blend could leave a small error that adds up over many kicks.
    EXPECT_EQ(frames[21].thighDegrees, 0.0f);
    EXPECT_EQ(frames[21].shinDegrees, 0.0f);
    EXPECT_TRUE(frames[21].playing);
    EXPECT_FALSE(frames[22].playing);
    EXPECT_TRUE(scene.mainAnimator->enabled());
    EXPECT_TRUE(scene.mirrorAnimator->enabled());

    // The flag stayed set throughout, so tracker mode returns in the next frame without a new
    // calibration.
    scene.Step();
    EXPECT_TRUE(scene.TrackerModeOn());
}

TEST(KickManagerTestKick, InputsChooseTheLeg) {
    struct Case {
        const char* name;
        // Each of these runs the frame that sees the input, so the leg has already moved when it
        // returns.
        std::function<void(KickScene&, Torvik::InputBridge*)> press;
        bool bridge;
        bool left;
    };
    const Case cases[] = {
        {"key 7", [](KickScene& s, Torvik::InputBridge*) { s.PressKey(engine::KeyCode::Alpha7); }, false,
         true},
        {"key 8", [](KickScene& s, Torvik::InputBridge*) { s.PressKey(engine::KeyCode::Alpha8); }, false,
         false},
        {"keys 7 and 8 together",
         [](KickScene& s, Torvik::InputBridge*) {
             // Both keys arrive in the same frame. Only one leg may kick, and the left one takes
             // precedence.
             s.keys.SetKey(engine::KeyCode::Alpha7, true);
             s.keys.SetKey(engine::KeyCode::Alpha8, true);
             s.Step();
         },
         false, true},
        {"button X",
         [](KickScene& s, Torvik::InputBridge* b) {
             // The bridge samples nothing, so the flag would stay set until cleared here. One
             // frame in between makes it a single press.
             b->XButtonDown = true;
             s.Step();
             b->XButtonDown = false;
         },
         true, true},
        {"button Y",
         [](KickScene& s, Torvik::InputBridge* b) {
             b->YButtonDown = true;
             s.Step();
             b->YButtonDown = false;
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KickScene scene;
        Torvik::InputBridge* bridge = c.bridge ? &AddBridge(scene.world) : nullptr;
        // Lets the manager start, and gives a pose to compare with. There is no calibration or
        // tracking in this test, as the scripted kick needs neither.
        scene.Step();
        const Quaternion left = scene.leftThigh->localRotation();
        const Quaternion right = scene.rightThigh->localRotation();
        c.press(scene, bridge);
        EXPECT_TRUE(scene.kick->IsManualKickPlaying());
        // The first frame turns the kicking thigh by more than 30 degrees, so a limit of 1 degree
        // separates it clearly from a leg at rest. Checking both legs shows that exactly one of
        // them moved.
        EXPECT_EQ(engine::Angle(scene.leftThigh->localRotation(), left) > 1.0f, c.left);
        EXPECT_EQ(engine::Angle(scene.rightThigh->localRotation(), right) > 1.0f, !c.left);
    }
}

TEST(KickManagerTestKick, PressesDuringAKickAreIgnored) {
    KickScene scene;
    scene.Step();
    const Quaternion right = scene.rightThigh->localRotation();
    scene.PressKey(engine::KeyCode::Alpha7);
    scene.Step();
    scene.PressKey(engine::KeyCode::Alpha8);
    while (scene.kick->IsManualKickPlaying())
        scene.Step();
    // The second press falls inside the left kick. The right thigh must not have moved at all, and
    // the extra frame below shows that the press was not queued for later either.
    EXPECT_EQ(engine::Angle(scene.rightThigh->localRotation(), right), 0.0f);
    scene.Step();
    EXPECT_FALSE(scene.kick->IsManualKickPlaying());
}

TEST(KickManagerTestKick, DeactivatingTheObjectMidKickLeavesTheManagerUsable) {
    KickScene scene;
    scene.StartTracking();
    scene.PressKey(engine::KeyCode::Alpha7);
    for (int i = 0; i < 4; ++i)
        scene.Step();  // into the snap: the foot is armed
    ASSERT_TRUE(scene.leftFoot->enabled());
    // No frame runs between this and the checks, so the clean-up has to happen inside the
    // deactivation itself. Left undone, the foot would stay armed and both animators would stay
    // off with the kick no longer there to restore them.
    scene.kick->gameObject().SetActive(false);
    EXPECT_FALSE(scene.kick->IsManualKickPlaying());
    EXPECT_FALSE(scene.leftFoot->enabled());
    EXPECT_TRUE(scene.mainAnimator->enabled());
    EXPECT_TRUE(scene.mirrorAnimator->enabled());
    // A playing flag left over from the interrupted kick would block the next one, so starting
    // with the other key proves that it was cleared.
    scene.kick->gameObject().SetActive(true);
    scene.PressKey(engine::KeyCode::Alpha8);
    EXPECT_TRUE(scene.kick->IsManualKickPlaying());
}

// ---------------------------------------------------------------- settings

TEST(KickManagerSettings, LoadReadsOnlyTheStoredKeys) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool natural;
        float extension, lateral, height, deadzone;
        const char* line;
    };
    using engine::PlayerPrefs;
    // Only a stored 1 means natural mode, so 2 reads as false. The last case expects defaults for
    // keys that the case before it stored, so stored values must not carry over from one world to
    // the next.
    const Case cases[] = {
        {"nothing stored", [] {}, false, 3.0f, 0.2f, 0.45f, 20.0f, "Natural: False | Aggression: 3"},
        {"all stored",
         [] {
             PlayerPrefs::SetInt("Kick_NaturalMode", 1);
             PlayerPrefs::SetFloat("Kick_Extension", 2.5f);
             PlayerPrefs::SetFloat("Kick_Lateral", 0.35f);
             PlayerPrefs::SetFloat("Kick_HeightThreshold", 0.6f);
             PlayerPrefs::SetFloat("Kick_RotationDeadzone", 12.0f);
         },
         true, 2.5f, 0.35f, 0.6f, 12.0f, "Natural: True | Aggression: 2.5"},
        {"natural mode other than 1, some keys",
         [] {
             PlayerPrefs::SetInt("Kick_NaturalMode", 2);
             PlayerPrefs::SetFloat("Kick_Lateral", 0.1f);
         },
         false, 3.0f, 0.1f, 0.45f, 20.0f, "Natural: False | Aggression: 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        // Runs after the world exists and before the manager is added, so the values are in place
        // when the manager loads them.
        c.store();
        VRKickManager* kick = nullptr;
        // A bare manager without trackers, bones, animators or colliders. It has to get through
        // its start and one frame with none of them set.
        world.Build([&] { kick = &world.CreateGameObject("Kick").AddComponent<VRKickManager>(); });
        world.Step(kFrame);
        EXPECT_EQ(kick->useNaturalKicks, c.natural);
        EXPECT_FLOAT_EQ(kick->extensionAggression, c.extension);
        EXPECT_FLOAT_EQ(kick->lateralOpener, c.lateral);
        EXPECT_FLOAT_EQ(kick->highKickThreshold, c.height);
        EXPECT_FLOAT_EQ(kick->rotationDeadzone, c.deadzone);
        EXPECT_TRUE(world.log().Contains(engine::LogType::Log,
                                         std::string("[KICK MANAGER] Settings Loaded. ") + c.line));
    }
}

TEST(KickManagerSettings, UpdateSetsWritesAndSavesAtOnce) {
    const auto file =
        std::filesystem::temp_directory_path() /
        ("kick_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    // A file left from an earlier run would supply stored values to the manager, so it is removed
    // before the test as well as after it.
    std::filesystem::remove(file);
    {
        engine::World world;
        auto& prefs = world.Service<engine::Preferences>();
        // Opened before the manager is created, so that both loading and saving go through this
        // file.
        prefs.Open(file);
        VRKickManager* kick = nullptr;
        world.Build([&] { kick = &world.CreateGameObject("Kick").AddComponent<VRKickManager>(); });
        world.Step(kFrame);
        // The number of log lines once the start message is out. Unlike loading, an update must
        // add none.
        const auto lines = world.log().Entries().size();

        kick->UpdateSettings(true, 4.0f, 0.3f, 0.5f, 25.0f);
        EXPECT_TRUE(kick->useNaturalKicks);
        EXPECT_FLOAT_EQ(kick->extensionAggression, 4.0f);
        EXPECT_FLOAT_EQ(kick->lateralOpener, 0.3f);
        EXPECT_FLOAT_EQ(kick->highKickThreshold, 0.5f);
        EXPECT_FLOAT_EQ(kick->rotationDeadzone, 25.0f);
        EXPECT_FALSE(prefs.store().HasUnsavedChanges());
        EXPECT_EQ(world.log().Entries().size(), lines);

        // These values differ from the first call's, so the file has to hold the latest call and
        // not just any save.
        kick->UpdateSettings(false, 1.0f, 0.0f, 0.2f, 5.0f);
        // Read back from the file while the world still runs: nothing waits for a quit.
        engine::PreferenceStore onDisk(file);
        // The fallback of -1 tells a stored 0 from a missing key. The lateral value below uses the
        // same trick, as 0 is a valid setting there too.
        EXPECT_EQ(onDisk.GetInt("Kick_NaturalMode", -1), 0);
        EXPECT_FLOAT_EQ(onDisk.GetFloat("Kick_Extension"), 1.0f);
        EXPECT_FLOAT_EQ(onDisk.GetFloat("Kick_Lateral", -1.0f), 0.0f);
        EXPECT_FLOAT_EQ(onDisk.GetFloat("Kick_HeightThreshold"), 0.2f);
        EXPECT_FLOAT_EQ(onDisk.GetFloat("Kick_RotationDeadzone"), 5.0f);
    }
    // Comes after the scope that holds the world and the second store, so neither still exists
    // when the file goes.
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace game
