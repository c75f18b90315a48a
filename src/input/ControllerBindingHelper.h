#pragma once
#include "input/InputEnums.h"

namespace Torvik {

// A binding query for code that holds no bridge of its own (the hand-model selection).
class ControllerBindingHelper {
public:
    static bool GetValue(ControllerBinding binding);
};

}  // namespace Torvik
