#include "grab/Grabbable.h"

#include "engine/Transform.h"
#include "grab/Grabber.h"

namespace Torvik {

void Grabbable::Awake() {}
void Grabbable::Update() {}
void Grabbable::FixedUpdate() {}
void Grabbable::OnCollisionEnter(const engine::Collision&) {}
void Grabbable::OnCollisionStay(const engine::Collision&) {}
void Grabbable::OnCollisionExit(const engine::Collision&) {}
void Grabbable::OnDestroy() {}
void Grabbable::OnApplicationQuit() {
    quitting = true;
}

bool Grabbable::IsGrabbable() {
    return isActiveAndEnabled();
}
void Grabbable::GrabItem(Grabber*) {}
void Grabbable::DropItem(Grabber* grabber, bool, bool) {
    (void)grabber;
}
void Grabbable::DropItem(Grabber* grabber) {
    DropItem(grabber, true, true);
}
void Grabbable::DropItem(bool addVelocity, bool resetParent) {
    DropItem(GetPrimaryGrabber(), addVelocity, resetParent);
}
void Grabbable::Release(engine::Vector3, engine::Vector3) {}
void Grabbable::GrabRemoteItem(Grabber*) {}
void Grabbable::ResetGrabbing() {}

Grabber* Grabbable::GetPrimaryGrabber() {
    return nullptr;
}
Grabber* Grabbable::GetClosestGrabber() {
    return nullptr;
}
void Grabbable::AddValidGrabber(Grabber*) {}
void Grabbable::RemoveValidGrabber(Grabber*) {}
engine::Transform* Grabbable::GetClosestGrabPoint(Grabber*) {
    return nullptr;
}
engine::Vector3 Grabbable::GetGrabPosition() {
    return transform().position();
}
ControllerHand Grabbable::GetControllerHand(Grabber* grabber) const {
    return grabber ? grabber->HandSide : ControllerHand::None;
}

bool Grabbable::BeingHeldWithTwoHands() const {
    return false;
}
engine::Vector3 Grabbable::GrabPositionOffset() const {
    return engine::Vector3(0.0f);
}
engine::Vector3 Grabbable::GrabRotationOffset() const {
    return engine::Vector3(0.0f);
}
std::vector<Grabber*> Grabbable::HeldByGrabbers() const {
    return {};
}
Grabber* Grabbable::FlyingToGrabber() const {
    return flyingTo.get();
}
bool Grabbable::RecentlyCollided() const {
    return false;
}

void Grabbable::ResetParent() {}
void Grabbable::UpdateOriginalParent() {}
void Grabbable::UpdateOriginalParent(engine::Transform* parent) {
    originalParent = parent;
}
void Grabbable::ResetScale() {}
void Grabbable::SetSecondaryGrabbable(Grabbable* grabbable) {
    SecondaryGrabbable = grabbable;
}
void Grabbable::RequestSpringTime(float) {}

}  // namespace Torvik
