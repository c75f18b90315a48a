/*
 * Lets a player look, move and use both hands through input actions and the mouse while no headset
 * is active. Update reads the headset state, handles a change of mode and then runs the head, hand
 * and player controls; the hands are placed again just before rendering. Trigger and grip values
 * take another path: UpdateInputs listens for the bridge's notice and overwrites the bridge's
 * fields. Start looks up the rig, anchors and player and saves the settings that ResetAll puts
 * back when the component is disabled or a headset takes over.
 */
#include "input/VREmulator.h"

#include "engine/CopyMap.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/LegacyInput.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "player/PlayerTeleport.h"
#include "player/SmoothLocomotion.h"
#include "player/TorvikPlayerController.h"

namespace Torvik {
namespace {

constexpr float kLockCursorDelay = 0.1f;
constexpr int kLeftMouseButton = 0;
constexpr int kRightMouseButton = 1;
const engine::Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// An unassigned action reads as 0, the same as one that is not pressed.
float ValueOf(const std::shared_ptr<engine::InputAction>& action) {
    return action ? action->ReadFloat() : 0.0f;
}

engine::Transform* FindTransform(const engine::World& world, const char* name) {
    engine::GameObject* object = world.Find(name);
    return object ? &object->transform() : nullptr;
}

// The second name is tried only when the first finds nothing. A null result is allowed, because
// the code that uses these transforms checks them first.
engine::Transform* FindNamedOrWarn(const engine::World& world, const char* name,
                                   const char* otherName = nullptr) {
    engine::Transform* found = FindTransform(world, name);
    if (!found && otherName) found = FindTransform(world, otherName);
    if (!found)
        engine::Debug::LogWarning(std::string("VREmulator: no scene object named \"") + name +
                                  "\"; the steps that move it are skipped");
    return found;
}

}  // namespace

// ---------------------------------------------------------------- switching on and off

void VREmulator::OnEnable() {
    EnableActions(true);
    // Bound to this component: if switch-off at quit skips the removal, the listener still goes
    // with the component.
    inputsListener = InputBridge::OnInputsUpdated.AddListener(*this, [this] { UpdateInputs(); });
}

// The actions go off in either case, but at quit the scene objects and the listener are left
// alone.
void VREmulator::OnDisable() {
    EnableActions(false);
    if (quitting) return;
    ResetAll();
    if (inputsListener) InputBridge::OnInputsUpdated.RemoveListener(*inputsListener);
    inputsListener.reset();
}

void VREmulator::OnApplicationQuit() {
    // Has to be set before OnDisable runs for the early return there to take effect.
    quitting = true;
}

void VREmulator::EnableActions(bool enable) {
    if (!EmulatorActionSet) return;
    if (!enable) {
        EmulatorActionSet->Disable();
        return;
    }
    // The actions are registered with the input system before the set is enabled, and again at
    // each switch-on.
    auto& input = gameObject().world().Service<engine::InputSystem>();
    for (const auto& map : EmulatorActionSet->actionMaps())
        for (const auto& action : map->actions())
            input.Register(action);
    EmulatorActionSet->Enable();
}

// ---------------------------------------------------------------- set-up

void VREmulator::Start() {
    const engine::World& world = gameObject().world();
    cameraRig = FindNamedOrWarn(world, "CameraRig", "OVRCameraRig");
    leftControllerAnchor = FindNamedOrWarn(world, "LeftControllerAnchor");
    rightControllerAnchor = FindNamedOrWarn(world, "RightControllerAnchor");

    player = world.FindObjectOfType<TorvikPlayerController>();
    TorvikPlayerController* controller = player.get();
    // Without a player the locomotion and teleport references stay empty, and the later steps that
    // need them skip themselves.
    if (!controller) return;
    // Taken before the up and down controls can change the height, since ResetAll writes this
    // value back.
    savedCameraHeight = controller->ElevateCameraHeight;
    controller->ElevateCameraIfNoHMDPresent = ElevatePlayerHeightOnDisconnect;

    smoothLocomotion = controller->GetComponentInChildren<SmoothLocomotion>(true);
    // A switched-off locomotion is the one CheckPlayerControls steps by hand, so its references
    // are checked here already.
    if (SmoothLocomotion* locomotion = smoothLocomotion.get())
        if (!locomotion->isActiveAndEnabled()) locomotion->CheckControllerReferences();

    playerTeleport = controller->GetComponentInChildren<PlayerTeleport>(true);
    if (const PlayerTeleport* teleport = playerTeleport.get())
        savedStraightArrow = teleport->ForceStraightArrow;

    if (!smoothLocomotion)
        engine::Debug::Log(
            "No Smooth Locomotion component found. Will not be able to use SmoothLocomotion without calling "
            "it "
            "manually.");
    else if (!smoothLocomotion->MoveAction)
        engine::Debug::Log(
            "Smooth Locomotion Move Action has not been assigned. Make sure to assign this in the inspector "
            "if you "
            "want to be able to move around using the VR Emulator.");
}

// ---------------------------------------------------------------- frame steps

void VREmulator::Update() {
    // Compared with the state at the end of the last Update. OnBeforeRender also refreshes
    // HMDIsActive but not hmdWasActive, so a change first seen there is still handled here.
    HMDIsActive = InputBridge::Instance().HMDActive;
    if (HMDIsActive != hmdWasActive) {
        if (HMDIsActive)
            OnSwitchToVR();
        else
            OnSwitchToPC();
    }

    if (EmulatorEnabled && !HMDIsActive) {
        const auto& input = gameObject().world().Service<engine::LegacyInput>();
        if (cursorLocked && input.GetKeyDown(engine::KeyCode::Escape))
            UnlockCursor();
        else if (AutoLockCursor && !cursorLocked && input.GetMouseButtonDown(kLeftMouseButton))
            StartCoroutine(LockCursorLater());

        // The first emulated frame places the hands even without focus; after that, Update moves
        // them only with focus. The flag also tells the code below that there is something to
        // reset.
        if (!emulationStarted) {
            UpdateControllerPositions();
            emulationStarted = true;
        }
        if (HasRequiredFocus()) {
            CheckHeadControls();
            UpdateControllerPositions();
            CheckPlayerControls();
        }
    }

    UpdateRemoteGrabberPreviews();
    // ResetAll clears emulationStarted, so this runs once per takeover by the headset. It has to
    // follow OnSwitchToVR, which still reads that flag.
    if (EmulatorEnabled && emulationStarted && HMDIsActive) ResetAll();
    hmdWasActive = HMDIsActive;
}

void VREmulator::OnBeforeRender() {
    // The headset may have come or gone since Update, so its state is read again before the hands
    // are written for rendering.
    HMDIsActive = InputBridge::Instance().HMDActive;
    if (!HMDIsActive && EmulatorEnabled) UpdateControllerPositions();
}

engine::Routine VREmulator::LockCursorLater() {
    // cursorLocked stays false until the delay ends, so neither looking around nor Escape responds
    // in between.
    co_await engine::WaitForSeconds(kLockCursorDelay);
    LockCursor();
}

// ---------------------------------------------------------------- bridge overwrite

void VREmulator::UpdateInputs() {
    if (!EmulatorEnabled || HMDIsActive || !HasRequiredFocus()) return;
    // The edges compare with what the emulator wrote in the previous frame: the back end may have
    // written over it since (with 0 when no controller is there), and a source that raises this
    // notice twice a frame would otherwise see this frame's own value as the previous one.
    const int frame = gameObject().world().frameCount();
    // Say the last written trigger is 0 and this frame reads 1. The first notice stores 0 as
    // previous and writes 1; a second notice in the same frame still compares with 0, so the Down
    // edge survives.
    if (previousTakenInFrame != frame) {
        previousLeft = writtenLeft;
        previousRight = writtenRight;
        previousTakenInFrame = frame;
    }
    FindGrabbers();
    OverwriteHand(true, previousLeft, writtenLeft);
    OverwriteHand(false, previousRight, writtenRight);
}

void VREmulator::FindGrabbers() {
    // The scene is searched only when a hand lacks an active grabber. One that was disabled stays
    // referenced until an active one on its side replaces it.
    const bool needLeft = !leftGrabber || !leftGrabber->isActiveAndEnabled();
    const bool needRight = !rightGrabber || !rightGrabber->isActiveAndEnabled();
    if (!needLeft && !needRight) return;
    for (Grabber* grabber : gameObject().world().FindObjectsOfType<Grabber>()) {
        if (!grabber->isActiveAndEnabled()) continue;
        // With several active grabbers on one side, the last in the list is kept.
        if (needLeft && grabber->HandSide == ControllerHand::Left) leftGrabber = grabber;
        if (needRight && grabber->HandSide == ControllerHand::Right) rightGrabber = grabber;
    }
}

void VREmulator::OverwriteHand(bool left, const HandValues& previous, HandValues& written) {
    InputBridge& bridge = InputBridge::Instance();
    const float threshold = InputBridge::DownThreshold;
    const auto& triggerAction = left ? LeftTriggerAction : RightTriggerAction;
    const auto& gripAction = left ? LeftGripAction : RightGripAction;
    const auto& thumbNearAction = left ? LeftThumbNearAction : RightThumbNearAction;

    // With no action assigned, the bridge keeps the value it already had. With a threshold between
    // 0 and 1, a pull from 0 to 1 sets Down for one frame; holding at 1 in the next frame sets
    // neither edge, because previous is then 1 too.
    if (triggerAction) {
        const float value = triggerAction->ReadFloat();
        (left ? bridge.LeftTrigger : bridge.RightTrigger) = value;
        (left ? bridge.LeftTriggerDown : bridge.RightTriggerDown) =
            previous.trigger < threshold && value >= threshold;
        (left ? bridge.LeftTriggerUp : bridge.RightTriggerUp) =
            previous.trigger > threshold && value < threshold;
        written.trigger = value;
    }
    if (gripAction) {
        float value = gripAction->ReadFloat();
        // The right mouse button counts as a full grip whatever the action reads, but only if a
        // right grip action is assigned, since this sits inside that check.
        if (!left && AutoLockCursor && RightClickGrab &&
            gameObject().world().Service<engine::LegacyInput>().GetMouseButton(kRightMouseButton))
            value = 1.0f;
        (left ? bridge.LeftGrip : bridge.RightGrip) = value;
        (left ? bridge.LeftGripDown : bridge.RightGripDown) = previous.grip < threshold && value >= threshold;
        // The mouse override is stored as well, so the next frame compares with the grip that was
        // actually reported.
        written.grip = value;
    }
    // Only a reading of exactly 1 counts as near. No edge is derived from it, so nothing is stored
    // for the next frame.
    if (thumbNearAction)
        (left ? bridge.LeftThumbNear : bridge.RightThumbNear) = thumbNearAction->ReadFloat() == 1.0f;
}

// ---------------------------------------------------------------- head, hands and player

bool VREmulator::HasRequiredFocus() {
    // Focus matters only when both settings are on; with either one off, emulation runs without
    // it.
    if (EditorOnly && RequireGameFocus) return gameObject().world().focused;
    return true;
}

void VREmulator::UpdateControllerPositions() {
    // Local poses: the hands get a fixed offset and no rotation of their own, so they turn with
    // whatever the anchors hang from.
    if (engine::Transform* anchor = leftControllerAnchor.get())
        anchor->SetLocalPositionAndRotation(LeftControllerPosition, kNoRotation);
    if (engine::Transform* anchor = rightControllerAnchor.get())
        anchor->SetLocalPositionAndRotation(RightControllerPosition, kNoRotation);
}

void VREmulator::ResetHands() {
    if (engine::Transform* anchor = leftControllerAnchor.get())
        anchor->SetLocalPositionAndRotation(engine::Vector3(0.0f), kNoRotation);
    if (engine::Transform* anchor = rightControllerAnchor.get())
        anchor->SetLocalPositionAndRotation(engine::Vector3(0.0f), kNoRotation);
}

engine::Vector2 VREmulator::LookDelta() const {
    // An assigned action replaces the mouse completely, even while it reads zero.
    if (CameraLookAction) return CameraLookAction->ReadVector2();
    return gameObject().world().Service<engine::LegacyInput>().MouseDelta();
}

void VREmulator::CheckHeadControls() {
    // Looking around needs this action assigned even when the cursor locks by itself and its value
    // is not read.
    if (!LockCameraAction) return;
    auto& input = gameObject().world().Service<engine::LegacyInput>();
    if (!AutoLockCursor) {
        // In hold mode the view turns only at exactly 1. At 0 the cursor is released; a value in
        // between stops the turning but leaves the cursor as it is.
        const float hold = LockCameraAction->ReadFloat();
        if (hold != 1.0f) {
            if (hold == 0.0f) {
                input.SetCursorLockState(engine::CursorLockMode::None);
                input.SetCursorVisible(true);
            }
            return;
        }
    } else if (!cursorLocked) {
        return;
    }
    input.SetCursorVisible(false);
    input.SetCursorLockState(engine::CursorLockMode::Locked);
    // The state is read back after the request, so the view does not turn unless the cursor is
    // really hidden and locked.
    if (input.cursorVisible() || input.cursorLockState() != engine::CursorLockMode::Locked) return;

    const engine::Vector2 delta = LookDelta();
    // A running signed angle, so the limits can be applied directly. From 10, a delta of 2 at
    // sensitivity 3 gives 16 if the limits allow it, and the rig is then set to -16 about its x
    // axis.
    cameraPitch =
        engine::Clamp(cameraPitch + delta.y * CameraLookSensitivityY, MinimumCameraY, MaximumCameraY);
    if (engine::Transform* rig = cameraRig.get())
        rig->SetLocalEulerAngles(engine::Vector3(-cameraPitch, rig->localEulerAngles().y, 0.0f));
    // Sideways movement turns the player about the world's up axis, while the rig takes only the
    // pitch and keeps its own y angle.
    if (TorvikPlayerController* controller = player.get())
        controller->transform().Rotate(engine::Vec3::up, delta.x * CameraLookSensitivityX, engine::Space::World);
}

void VREmulator::CheckPlayerControls() {
    const engine::World& world = gameObject().world();
    // With EditorOnly set, height, teleport and locomotion are left alone outside the editor.
    if (EditorOnly && !world.isEditor) return;
    TorvikPlayerController* controller = player.get();
    if (AllowUpDownControls && controller) {
        // Height changes by 1 per second, so a frame of 0.02 s adds or removes 0.02. Up wins when
        // both actions are held.
        float height = controller->ElevateCameraHeight;
        if (PlayerUpAction && ValueOf(PlayerUpAction) == 1.0f)
            height += world.deltaTime();
        else if (PlayerDownAction && ValueOf(PlayerDownAction) == 1.0f)
            height -= world.deltaTime();
        // Clamped even when neither action is held, so a height that starts outside the range is
        // pulled into it on the first pass.
        controller->ElevateCameraHeight = engine::Clamp(height, MinPlayerHeight, MaxPlayerHeight);
    }
    // Set again on each pass; ResetAll later restores the value saved in Start.
    if (PlayerTeleport* teleport = playerTeleport.get(); teleport && ForceStraightTeleportRotation)
        teleport->ForceStraightArrow = true;
    SmoothLocomotion* locomotion = smoothLocomotion.get();
    // An active locomotion is left to run by itself. A switched-off one is stepped here, with its
    // inputs updated before the move that matches its controller type.
    if (!locomotion || locomotion->isActiveAndEnabled()) return;
    locomotion->CheckControllerReferences();
    locomotion->UpdateInputs();
    if (locomotion->ControllerType == PlayerControllerType::CharacterController)
        locomotion->MoveCharacter();
    else if (locomotion->ControllerType == PlayerControllerType::Rigidbody)
        locomotion->MoveRigidCharacter();
}

void VREmulator::UpdateRemoteGrabberPreviews() {
    engine::GameObject* previews[2] = {LeftRemoteGrabberPreviewObject.get(),
                                       RightRemoteGrabberPreviewObject.get()};
    // These are filled by FindGrabbers during UpdateInputs. Until a hand's grabber is known, its
    // preview keeps its current state unless a headset is active, which hides it.
    const Grabber* grabbers[2] = {leftGrabber.get(), rightGrabber.get()};
    for (int i = 0; i < 2; ++i) {
        if (!previews[i]) continue;
        if (HMDIsActive)
            previews[i]->SetActive(false);
        else if (grabbers[i])
            previews[i]->SetActive(!grabbers[i]->HoldingItem() && !grabbers[i]->RemoteGrabbingItem());
    }
}

// ---------------------------------------------------------------- cursor and mode changes

void VREmulator::LockCursor() {
    auto& input = gameObject().world().Service<engine::LegacyInput>();
    input.SetCursorVisible(false);
    input.SetCursorLockState(engine::CursorLockMode::Locked);
    // Records the emulator's own request; CheckHeadControls also asks the engine whether the lock
    // holds.
    cursorLocked = true;
}

void VREmulator::UnlockCursor() {
    auto& input = gameObject().world().Service<engine::LegacyInput>();
    input.SetCursorVisible(true);
    input.SetCursorLockState(engine::CursorLockMode::None);
    cursorLocked = false;
}

void VREmulator::OnSwitchToVR() {
    if (engine::Transform* rig = cameraRig.get())
        rig->SetLocalPositionAndRotation(engine::Vector3(0.0f), kNoRotation);
    // The elevation is switched off only if desktop mode was entered or emulation ran before. A
    // session that begins with a headset keeps the setting made in Start.
    if (TorvikPlayerController* controller = player.get();
        controller && (switchedToDesktop || emulationStarted))
        controller->ElevateCameraIfNoHMDPresent = false;
}

void VREmulator::OnSwitchToPC() {
    switchedToDesktop = true;
    if (engine::Transform* rig = cameraRig.get()) rig->SetLocalRotation(kNoRotation);
    ResetHands();
}

// Undoes what emulation changed on the hands, rig, player height and teleport arrow. Clearing
// emulationStarted makes the next emulated frame place the hands anew.
void VREmulator::ResetAll() {
    ResetHands();
    if (engine::Transform* rig = cameraRig.get()) rig->SetLocalRotation(kNoRotation);
    if (TorvikPlayerController* controller = player.get())
        controller->ElevateCameraHeight = savedCameraHeight;
    if (PlayerTeleport* teleport = playerTeleport.get(); teleport && ForceStraightTeleportRotation)
        teleport->ForceStraightArrow = savedStraightArrow;
    emulationStarted = false;
}

void VREmulator::OnCopied(engine::CopyMap& map) {
    map.Remap(LeftRemoteGrabberPreviewObject);
    map.Remap(RightRemoteGrabberPreviewObject);
    map.Remap(cameraRig);
    map.Remap(leftControllerAnchor);
    map.Remap(rightControllerAnchor);
    map.Remap(player);
    map.Remap(smoothLocomotion);
    map.Remap(playerTeleport);
    map.Remap(leftGrabber);
    map.Remap(rightGrabber);
    // The handle stands for the original's subscription. Dropping it keeps this copy's OnDisable
    // from removing that listener; OnEnable gives the copy its own.
    inputsListener.reset();
}

}  // namespace Torvik
