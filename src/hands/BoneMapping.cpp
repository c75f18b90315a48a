/*
 * Each frame, the paired bones of a finger are walked from the first entry on, and each
 * destination bone takes its target's world rotation, or a Slerp fraction of the way there when
 * Weight is below 1.
 */
#include "hands/BoneMapping.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Torvik {

void BoneMapping::Update() {
    // Written as a negated comparison so that a NaN weight stops here as well.
    if (!(Weight > 0.0f)) return;
    for (const BoneObject& finger : Fingers)
        MapFinger(finger);
}

void BoneMapping::MapFinger(const BoneObject& finger) const {
    // The size is unsigned, so size() - 1 on an empty list would wrap round to a huge count.
    if (finger.destinationBones.empty()) return;
    // Every bone but the tip, and no further than the shorter list reaches.
    const size_t count = std::min(finger.destinationBones.size() - 1, finger.targetBones.size());
    const engine::Quaternion identity(1.0f, 0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* destination = finger.destinationBones[i].get();
        const engine::Transform* target = finger.targetBones[i].get();
        if (!destination || !target) continue;
        // The difference is in the bone's own space, hence the multiplication from the right
        // below: d * (inverse(d) * t) = t.
        engine::Quaternion difference = engine::Inverse(destination->rotation()) * target->rotation();
        if (Weight < 1.0f) difference = engine::Slerp(identity, difference, Weight);
        destination->SetRotation(destination->rotation() * difference);
    }
}

void BoneMapping::OnCopied(engine::CopyMap& map) {
    for (BoneObject& finger : Fingers) {
        map.Remap(finger.targetBones);
        map.Remap(finger.destinationBones);
    }
}

}  // namespace Torvik
