/*
 * Drives the VR emulator through a small simulated world and checks what it writes to the input
 * bridge, the player and the camera rig. EmulatorScene builds that world; a test sets keys, mouse
 * or device values, steps some frames and reads the results back. Input is set before the step
 * that should see it, because results appear only once a frame has run. Tables of cases cover the
 * input sources, focus flags and cursor locking; single tests cover bounds, modes, absent parts
 * and lifetime. Some of the lifetime tests expect nothing explicitly and pass by running to the
 * end.
 */
#include "input/VREmulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/LegacyInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "player/PlayerTeleport.h"
#include "player/SmoothLocomotion.h"
#include "player/TorvikPlayerController.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::KeyCode;
using engine::Vector3;
using C = engine::InputDeviceCharacteristics;

// Serves as both the frame step and the fixed step, so times turn into frame counts: 5 frames are
// 0.1 s and 50 frames are 1 s.
constexpr float kFrame = 0.02f;
// A layer index, not a mask: the floor takes it as it is, while the player's GroundedLayers needs
// 1 << 8.
constexpr int kGroundLayer = 8;

// Tests fill this with designated initialisers, which C++ accepts only in declaration order, so
// reordering the fields can break callers. A field that is left out keeps the default below.
struct SceneOptions {
    XRInputSource source = XRInputSource::None;
    bool rig = true;     // "CameraRig" and the two anchors
    bool player = true;  // the player controller with locomotion and teleport
    bool editor = true;  // runs as inside the editor
};

// A desk: a floor, the input bridge, a player rig with "CameraRig" and both controller anchors, a
// device the emulator's analog actions read (a plain controller, no hand, so the bridge never sees
// it), and the emulator with one action per overwritten value.
struct EmulatorScene {
    // Must stay the first member: the three service references below are initialised from it, and
    // members are initialised in declaration order.
    engine::World world;
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    engine::LegacyInput& keys = world.Service<engine::LegacyInput>();
    engine::InputSystem& input = world.Service<engine::InputSystem>();
    // Kept so that SetDesk can change the device's values between frames.
    std::shared_ptr<engine::XRDevice> desk;
    InputBridge* bridge = nullptr;
    TorvikPlayerController* player = nullptr;
    SmoothLocomotion* locomotion = nullptr;
    PlayerTeleport* teleport = nullptr;
    // This and the two anchors stay null when the scene is built without a rig or without a
    // player, so only tests with both may dereference them.
    engine::Transform* cameraRig = nullptr;
    engine::Transform* leftAnchor = nullptr;
    engine::Transform* rightAnchor = nullptr;
    VREmulator* emulator = nullptr;
    // Collects the debug lines so that tests can count them; the engine holds a pointer to it for
    // the life of the scene.
    engine::LogBook log;
    int logFrame = 0;

    // The log book is installed before anything is built, so lines written while components wake
    // are caught too.
    explicit EmulatorScene(const SceneOptions& options = {}) {
        engine::Debug::SetLogBook(&log, &logFrame);
        world.isEditor = options.editor;
        world.SetFixedDeltaTime(kFrame);
        desk = xr.AddDevice({.name = "Desk", .characteristics = C::Controller});
        // Components wake only after this callback returns, so the fields assigned inside it are
        // in place before any component's own start-up code runs.
        world.Build([&] {
            bridge = &world.CreateGameObject("InputBridge").AddComponent<InputBridge>();
            bridge->InputSource = options.source;
            bridge->CheckFixedDeltaTime = false;
            auto& floor = world.CreateGameObject("Floor");
            floor.SetLayer(kGroundLayer);
            auto& box = floor.AddComponent<engine::BoxCollider>();
            // The box reaches from y = -1 to y = 0, which puts the walking surface at height zero,
            // and 20 m out from the origin on either side.
            box.SetCenter(Vector3(0.0f, -0.5f, 0.0f));
            box.SetSize(Vector3(40.0f, 1.0f, 40.0f));
            if (options.player) BuildPlayer(options.rig);
            emulator = &world.CreateGameObject("Emulator").AddComponent<VREmulator>();
            // Four values have to be set independently on a single device, so the right-hand
            // actions borrow two other float features, "indexTouch" and "thumbTouch". A test that
            // wants to move the right trigger must therefore set "indexTouch".
            emulator->LeftTriggerAction = Analog("trigger");
            emulator->RightTriggerAction = Analog("indexTouch");
            emulator->LeftGripAction = Analog("grip");
            emulator->RightGripAction = Analog("thumbTouch");
            emulator->LeftThumbNearAction = Key("<Keyboard>/q");
            emulator->RightThumbNearAction = Key("<Keyboard>/e");
            emulator->LockCameraAction = Key("<Mouse>/rightButton");
            emulator->PlayerUpAction = Key("<Keyboard>/space");
            emulator->PlayerDownAction = Key("<Keyboard>/leftCtrl");
        });
    }
    // Runs before the members are destroyed. The log is declared after the world and so dies
    // first; detaching it here keeps the world's teardown from writing to a destroyed book.
    ~EmulatorScene() { engine::Debug::SetLogBook(nullptr, nullptr); }

    // Builds the chain Player, CameraRig, TrackingSpace, CenterEyeAnchor, with both controller
    // anchors beside the eye anchor. Without the rig, TrackingSpace hangs directly on the player
    // and no anchors are made. Must be called inside World::Build, so that the references are set
    // before the components wake.
    void BuildPlayer(bool withRig) {
        auto& root = world.CreateGameObject("Player");
        auto& body = root.AddComponent<engine::CharacterController>();
        body.SetHeight(1.8f);
        body.SetRadius(0.3f);
        // Half of the 1.8 height, so the bottom of the capsule lies at the player's origin, level
        // with the floor.
        body.SetCenter(Vector3(0.0f, 0.9f, 0.0f));
        body.minMoveDistance = 0.0f;
        player = &root.AddComponent<TorvikPlayerController>();
        player->GroundedLayers = 1 << kGroundLayer;
        locomotion = &root.AddComponent<SmoothLocomotion>();
        locomotion->MoveAction = input.CreateAction("move", engine::InputActionType::Value);
        // The keys come in the order up, down, left, right; W therefore walks along +z, which the
        // walking test measures.
        locomotion->MoveAction->AddCompositeBinding2D("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a",
                                                      "<Keyboard>/d");
        locomotion->MoveAction->Enable();
        teleport = &root.AddComponent<PlayerTeleport>();
        // Both branches are references to existing objects, so without a rig this is simply
        // another name for the player object and nothing is copied.
        auto& rig = withRig ? world.CreateGameObject("CameraRig", &root.transform()) : root;
        auto& space = world.CreateGameObject("TrackingSpace", &rig.transform());
        auto& head = world.CreateGameObject("CenterEyeAnchor", &space.transform());
        player->TrackingSpace = &space.transform();
        // The player's own CameraRig field refers to TrackingSpace, not to the object named
        // "CameraRig". The scene's cameraRig member below is the latter, and that is the one the
        // emulator pitches.
        player->CameraRig = &space.transform();
        player->CenterEyeAnchor = &head.transform();
        if (!withRig) return;
        cameraRig = &rig.transform();
        leftAnchor = &world.CreateGameObject("LeftControllerAnchor", &space.transform()).transform();
        rightAnchor = &world.CreateGameObject("RightControllerAnchor", &space.transform()).transform();
    }

    // Makes an enabled action that reads one float feature of the desk device. Tests also use it
    // to replace a key action when they need a value between 0 and 1.
    std::shared_ptr<engine::InputAction> Analog(const std::string& feature) {
        auto action =
            input.CreateAction(feature, engine::InputActionType::Value, "<XRController>/" + feature);
        action->Enable();
        return action;
    }
    // Uses the binding path as the action's name as well. A held key reads as exactly 1, which the
    // thumb-near check relies on.
    std::shared_ptr<engine::InputAction> Key(const std::string& path) {
        auto action = input.CreateAction(path, engine::InputActionType::Button, path);
        action->Enable();
        return action;
    }
    // The value stays on the device until it is set again, so one call covers any number of
    // following frames.
    void SetDesk(const char* feature, float value) {
        desk->SetFeatureValue(engine::FeatureUsage<float>{feature}, value);
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    // Degrees that can wrap around at 360, so callers compare two readings with DeltaAngle instead
    // of subtracting. Needs a scene with a player.
    float Yaw() const { return player->transform().eulerAngles().y; }
};

// ---------------------------------------------------------------- overwrite

struct BackEndCase {
    std::string name;
    XRInputSource source;
    // GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const BackEndCase& c, std::ostream* os) { *os << c.name; }
};

// Carries only the parameter; the scene is built in the test body because its options depend on
// that parameter.
class OverwriteTest : public ::testing::TestWithParam<BackEndCase> {};

// The emulated trigger and grip give one Down per press and one Up per release, whatever the back
// end wrote before the emulator ran (nothing, zeros, or the emulator's own value a moment ago).
TEST_P(OverwriteTest, EdgesComeOncePerPressFrameByFrame) {
    EmulatorScene scene({.source = GetParam().source});
    struct Frame {
        float value;
        bool down, up;
    };
    // The values lie well to either side of the press threshold: 0.1 counts as released, 0.5 and
    // above as pressed. Repeating 0.5 and rising to 0.6 must not give a second Down, and the last
    // 0.9 shows that a release arms the next press.
    const std::vector<Frame> frames = {{0.1f, false, false}, {0.5f, true, false}, {0.5f, false, false},
                                       {0.6f, false, false}, {0.1f, false, true}, {0.1f, false, false},
                                       {0.9f, true, false}};
    for (size_t i = 0; i < frames.size(); ++i) {
        scene.SetDesk("trigger", frames[i].value);
        scene.SetDesk("grip", frames[i].value);
        scene.Frames();
        EXPECT_FLOAT_EQ(scene.bridge->LeftTrigger, frames[i].value) << "frame " << i;
        EXPECT_EQ(scene.bridge->LeftTriggerDown, frames[i].down) << "frame " << i;
        EXPECT_EQ(scene.bridge->LeftTriggerUp, frames[i].up) << "frame " << i;
        EXPECT_FLOAT_EQ(scene.bridge->LeftGrip, frames[i].value) << "frame " << i;
        EXPECT_EQ(scene.bridge->LeftGripDown, frames[i].down) << "frame " << i;
    }
}

// The four sources differ in what the bridge has already written when the emulator runs. The names
// contain spaces, which GoogleTest does not allow in test names, so the generator supplies the
// names.
INSTANTIATE_TEST_SUITE_P(BackEnds, OverwriteTest,
                         ::testing::Values(BackEndCase{"xr input without controllers",
                                                       XRInputSource::XRInput},
                                           BackEndCase{"raising twice a frame", XRInputSource::OVRInput},
                                           BackEndCase{"sampling nothing", XRInputSource::WebXR},
                                           BackEndCase{"no back end", XRInputSource::None}),
                         testsupport::CaseName{});

// One scene runs through several stages and keeps its state between them, so keys and buttons stay
// held until a later stage lets them go. Reordering the stages changes what they prove.
TEST(VREmulatorOverwrite, ThumbNearOnlyAtExactlyOneAndTheRightClickGripsFully) {
    EmulatorScene scene;
    // A key gives only 0 or 1, so an analog action takes its place to feed a value just short of
    // 1.
    scene.emulator->LeftThumbNearAction = scene.Analog("trigger");
    scene.SetDesk("trigger", 0.99f);
    scene.Frames();
    EXPECT_FALSE(scene.bridge->LeftThumbNear);
    scene.SetDesk("trigger", 1.0f);
    scene.keys.SetKey(KeyCode::E, true);
    scene.Frames();
    EXPECT_TRUE(scene.bridge->LeftThumbNear);
    EXPECT_TRUE(scene.bridge->RightThumbNear);

    // Button 1 is the right one, which the lock-camera action is bound to as well.
    scene.keys.SetMouseButton(1, true);
    scene.Frames();
    EXPECT_EQ(scene.bridge->RightGrip, 0.0f);  // without the right-click grab
    scene.emulator->AutoLockCursor = true;
    // The button is still down from the previous stage, so the grip jumps from 0 to 1 in the next
    // frame and raises Down although no new click happens.
    scene.emulator->RightClickGrab = true;
    scene.Frames();
    EXPECT_EQ(scene.bridge->RightGrip, 1.0f);
    EXPECT_TRUE(scene.bridge->RightGripDown);
    scene.Frames();
    EXPECT_FALSE(scene.bridge->RightGripDown);  // held: no second edge
    // Once the button is up, the grip follows its own action again. That one reads "thumbTouch",
    // which this test leaves unset, hence 0.
    scene.keys.SetMouseButton(1, false);
    scene.Frames();
    EXPECT_EQ(scene.bridge->RightGrip, 0.0f);
    scene.emulator->RightGripAction = nullptr;  // without the action nothing is written
    scene.keys.SetMouseButton(1, true);
    // Differs from both 0 and 1, so a write from either the action or the right click would show.
    scene.bridge->RightGrip = 0.25f;
    scene.Frames();
    EXPECT_EQ(scene.bridge->RightGrip, 0.25f);
}

// Four input flags followed by the two expected outcomes. They are listed apart because writing to
// the bridge and moving the player obey different conditions.
struct FocusCase {
    std::string name;
    bool editorOnly, requireFocus, focused, editor;
    bool overwrites, movesPlayer;
    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }
};

class FocusTest : public ::testing::TestWithParam<FocusCase> {};

// Sets the flags, lets one frame pass and only then changes the focus, so the change meets an
// emulator that is already running.
TEST_P(FocusTest, FocusAndEditorFlagsDecideWhatIsEmulated) {
    const FocusCase& c = GetParam();
    EmulatorScene scene({.editor = c.editor});
    scene.emulator->EditorOnly = c.editorOnly;
    scene.emulator->RequireGameFocus = c.requireFocus;
    scene.locomotion->SetEnabled(false);
    scene.Frames();
    scene.world.SetFocus(c.focused);
    scene.SetDesk("trigger", 0.7f);
    scene.keys.SetKey(KeyCode::Space, true);
    scene.Frames(10);
    // The comparison can be exact because the emulator passes the value on unchanged; its result
    // is matched against the expected flag.
    EXPECT_EQ(scene.bridge->LeftTrigger == 0.7f, c.overwrites);
    // Space raises the height by 1 m per second from 1.65, so ten frames bring it to about 1.85.
    // The limit of 1.75 lies halfway between moved and not moved.
    EXPECT_EQ(scene.player->ElevateCameraHeight > 1.65f + 0.1f, c.movesPlayer);
}

// Read together, the rows show that EditorOnly stops the player movement in a built game but not
// the overwriting. Required focus stops both in the editor, yet neither in a built game with
// EditorOnly off.
INSTANTIATE_TEST_SUITE_P(
    Flags, FocusTest,
    ::testing::Values(FocusCase{"editor focused", true, true, true, true, true, true},
                      FocusCase{"editor unfocused", true, true, false, true, false, false},
                      FocusCase{"built game", true, true, true, false, true, false},
                      FocusCase{"anywhere unfocused", false, true, false, false, true, true},
                      FocusCase{"focus not required", true, false, false, true, true, true}),
    testsupport::CaseName{});

// ---------------------------------------------------------------- head controls

struct LookCase {
    std::string name;
    bool press;  // the right button (the lock-camera action) held
    bool autoLock;
    bool clicked;  // a left click 0.2 s before
    bool turns;
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

// The scene is the same for all cases; the parameter decides only which input is given.
class LookTest : public ::testing::TestWithParam<LookCase> {};

// Looking needs either the held right button or a cursor locked by an earlier click. When it is
// active, one unit of mouse movement is a tenth of a degree: (150, 200) gives 15 degrees of yaw on
// the body and 20 of pitch on the rig.
TEST_P(LookTest, TheMouseTurnsTheBodyAndPitchesTheRig) {
    EmulatorScene scene;
    scene.emulator->AutoLockCursor = GetParam().autoLock;
    scene.Frames();
    if (GetParam().clicked) {
        scene.keys.SetMouseButton(0, true);
        scene.Frames();
        scene.keys.SetMouseButton(0, false);
        // Ten frames are 0.2 s, longer than the 0.1 s the lock waits after a click.
        scene.Frames(10);
    }
    scene.keys.SetMouseButton(1, GetParam().press);
    // Taken after the click phase, so only the frame with the mouse movement is measured.
    const float yaw = scene.Yaw();
    scene.keys.MoveMouse({150.0f, 200.0f});
    scene.Frames();
    if (GetParam().turns) {
        EXPECT_NEAR(engine::DeltaAngle(yaw, scene.Yaw()), 15.0f, 1e-3f);
        EXPECT_NEAR(scene.emulator->pitch(), 20.0f, 1e-4f);
        // Looking up is positive pitch but a negative rotation about x. The angle may be reported
        // as 340 instead of -20, which DeltaAngle evens out.
        EXPECT_NEAR(engine::DeltaAngle(0.0f, scene.cameraRig->localEulerAngles().x), -20.0f, 1e-3f);
        EXPECT_EQ(scene.keys.cursorLockState(), engine::CursorLockMode::Locked);
        EXPECT_FALSE(scene.keys.cursorVisible());
    } else {
        EXPECT_NEAR(engine::DeltaAngle(yaw, scene.Yaw()), 0.0f, 1e-4f);
        EXPECT_EQ(scene.emulator->pitch(), 0.0f);
    }
}

// The third row shows that AutoLockCursor alone does nothing: it takes the click of the fourth row
// to lock the cursor and let the mouse turn the view.
INSTANTIATE_TEST_SUITE_P(Controls, LookTest,
                         ::testing::Values(LookCase{"held", true, false, false, true},
                                           LookCase{"not held", false, false, false, false},
                                           LookCase{"auto lock without a click", false, true, false, false},
                                           LookCase{"auto lock after a click", false, true, true, true}),
                         testsupport::CaseName{});

// A value for the lock-camera action, followed by the cursor state and the turning expected from
// it.
struct HoldCase {
    std::string name;
    float hold;
    engine::CursorLockMode lock;
    bool visible;
    bool turns;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class HoldValueTest : public ::testing::TestWithParam<HoldCase> {};

// The action has three outcomes, not two: 0 frees the cursor, 1 locks it and looks, and a value in
// between leaves the cursor as it was.
TEST_P(HoldValueTest, OnlyAFullHoldLooksAndOnlyNoneFreesTheCursor) {
    EmulatorScene scene;
    scene.emulator->LockCameraAction = scene.Analog("trigger");
    // Confined and hidden matches neither the freed nor the fully locked state, so the half-held
    // case can tell "left alone" from "written".
    scene.keys.SetCursorLockState(engine::CursorLockMode::Confined);
    scene.keys.SetCursorVisible(false);
    scene.SetDesk("trigger", GetParam().hold);
    scene.keys.MoveMouse({100.0f, 0.0f});
    const float yaw = scene.Yaw();
    scene.Frames();
    EXPECT_EQ(scene.keys.cursorLockState(), GetParam().lock);
    EXPECT_EQ(scene.keys.cursorVisible(), GetParam().visible);
    // 100 units at a tenth of a degree each make 10 degrees.
    EXPECT_NEAR(engine::DeltaAngle(yaw, scene.Yaw()), GetParam().turns ? 10.0f : 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HoldValueTest,
    ::testing::Values(HoldCase{"none", 0.0f, engine::CursorLockMode::None, true, false},
                      HoldCase{"half", 0.5f, engine::CursorLockMode::Confined, false, false},
                      HoldCase{"full", 1.0f, engine::CursorLockMode::Locked, false, true}),
    testsupport::CaseName{});

// 5000 units would be 500 degrees and are cut to 90. The second move is large enough to cross the
// whole range from there and is cut to -90.
TEST(VREmulatorHead, PitchStopsAtItsBounds) {
    EmulatorScene scene;
    scene.keys.SetMouseButton(1, true);
    scene.keys.MoveMouse({0.0f, 5000.0f});
    scene.Frames();
    EXPECT_EQ(scene.emulator->pitch(), 90.0f);
    scene.keys.MoveMouse({0.0f, -50000.0f});
    scene.Frames();
    EXPECT_EQ(scene.emulator->pitch(), -90.0f);
}

TEST(VREmulatorHead, ALeftClickLocksTheCursorATenthOfASecondLaterAndEscapeFreesIt) {
    EmulatorScene scene;
    scene.emulator->AutoLockCursor = true;
    scene.Frames();
    scene.keys.SetMouseButton(0, true);
    scene.Frames();  // 0.02 s
    scene.keys.SetMouseButton(0, false);
    // The two checks fall at 0.06 s and 0.12 s, on either side of the 0.1 s wait, so rounding in
    // the summed time cannot tip them.
    scene.Frames(3);  // 0.06 s after the click
    EXPECT_FALSE(scene.emulator->isCursorLocked());
    scene.Frames(3);  // 0.12 s after it
    EXPECT_TRUE(scene.emulator->isCursorLocked());
    EXPECT_EQ(scene.keys.cursorLockState(), engine::CursorLockMode::Locked);

    // AutoLockCursor is still on here; with no new click, Escape alone decides that the cursor
    // becomes free and visible.
    scene.keys.SetKey(KeyCode::Escape, true);
    scene.Frames();
    EXPECT_FALSE(scene.emulator->isCursorLocked());
    EXPECT_EQ(scene.keys.cursorLockState(), engine::CursorLockMode::None);
    EXPECT_TRUE(scene.keys.cursorVisible());
}

// At half speed, twelve frames are 0.24 s of real time but 0.12 s of scaled time. A wait in real
// time would already have ended at the first check. The button stays down throughout, so holding
// it does not restart the wait.
TEST(VREmulatorHead, TheLockWaitsInScaledTime) {
    EmulatorScene scene;
    scene.emulator->AutoLockCursor = true;
    scene.world.SetTimeScale(0.5f);
    scene.keys.SetMouseButton(0, true);
    scene.Frames(6);  // 0.12 s real, 0.06 s scaled
    EXPECT_FALSE(scene.emulator->isCursorLocked());
    scene.Frames(6);
    EXPECT_TRUE(scene.emulator->isCursorLocked());
}

// ---------------------------------------------------------------- player controls and modes

TEST(VREmulatorPlayer, WalksOnlyWhileLocomotionIsOff) {
    // A fresh scene per pass, so both walks begin at the same place with no keys held.
    for (bool locomotionOn : {true, false}) {
        EmulatorScene scene;
        scene.locomotion->SetEnabled(locomotionOn);
        // Lets the player settle on the floor before the start point is taken.
        scene.Frames(5);
        const Vector3 start = scene.player->transform().position();
        scene.keys.SetKey(KeyCode::W, true);
        scene.Frames(50);
        // 50 frames are one second, so the distance equals the speed. If both parts moved the
        // player, it would be twice that and far outside the tolerance.
        const float walked = scene.player->transform().position().z - start.z;
        // Either the locomotion walks by itself or the emulator walks it; never both.
        EXPECT_NEAR(walked, scene.locomotion->MovementSpeed * 1.0f, 0.05f)
            << "locomotion on: " << locomotionOn;
    }
}

TEST(VREmulatorPlayer, UpAndDownChangeTheHeightWithinItsBounds) {
    EmulatorScene scene;
    scene.keys.SetKey(KeyCode::Space, true);
    scene.Frames(50);
    EXPECT_NEAR(scene.player->ElevateCameraHeight, 2.65f, 1e-3f);
    scene.Frames(500);
    EXPECT_EQ(scene.player->ElevateCameraHeight, 5.0f);
    scene.keys.SetKey(KeyCode::Space, false);
    scene.keys.SetKey(KeyCode::LeftControl, true);
    scene.Frames(500);
    EXPECT_EQ(scene.player->ElevateCameraHeight, 0.2f);
    EXPECT_TRUE(scene.teleport->ForceStraightArrow);
}

TEST(VREmulatorModes, TheAnchorsSitInFrontUntilTheHeadsetIsPutOnWhichResetsEverythingInOneFrame) {
    EmulatorScene scene;
    // Set before the first frame, so the value saved is false. Emulation then forces it to true,
    // and the final check can tell a restored value from a forced one.
    scene.teleport->ForceStraightArrow = false;
    scene.Frames();  // set-up saves the straight arrow and the height
    scene.keys.SetMouseButton(1, true);
    scene.keys.MoveMouse({0.0f, 100.0f});
    scene.keys.SetKey(KeyCode::Space, true);
    scene.Frames(10);
    EXPECT_EQ(scene.leftAnchor->localPosition(), Vector3(-0.2f, -0.2f, 0.5f));
    EXPECT_EQ(scene.rightAnchor->localPosition(), Vector3(0.2f, -0.2f, 0.5f));
    // These three assertions prove that emulation really changed the state; without them the reset
    // checks below could pass on values that never moved.
    ASSERT_TRUE(scene.teleport->ForceStraightArrow);
    ASSERT_GT(scene.player->ElevateCameraHeight, 1.65f);
    ASSERT_NE(scene.cameraRig->localRotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

    scene.bridge->InputSource = XRInputSource::None;
    scene.bridge->HMDActive = true;
    // Space is let go so that only the reset, not further climbing, decides the height.
    scene.keys.SetKey(KeyCode::Space, false);
    scene.Frames();
    EXPECT_EQ(scene.leftAnchor->localPosition(), Vector3(0.0f));
    EXPECT_EQ(scene.rightAnchor->localPosition(), Vector3(0.0f));
    EXPECT_EQ(scene.cameraRig->localRotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(scene.player->ElevateCameraHeight, 1.65f);
    EXPECT_FALSE(scene.teleport->ForceStraightArrow);
    EXPECT_FALSE(scene.player->ElevateCameraIfNoHMDPresent);
    EXPECT_FALSE(scene.emulator->hasEmulationStarted());
}

// The grabber and the preview are added to a scene that is already built. The preview starts
// inactive, so seeing it active means the emulator switched it on; an active headset must hide it
// again.
TEST(VREmulatorModes, PreviewsShowWhileAGrabberHoldsNothing) {
    EmulatorScene scene;
    engine::GameObject* preview = nullptr;
    scene.world.Build([&] {
        scene.world.CreateGameObject("Hand").AddComponent<Grabber>().HandSide = ControllerHand::Left;
        preview = &scene.world.CreateGameObject("Preview");
        preview->SetActive(false);
        scene.emulator->LeftRemoteGrabberPreviewObject = preview;
    });
    scene.Frames(2);
    EXPECT_TRUE(preview->activeSelf());
    scene.bridge->HMDActive = true;
    scene.Frames();
    EXPECT_FALSE(preview->activeSelf());
}

// ---------------------------------------------------------------- missing parts and lifetime

TEST(VREmulatorParts, AMissingRigOrAnchorIsNamedOnceAndItsStepsAreSkipped) {
    EmulatorScene scene({.rig = false});
    scene.keys.SetMouseButton(1, true);
    scene.keys.MoveMouse({100.0f, 100.0f});
    // Several frames, so that a count of one also rules out a line repeated in each frame.
    scene.Frames(5);
    EXPECT_EQ(scene.log.Count("\"CameraRig\""), 1);
    EXPECT_EQ(scene.log.Count("\"LeftControllerAnchor\""), 1);
    EXPECT_EQ(scene.log.Count("\"RightControllerAnchor\""), 1);
    // 100 units give 10 degrees once, not five times: a mouse movement counts for a single frame.
    EXPECT_NEAR(scene.emulator->pitch(), 10.0f, 1e-4f);  // the body still turns, the rig is skipped
}

// The trigger value must still reach the bridge. Looking, climbing, the headset reset and
// switching off then run with no player to act on, and it is enough that they finish.
TEST(VREmulatorParts, WithoutAPlayerSetUpStopsAndEveryStepSkipsIt) {
    EmulatorScene scene({.player = false});
    scene.keys.SetMouseButton(1, true);
    scene.keys.MoveMouse({100.0f, 100.0f});
    scene.keys.SetKey(KeyCode::Space, true);
    scene.SetDesk("trigger", 0.5f);
    scene.Frames(5);
    EXPECT_EQ(scene.bridge->LeftTrigger, 0.5f);
    scene.bridge->HMDActive = true;
    scene.Frames();
    scene.emulator->SetEnabled(false);
}

// Each scene has a block of its own, because the destructor clears the global log book and must do
// so before the next scene installs its own.
TEST(VREmulatorParts, LocomotionLinesNameWhatIsMissing) {
    {
        EmulatorScene scene;
        scene.Frames();
        EXPECT_EQ(scene.log.Count("No Smooth Locomotion component found"), 0);
        EXPECT_EQ(scene.log.Count("Move Action has not been assigned"), 0);
    }
    {
        EmulatorScene scene;
        // Changed before the first frame, since that is when the emulator's set-up looks at the
        // locomotion.
        scene.locomotion->MoveAction = nullptr;
        scene.Frames();
        EXPECT_EQ(scene.log.Count("Smooth Locomotion Move Action has not been assigned."), 1);
    }
    {
        EmulatorScene scene;
        scene.world.DestroyImmediate(scene.locomotion);
        scene.Frames();
        EXPECT_EQ(scene.log.Count("No Smooth Locomotion component found."), 1);
    }
}

TEST(VREmulatorParts, SwitchingOffAfterTheRigIsGoneResetsWhatIsLeft) {
    EmulatorScene scene;
    scene.Frames(3);
    // The emulator sits on a separate object and survives this. The scene's player, locomotion,
    // teleport, rig and anchor pointers dangle from here on, so helpers such as Yaw must not be
    // called any more.
    scene.world.DestroyImmediate(&scene.player->gameObject());
    scene.emulator->SetEnabled(false);
    scene.emulator->SetEnabled(true);
    scene.Frames(3);
}

// Quitting, switching off and destroying each happen in turn, as at the end of a program. The
// event is static and outlives the emulator, so invoking it by hand would call into the destroyed
// object if a listener had stayed behind.
TEST(VREmulatorParts, AQuittingEmulatorLeavesItsListenerSafely) {
    EmulatorScene scene;
    scene.Frames();
    scene.emulator->OnApplicationQuit();
    scene.emulator->SetEnabled(false);
    scene.world.DestroyImmediate(&scene.emulator->gameObject());
    InputBridge::OnInputsUpdated.Invoke();
    scene.Frames();
}

TEST(VREmulatorParts, TheActionSetIsSwitchedWithTheComponent) {
    EmulatorScene scene;
    auto map = std::make_shared<engine::InputActionMap>("Emulator");
    auto jump =
        std::make_shared<engine::InputAction>("jump", engine::InputActionType::Button, "<Keyboard>/j");
    map->AddAction(jump);
    auto asset = std::make_shared<engine::InputActionAsset>("Desk");
    asset->AddActionMap(map);
    scene.emulator->EmulatorActionSet = asset;
    // The set is assigned while the component is already on, so it takes an off and on again for
    // its actions to be enabled.
    scene.emulator->SetEnabled(false);
    scene.emulator->SetEnabled(true);
    scene.keys.SetKey(KeyCode::J, true);
    scene.Frames();
    // The test never enables the action itself, so a performed press shows that the component did.
    EXPECT_TRUE(jump->WasPerformedThisFrame());
    scene.emulator->SetEnabled(false);
    EXPECT_FALSE(jump->enabled());
}

}  // namespace
}  // namespace Torvik
