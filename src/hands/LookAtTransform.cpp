/*
 * Turns an object towards a target from whichever update steps are switched on; with both flags
 * set, Face runs twice a frame.
 */
#include "hands/LookAtTransform.h"

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Torvik {

void LookAtTransform::Update() {
    if (UseUpdate) Face();
}

void LookAtTransform::LateUpdate() {
    if (UseLateUpdate) Face();
}

void LookAtTransform::Face() {
    const engine::Transform* target = LookAt.get();
    if (!target) return;
    engine::Transform& t = transform();
    if (UseLerp) {
        const engine::Quaternion facing =
            engine::LookRotation(target->position() - t.position(), engine::Vec3::up, t.rotation());
        // At a Speed of 20, a 0.01 s frame covers 0.2 of the remaining turn; from 0.05 s on, the
        // clamp makes it complete.
        t.SetRotation(
            engine::Slerp(t.rotation(), facing, engine::Clamp01(engine::Time::deltaTime() * Speed)));
    } else {
        t.LookAt(*target, t.forward());
    }
}

void LookAtTransform::OnCopied(engine::CopyMap& map) {
    map.Remap(LookAt);
}

}  // namespace Torvik
