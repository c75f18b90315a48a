/*
 * Declares the component that holds which way of moving the player uses, the settings that pick
 * the starting one, and the inputs that switch it. The current choice is private and readable
 * through a const getter, so other code changes it through the public change and toggle methods.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "input/InputEnums.h"

namespace engine {
class InputAction;
}

namespace Torvik {

class PlayerTeleport;
class SmoothLocomotion;
class TorvikPlayerController;

enum class LocomotionType { Teleport, SmoothLocomotion, None };

// Switches the player between teleport and smooth locomotion: from a default or the stored
// "LocomotionSelection" at start, then by controller bindings or an input action.
class LocomotionManager : public engine::Behaviour {
public:
    static constexpr const char* kPreferenceKey = "LocomotionSelection";

    LocomotionType DefaultLocomotion = LocomotionType::Teleport;
    bool LoadLocomotionFromPrefs = false;
    std::vector<ControllerBinding> locomotionToggleInput{ControllerBinding::None};
    // Null until one is assigned; the shared ownership lets other holders use the same action.
    std::shared_ptr<engine::InputAction> LocomotionToggleAction;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    LocomotionType SelectedLocomotion() const { return selectedLocomotion; }

    void ChangeLocomotion(LocomotionType type, bool save);
    void ChangeLocomotionType(LocomotionType type);
    void LocomotionToggle();
    void ToggleLocomotionType();

private:
    LocomotionType NextType() const;

    // Kept apart from DefaultLocomotion: that is a setting, this is the choice in force.
    LocomotionType selectedLocomotion = LocomotionType::Teleport;
    engine::Ref<TorvikPlayerController> playerController;
    engine::Ref<PlayerTeleport> playerTeleport;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    bool toggledByAction = false;
};

}  // namespace Torvik
