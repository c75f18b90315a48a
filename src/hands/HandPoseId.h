#pragma once

namespace Torvik {

// The stock poses a grabbable can ask the hand animator for; the value is written to "Pose".
enum class HandPoseId {
    Default = 0,
    Generic = 1,
    PingPongBall = 2,
    Controller = 3,
    Rock = 4,
    PistolGrip = 50
};

}  // namespace Torvik
