/*
 * Each frame this picks a target, eases the world rotation towards it, then rewrites the local
 * angles so that just the yaw follows. Pitch and roll go back to the values Start recorded, so
 * Start has to run before the first Update.
 */
#include "grab/HandleGFXHelper.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

namespace {
constexpr float kHeldTurnRate = 10.0f;
}

void HandleGFXHelper::Start() {
    startEuler = transform().localEulerAngles();
}

void HandleGFXHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(LookAt);
    map.Remap(HandleGrabbable);
}

// A held handle without a primary grabber falls back to LookAt, and held then stays false.
engine::Transform* HandleGFXHelper::Target(bool& held) const {
    held = false;
    if (Grabbable* handle = HandleGrabbable.get(); handle && handle->BeingHeld)
        if (Grabber* hand = handle->GetPrimaryGrabber()) {
            held = true;
            return &hand->transform();
        }
    return LookAt.get();
}

void HandleGFXHelper::Update() {
    bool held = false;
    engine::Transform* target = Target(held);
    if (!target) return;
    const engine::Quaternion look = engine::LookRotation(target->position() - transform().position());
    // In a 0.02 s frame a held handle closes 0.2 of the remaining turn, the default Speed 0.1.
    const float t = engine::Time::deltaTime() * (held ? kHeldTurnRate : Speed);
    transform().SetRotation(engine::Slerp(transform().rotation(), look, t));
    const engine::Vector3 euler = transform().localEulerAngles();
    // The limits are local, so clamping follows the world-space turn; by default a yaw of 200
    // becomes 215.
    transform().SetLocalEulerAngles(
        engine::Vector3(startEuler.x, engine::Clamp(euler.y, LocalYMin, LocalYMax), startEuler.z));
}

}  // namespace Torvik
