#pragma once

namespace engine {

// Named places of the tracked body; a device stands at a node by its characteristics.
enum class XRNode {
    LeftEye,
    RightEye,
    CenterEye,
    Head,
    LeftHand,
    RightHand,
    GameController,
    TrackingReference,
    HardwareTracker
};

}  // namespace engine
