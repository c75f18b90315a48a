#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabber;
class PlayerTeleport;
class SmoothLocomotion;
class TorvikPlayerController;

// Drives the rig from the keyboard and mouse while no headset is worn: holds the controller anchors
// in front of the camera, turns the view with the mouse, raises and lowers the camera, walks by
// hand, shows remote-grab previews and overwrites the bridge's grips, triggers and thumb proximity
// from its own actions. It hands control back (and restores what it changed) once the headset is
// active.
class VREmulator : public engine::Behaviour {
public:
    bool EmulatorEnabled = true;
    bool EditorOnly = true;
    bool RequireGameFocus = true;
    bool AutoLockCursor = false;
    bool RightClickGrab = false;
    std::shared_ptr<engine::InputActionAsset> EmulatorActionSet;
    bool ForceStraightTeleportRotation = true;
    bool AllowUpDownControls = true;
    bool ElevatePlayerHeightOnDisconnect = true;
    std::shared_ptr<engine::InputAction> PlayerUpAction;
    std::shared_ptr<engine::InputAction> PlayerDownAction;
    float MinPlayerHeight = 0.2f;
    float MaxPlayerHeight = 5.0f;
    std::shared_ptr<engine::InputAction> LockCameraAction;
    std::shared_ptr<engine::InputAction> CameraLookAction;
    float CameraLookSensitivityX = 0.1f;
    float CameraLookSensitivityY = 0.1f;
    float MinimumCameraY = -90.0f;
    float MaximumCameraY = 90.0f;
    std::shared_ptr<engine::InputAction> LeftGripAction;
    std::shared_ptr<engine::InputAction> LeftTriggerAction;
    std::shared_ptr<engine::InputAction> LeftThumbNearAction;
    std::shared_ptr<engine::InputAction> RightGripAction;
    std::shared_ptr<engine::InputAction> RightTriggerAction;
    std::shared_ptr<engine::InputAction> RightThumbNearAction;
    engine::Ref<engine::GameObject> LeftRemoteGrabberPreviewObject;
    engine::Ref<engine::GameObject> RightRemoteGrabberPreviewObject;
    bool HMDIsActive = false;
    engine::Vector3 LeftControllerPosition{-0.2f, -0.2f, 0.5f};
    engine::Vector3 RightControllerPosition{0.2f, -0.2f, 0.5f};

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnBeforeRender() override;
    void OnApplicationQuit() override;
    void OnCopied(engine::CopyMap& map) override;

    // --- Overridable operations (the order is part of the class's contract) ---
    virtual void LockCursor();
    virtual void UpdateControllerPositions();
    virtual void ResetHands();
    virtual void ResetAll();
    virtual bool HasRequiredFocus();
    virtual void OnSwitchToVR();
    virtual void OnSwitchToPC();
    virtual void UnlockCursor();
    virtual void UpdateRemoteGrabberPreviews();

    // Runs right after the bridge's sampling of each frame.
    void UpdateInputs();
    void CheckHeadControls();
    void CheckPlayerControls();

    bool isCursorLocked() const { return cursorLocked; }
    float pitch() const { return cameraPitch; }
    bool hasEmulationStarted() const { return emulationStarted; }

private:
    struct HandValues {
        float trigger = 0.0f;
        float grip = 0.0f;
    };

    void FindGrabbers();
    void OverwriteHand(bool left, const HandValues& previous, HandValues& written);
    engine::Routine LockCursorLater();
    void EnableActions(bool enable);
    engine::Vector2 LookDelta() const;

    bool cursorLocked = false;
    float cameraPitch = 0.0f;
    engine::Ref<engine::Transform> cameraRig;
    engine::Ref<engine::Transform> leftControllerAnchor;
    engine::Ref<engine::Transform> rightControllerAnchor;
    engine::Ref<TorvikPlayerController> player;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerTeleport> playerTeleport;
    engine::Ref<Grabber> leftGrabber;
    engine::Ref<Grabber> rightGrabber;
    bool emulationStarted = false;
    float savedCameraHeight = 1.65f;
    bool savedStraightArrow = false;
    bool hmdWasActive = false;
    bool switchedToDesktop = false;
    bool quitting = false;

    // What the emulator wrote in its last run, and the copy of it that this frame's edges compare
    // with (taken at the frame's first run, so a second run in the same frame sees the same).
    HandValues writtenLeft, writtenRight;
    HandValues previousLeft, previousRight;
    int previousTakenInFrame = -1;
    std::optional<engine::Event<>::Token> inputsListener;
};

}  // namespace Torvik
