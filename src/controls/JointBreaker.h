#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"

namespace engine {
class Joint;
}

namespace Torvik {

// Breaks the object's joint once the object has been pulled BreakDistance from where it started,
// and tells the listeners which hand did it.
class JointBreaker : public engine::Behaviour {
public:
    float BreakDistance = 0.25f;  // in the parent's space
    float JointDistance = 0.0f;   // from the start, written every frame
    bool DestroyJointOnBreak = true;
    GrabberEvent OnBreakEvent;

    void Start() override;
    void Update() override;

    virtual void BreakJoint();

private:
    engine::Ref<engine::Joint> breakableJoint;
    engine::Vector3 startLocalPosition{0.0f};
    bool jointBroken = false;
};

}  // namespace Torvik
