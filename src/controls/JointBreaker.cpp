#include "controls/JointBreaker.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Joint.h"
#include "grab/Grabbable.h"

namespace Torvik {

void JointBreaker::Start() {
    startLocalPosition = transform().localPosition();
    breakableJoint = GetComponent<engine::Joint>();
}

void JointBreaker::Update() {
    JointDistance = engine::Distance(transform().localPosition(), startLocalPosition);
    if (!jointBroken && JointDistance > BreakDistance) BreakJoint();
}

// Broken only with a hand to tell: without one the test repeats each frame while the object is
// beyond the distance.
void JointBreaker::BreakJoint() {
    if (DestroyJointOnBreak)
        if (engine::Joint* joint = breakableJoint.get()) engine::Destroy(joint);
    Grabbable* grabbable = GetComponent<Grabbable>();
    Grabber* hand = grabbable ? grabbable->GetPrimaryGrabber() : nullptr;
    if (!hand) return;
    jointBroken = true;
    OnBreakEvent.Invoke(hand);
}

}  // namespace Torvik
