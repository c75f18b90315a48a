#pragma once
#include <vector>

#include "hands/FingerJoint.h"

namespace Torvik {

// The joints of a whole hand; each finger's list runs from its root to its tip.
struct HandPoseDefinition {
    FingerJoint WristJoint;
    std::vector<FingerJoint> ThumbJoints;
    std::vector<FingerJoint> IndexJoints;
    std::vector<FingerJoint> MiddleJoints;
    std::vector<FingerJoint> RingJoints;
    std::vector<FingerJoint> PinkyJoints;
    std::vector<FingerJoint> OtherJoints;
};

}  // namespace Torvik
