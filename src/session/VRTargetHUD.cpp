/*
 * Shows the last enemy hit on a panel that trails the player's gaze. RegisterHit stores the name,
 * the target fill and a fresh display time; Update then counts that time down, moves the panel and
 * eases the bar toward the target.
 */
#include "session/VRTargetHUD.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

engine::StaticValue<engine::Ref<VRTargetHUD>> VRTargetHUD::Instance;

namespace {
constexpr float kDropBelowEyes = 0.2f;
constexpr float kBarEaseRate = 10.0f;
}  // namespace

void VRTargetHUD::Awake() {
    Instance = engine::Ref<VRTargetHUD>(this);
    SetContainerActive(false);
}

void VRTargetHUD::Start() {
    // An assigned head wins over the main camera; with neither, the panel stays where it is.
    if (headsetCamera) return;
    if (engine::Camera* camera = engine::Camera::main()) headsetCamera = &camera->transform();
}

void VRTargetHUD::RegisterHit(const std::string& enemyName, float currentHealth, float maxHealth) {
    if (!showing) {
        showing = true;
        SetContainerActive(true);
    }
    if (engine::Text* text = enemyNameText.get()) text->text = enemyName;
    // A maximum of zero or less shows an empty bar instead of dividing by it. Example: 30 of 120
    // gives 0.25.
    fillTarget = maxHealth > 0.0f ? engine::Clamp01(currentHealth / maxHealth) : 0.0f;
    // A dead enemy gets no display time, so the next CountDown hides the panel.
    timer = currentHealth <= 0.0f ? 0.0f : displayDuration;
}

void VRTargetHUD::Update() {
    const float deltaTime = engine::Time::deltaTime();
    CountDown(deltaTime);
    // Runs even while hidden, so the panel is already near the gaze when the next hit shows it.
    FollowHead(deltaTime);
    EaseBar(deltaTime);
}

void VRTargetHUD::CountDown(float deltaTime) {
    if (!showing) return;
    timer -= deltaTime;
    if (timer > 0.0f) return;
    showing = false;
    SetContainerActive(false);
}

void VRTargetHUD::FollowHead(float deltaTime) {
    const engine::Transform* head = headsetCamera.get();
    if (!head) return;
    engine::Transform& panel = transform();
    const engine::Vector3 headPosition = head->position();
    const engine::Vector3 target =
        headPosition + head->forward() * distanceFromFace - engine::Vec3::up * kDropBelowEyes;
    // Covers a share of the remaining distance: at speed 5 and a 0.02 s frame, 10%. The clamp
    // keeps a long frame from overshooting.
    panel.SetPosition(engine::Lerp(panel.position(), target, engine::Clamp01(deltaTime * smoothSpeed)));
    panel.SetRotation(
        engine::LookRotation(panel.position() - headPosition, engine::Vec3::up, panel.rotation()));
}

void VRTargetHUD::EaseBar(float deltaTime) {
    engine::Image* bar = healthBarFill.get();
    if (!showing || !bar) return;
    const float fill = bar->fillAmount();
    // Same easing at a fixed rate: in a 0.02 s frame a fill of 1.0 heading for 0.5 moves a fifth
    // of the gap, to 0.9.
    bar->SetFillAmount(fill + (fillTarget - fill) * engine::Clamp01(deltaTime * kBarEaseRate));
}

void VRTargetHUD::SetContainerActive(bool active) {
    if (engine::GameObject* container = uiContainer.get()) container->SetActive(active);
}

void VRTargetHUD::OnCopied(engine::CopyMap& map) {
    map.Remap(uiContainer);
    map.Remap(enemyNameText);
    map.Remap(healthBarFill);
    map.Remap(headsetCamera);
}

}  // namespace game
