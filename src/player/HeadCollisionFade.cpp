/*
 * The collision callbacks keep a list of the colliders that count, and LateUpdate turns it into a
 * fade level. While a listed collider is enabled, the distance from this object to
 * DistanceTransform decides whether the fade rises or falls. The result goes to the ScreenFader on
 * the main camera; without one the distance is still measured but nothing is darkened.
 */
#include "player/HeadCollisionFade.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "grab/Grabbable.h"
#include "input/InputBridge.h"
#include "player/ScreenFader.h"

namespace Torvik {

void HeadCollisionFade::Start() {
    if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera"))
        fader = camera->GetComponent<ScreenFader>();
}

bool HeadCollisionFade::Counts(const engine::Collision& collision) const {
    const engine::GameObject* other = collision.gameObject;
    if (IgnoreHeldGrabbables && other) {
        const auto* grabbable = other->GetComponent<Grabbable>();
        if (grabbable && grabbable->BeingHeld) return false;
    }
    if (collision.collider && collision.collider->GetComponent<engine::Joint>()) return false;
    if (other && other->GetComponent<engine::CharacterController>()) return false;
    return true;
}

void HeadCollisionFade::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* other = collision.collider;
    if (!other) return;
    if (!Counts(collision)) {
        // The pair is also switched off in physics, so a held object or a jointed collider does
        // not push the head collider back either.
        if (auto* own = GetComponent<engine::Collider>())
            engine::Physics::IgnoreCollision(*other, *own, true);
        return;
    }
    const bool listed =
        std::any_of(collisions.begin(), collisions.end(), [&](auto& c) { return c.get() == other; });
    // Listing a collider once lets a single exit remove it and keeps colliderCount equal to the
    // list's size.
    if (listed) return;
    collisions.emplace_back(other);
    ++colliderCount;
}

void HeadCollisionFade::OnCollisionExit(const engine::Collision& collision) {
    auto it = std::find_if(collisions.begin(), collisions.end(),
                           [&](auto& c) { return c.get() == collision.collider; });
    if (it == collisions.end()) return;
    collisions.erase(it);
    --colliderCount;
}

float HeadCollisionFade::MeasureDistance(bool& colliding) const {
    colliding = false;
    for (const auto& entry : collisions) {
        const engine::Collider* collider = entry.get();
        // Entries that are gone or disabled are passed over. The first usable one settles the
        // result, as the distance does not depend on which collider it is.
        if (!collider || !collider->enabled()) continue;
        colliding = true;
        const engine::Transform* reference = DistanceTransform.get();
        return reference ? engine::Distance(transform().position(), reference->position()) : 0.0f;
    }
    return 0.0f;
}

void HeadCollisionFade::LateUpdate() {
    bool colliding = false;
    // Without a measurement (no headset while only a worn headset counts) nothing is touching.
    float distance = 0.0f;
    const InputBridge* bridge = InputBridge::Existing();
    if (!CheckOnlyIfHMDActive || (bridge && bridge->HMDActive)) {
        distance = MeasureDistance(colliding);
        FadeDistance = distance;
    }
    ScreenFader* screen = fader.get();
    if (!screen) return;
    const float step = engine::Time::deltaTime() * FadeSpeed;
    if (distance > FadeOutDistance) {
        fade += step;
        // Contact starts at MinFade at least: from 0 with a step of 0.02 the fade jumps to 0.5,
        // then climbs to MaxFade.
        if (colliding) fade = std::max(fade, MinFade);
        fade = std::min(fade, MaxFade);
    } else {
        fade = std::max(fade - step, 0.0f);
    }
    // The fader hears only of changes, so a fade resting at 0 does not keep overwriting a level
    // set elsewhere.
    if (fade != lastAppliedFade) {
        screen->SetFadeLevel(fade);
        lastAppliedFade = fade;
    }
}

void HeadCollisionFade::OnCopied(engine::CopyMap& map) {
    map.Remap(DistanceTransform);
    fader.reset();
    collisions.clear();
    colliderCount = 0;
    fade = lastAppliedFade = 0.0f;
}

}  // namespace Torvik
