#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// Gives its object (an avatar root) the stored "VR_ScaleFactor" and puts it under the headset; with
// no usable factor stored, the player is sent to the calibration scene.
class VRAutoApplyScale : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> headset;
    std::string calibrationSceneName = "PrepareU";

    // Also run when the component wakes.
    void ApplySavedSettings();

    void Awake() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace game
