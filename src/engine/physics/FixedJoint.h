#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds this body rigidly to the connected body (or the world) in the pose they had when connected.
class FixedJoint : public Joint {
protected:
    void ConfigureAxes(btGeneric6DofSpring2Constraint& constraint, float dt) override;
};

}  // namespace engine
