/*
 * Switches the player between teleporting and smooth locomotion. Start picks the mode from the
 * stored preference or the default, and Update toggles it on the input action or a bound
 * controller input. Each switch goes through ChangeLocomotionType, which turns one way of moving
 * on and the other off; ChangeLocomotion adds the optional saving and sets the teleport
 * component's enabled state.
 */
#include "player/LocomotionManager.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "input/InputBridge.h"
#include "player/PlayerTeleport.h"
#include "player/SmoothLocomotion.h"
#include "player/TorvikPlayerController.h"

namespace Torvik {

void LocomotionManager::Start() {
    playerController = GetComponentInChildren<TorvikPlayerController>();
    playerTeleport = GetComponentInChildren<PlayerTeleport>();
    if (LoadLocomotionFromPrefs) {
        // Any stored value but 0 (and a value of another type reads as 0) picks smooth locomotion.
        const int stored = engine::PlayerPrefs::GetInt(kPreferenceKey, 0);
        ChangeLocomotion(stored == 0 ? LocomotionType::Teleport : LocomotionType::SmoothLocomotion, false);
    } else {
        // Passing false keeps start-up from writing the preference, so the default does not
        // overwrite a stored choice.
        ChangeLocomotion(DefaultLocomotion, false);
    }
}

void LocomotionManager::OnEnable() {
    if (LocomotionToggleAction) LocomotionToggleAction->Enable();
}

void LocomotionManager::OnDisable() {
    if (LocomotionToggleAction) LocomotionToggleAction->Disable();
}

void LocomotionManager::Update() {
    // The action's performed event, as the engine reports it for this frame.
    if (LocomotionToggleAction && LocomotionToggleAction->WasPerformedThisFrame()) {
        toggledByAction = true;
        LocomotionToggle();
    }
    // The action takes precedence within a frame: a button wired to both would otherwise toggle
    // twice and end where it began.
    if (!toggledByAction) {
        if (const InputBridge* bridge = InputBridge::Existing())
            for (ControllerBinding binding : locomotionToggleInput)
                if (bridge->GetControllerBindingValue(binding)) LocomotionToggle();
    }
    toggledByAction = false;
}

void LocomotionManager::ChangeLocomotion(LocomotionType type, bool save) {
    ChangeLocomotionType(type);
    if (save) engine::PlayerPrefs::SetInt(kPreferenceKey, type == LocomotionType::Teleport ? 0 : 1);
    if (auto* teleport = playerTeleport.get()) teleport->SetEnabled(type == LocomotionType::Teleport);
}

void LocomotionManager::ChangeLocomotionType(LocomotionType type) {
    selectedLocomotion = type;
    // Looked up when first needed and again on later calls while still missing, so a component
    // added later is found at the next switch.
    if (!smoothLocomotion) smoothLocomotion = GetComponentInChildren<SmoothLocomotion>(true);
    if (!playerTeleport) playerTeleport = GetComponentInChildren<PlayerTeleport>(true);
    if (auto* teleport = playerTeleport.get()) {
        if (type == LocomotionType::Teleport)
            teleport->EnableTeleportation();
        else
            teleport->DisableTeleportation();
    }
    if (auto* locomotion = smoothLocomotion.get())
        locomotion->SetEnabled(type == LocomotionType::SmoothLocomotion);
}

LocomotionType LocomotionManager::NextType() const {
    return selectedLocomotion == LocomotionType::SmoothLocomotion ? LocomotionType::Teleport
                                                                  : LocomotionType::SmoothLocomotion;
}

void LocomotionManager::LocomotionToggle() {
    // A toggle is saved only when the mode is also loaded from the preferences at start.
    ChangeLocomotion(NextType(), LoadLocomotionFromPrefs);
}

// Unlike LocomotionToggle, this neither saves the choice nor sets the teleport component's enabled
// state.
void LocomotionManager::ToggleLocomotionType() {
    ChangeLocomotionType(NextType());
}

void LocomotionManager::OnCopied(engine::CopyMap& map) {
    map.Remap(playerController);
    map.Remap(playerTeleport);
    map.Remap(smoothLocomotion);
}

}  // namespace Torvik
