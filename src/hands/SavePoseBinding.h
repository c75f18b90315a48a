#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class InputAction;
}

namespace Torvik {

class HandPoser;

// Saves the hand's current pose under a unique name when an input action fires, and shows a
// one-line hint naming the control on the screen overlay.
class SavePoseBinding : public engine::Behaviour {
public:
    std::shared_ptr<engine::InputAction> SaveInput;
    std::string SaveNamePrefix = "HandPose";
    bool ShowKeybindingToolTip = true;
    engine::Ref<HandPoser> handPoser;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
