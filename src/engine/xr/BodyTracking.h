#pragma once
#include "engine/Pose.h"
#include "engine/WorldService.h"

namespace engine {

// Body tracking of the feet: whether it runs and the two foot poses, in tracking space.
// Tests and scripts set them; the kick manager reads them.
class BodyTracking : public WorldService {
public:
    bool IsTracking() const { return tracking; }
    Pose LeftFoot() const { return leftFoot; }
    Pose RightFoot() const { return rightFoot; }

    void SetTracking(bool isTracking) { tracking = isTracking; }
    void SetLeftFoot(const Pose& pose) { leftFoot = pose; }
    void SetRightFoot(const Pose& pose) { rightFoot = pose; }

private:
    Pose leftFoot;
    Pose rightFoot;
    bool tracking = false;
};

}  // namespace engine
