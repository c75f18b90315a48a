#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Keeps the distance between the two anchors within minDistance..maxDistance (plus tolerance) with a
// spring and a damper; inside that range the bodies move freely.
class SpringJoint : public Joint {
public:
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float tolerance = 0.025f;

protected:
    void ConfigureAxes(btGeneric6DofSpring2Constraint& constraint, float dt) override;
    void ApplyDrives(float dt) override;
};

}  // namespace engine
