/*
 * Answers a binding query by forwarding it to the registered input bridge, which is created when
 * none exists.
 */
#include "input/ControllerBindingHelper.h"

#include "input/InputBridge.h"

namespace Torvik {

bool ControllerBindingHelper::GetValue(ControllerBinding binding) {
    return InputBridge::Instance().GetControllerBindingValue(binding);
}

}  // namespace Torvik
