#include "ui/UIButtonCollider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "ui/UITrigger.h"

namespace Torvik {

void UIButtonCollider::Awake() {
    button = GetComponentInParent<engine::Button>();
    boxCollider = GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* box = boxCollider.get()) restingColliderZ = box->center().z;
}

void UIButtonCollider::OnCopied(engine::CopyMap& map) {
    map.Remap(button);
    map.Remap(boxCollider);
    pressers.clear();
    readyToClick = true;
    clicks = 0;
}

void UIButtonCollider::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<UITrigger>()) return;
    if (std::find(pressers.begin(), pressers.end(), &other) == pressers.end()) pressers.emplace_back(&other);
}

void UIButtonCollider::OnTriggerExit(engine::Collider& other) {
    std::erase_if(pressers, [&](const engine::Ref<engine::Collider>& p) { return p == &other; });
}

void UIButtonCollider::ForgetGonePressers() {
    std::erase_if(pressers,
                  [](const engine::Ref<engine::Collider>& p) { return !p || !p->isActiveAndEnabled(); });
}

void UIButtonCollider::MoveKey(float keyZ, float colliderZ) {
    const float t = engine::Clamp01(gameObject().world().deltaTime() * PressInSpeed);
    if (engine::Transform* key = transform().parent()) {
        engine::Vector3 p = key->localPosition();
        p.z = engine::Lerp(p.z, keyZ, t);
        key->SetLocalPosition(p);
    }
    if (engine::BoxCollider* box = boxCollider.get()) {
        engine::Vector3 c = box->center();
        c.z = engine::Lerp(c.z, colliderZ, t);
        box->SetCenter(c);
    }
}

bool UIButtonCollider::HoldDelayPassed(double now) const {
    const float delay = clicks == 1 ? InitialHoldDownDelay : HoldDownDelay;
    return now - lastClickTime >= delay;
}

void UIButtonCollider::Update() {
    ForgetGonePressers();
    if (pressers.empty()) {
        if (AnimateKey) MoveKey(0.0f, restingColliderZ);
        clicks = 0;
        readyToClick = true;
        return;
    }
    if (AnimateKey) MoveKey(PressedInZValue, restingColliderZ - PressedInZValue);
    const double now = gameObject().world().timeAsDouble();
    if (CanBeHeldDown && !readyToClick && HoldDelayPassed(now)) readyToClick = true;
    if (!readyToClick) return;
    if (engine::Button* b = button.get()) b->onClick.Invoke();
    ++clicks;
    lastClickTime = now;
    readyToClick = false;
}

}  // namespace Torvik
