#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class InputAction;
}

namespace Torvik {

class TorvikPlayerController;

// Makes the player's eye height in the rig the chosen height whatever the player's real height, by
// setting the player controller's height offset to the difference from the headset's height:
// shortly after start, and each time the calibration action is performed.
class CalibratePlayerHeight : public engine::Behaviour {
public:
    float DesiredPlayerHeight = 1.65f;
    // Found among the children when unset.
    engine::Ref<TorvikPlayerController> PlayerController;
    bool CalibrateOnStart = true;
    std::shared_ptr<engine::InputAction> CalibrateHeightAction;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    void CalibrateHeight();
    void CalibrateHeight(float height);
    float GetCurrentPlayerHeight() const;
    void ResetPlayerHeight();
    virtual void SetInitialOffset();

    float InitialOffset() const { return initialOffset; }

    static constexpr float kStartDelay = 0.1f;

private:
    engine::Routine CalibrateAfterStart();

    float initialOffset = 0.0f;
};

}  // namespace Torvik
