#include "input/XRHandsController.h"

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "grab/Grabber.h"

namespace Torvik {
namespace {

float ValueOf(const std::shared_ptr<engine::InputAction>& action) {
    return action ? action->ReadFloat() : 0.0f;
}

}  // namespace

void XRHandsController::OnEnable() {
    auto& input = gameObject().world().Service<engine::InputSystem>();
    for (const auto& action : {OnLeftPinchAction, OnRightPinchAction}) {
        if (!action) continue;
        input.Register(action);
        action->Enable();
    }
}

void XRHandsController::OnDisable() {
    for (const auto& action : {OnLeftPinchAction, OnRightPinchAction})
        if (action) action->Disable();
}

void XRHandsController::Update() {
    LeftPinchAmount = ValueOf(OnLeftPinchAction);
    RightPinchAmount = ValueOf(OnRightPinchAction);
    if (Grabber* right = RightPinchGrabber.get()) right->ForceGrab = RightPinchAmount == 1.0f;
    if (Grabber* left = LeftPinchGrabber.get()) left->ForceGrab = LeftPinchAmount == 1.0f;
}

void XRHandsController::OnCopied(engine::CopyMap& map) {
    map.Remap(LeftPinchGrabber);
    map.Remap(RightPinchGrabber);
}

}  // namespace Torvik
