#include "grab/Grabber.h"

#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"

namespace Torvik {

void Grabber::Start() {}
void Grabber::Update() {}

GrabButton Grabber::GetGrabButton(Grabbable*) {
    return DefaultGrabButton;
}
HoldType Grabber::GetHoldType(Grabbable*) {
    return DefaultHoldType;
}
void Grabber::HideHandGraphics() {}
void Grabber::DidDrop() {}
void Grabber::UpdateFreshGrip() {}
bool Grabber::GetInputDownForGrabbable(Grabbable*) {
    return false;
}
engine::Vector3 Grabber::GetGrabberAveragedAngularVelocity() {
    return engine::Vector3(0.0f);
}
bool Grabber::TryGrab() {
    return false;
}
void Grabber::TryRelease() {}
bool Grabber::GetGrabButtonDown(GrabButton) {
    return false;
}
float Grabber::GetGrabInputValue(GrabButton) {
    return 0.0f;
}
engine::Vector3 Grabber::GetGrabberAveragedVelocity() {
    return engine::Vector3(0.0f);
}
void Grabber::GrabGrabbable(Grabbable*) {}
bool Grabber::InputCheckRelease() {
    return false;
}
void Grabber::ResetHandGraphics() {}
bool Grabber::InputCheckGrab() {
    return false;
}
Grabbable* Grabber::GetGrabTarget() const {
    return nullptr;
}
void Grabber::CancelRemoteGrab() {}

}  // namespace Torvik
