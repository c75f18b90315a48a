#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/InputAction.h"

namespace Torvik {

class Grabber;

// Turns pinch gestures of tracked hands into forced grabs: a pinch action reading exactly 1 makes
// its grabber grab. The two actions are the component's own, enabled while it is on.
class XRHandsController : public engine::Behaviour {
public:
    engine::Ref<Grabber> LeftPinchGrabber;
    engine::Ref<Grabber> RightPinchGrabber;
    std::shared_ptr<engine::InputAction> OnLeftPinchAction;
    std::shared_ptr<engine::InputAction> OnRightPinchAction;
    float LeftPinchAmount = 0.0f;
    float RightPinchAmount = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
