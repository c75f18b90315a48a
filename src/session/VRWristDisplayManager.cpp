#include "session/VRWristDisplayManager.h"

#include <cmath>

#include "combat/VRSpecialAttackManager.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/VRGameManager.h"

namespace game {

engine::StaticValue<engine::Ref<VRWristDisplayManager>> VRWristDisplayManager::Instance;

namespace {
// An empty bar when there is no maximum to measure against.
float BarFill(float value, float maximum) {
    if (!(maximum > 0.0f)) return 0.0f;
    return engine::Clamp01(value / maximum);
}

int WholeOrZero(double value) {
    return std::isfinite(value) ? static_cast<int>(value) : 0;
}
}  // namespace

void VRWristDisplayManager::Awake() {
    Instance = engine::Ref<VRWristDisplayManager>(this);
}

void VRWristDisplayManager::Start() {
    if (!attackManager) attackManager = engine::World::Current().FindObjectOfType<VRSpecialAttackManager>();
    if (VRGameManager* manager = VRGameManager::Instance->get()) UpdateScoreDisplay(manager->currentScore());
}

void VRWristDisplayManager::Update() {
    ShowHealth();
    ShowMana();
    ShowTimer();
    FaceHead();
}

void VRWristDisplayManager::UpdateScoreDisplay(int score) {
    if (engine::Text* text = scoreText.get()) text->text = engine::FormatZeroPadded(score, 6);
}

void VRWristDisplayManager::ShowHealth() {
    if (engine::Image* bar = healthBarFill.get()) bar->SetFillAmount(BarFill(currentHealth, maxHealth));
}

void VRWristDisplayManager::ShowMana() {
    const VRSpecialAttackManager* mana = attackManager.get();
    engine::Image* bar = manaBarFill.get();
    if (mana && bar) bar->SetFillAmount(BarFill(mana->currentMana, mana->maxMana));
}

void VRWristDisplayManager::ShowTimer() {
    engine::Text* text = timerText.get();
    if (!text) return;
    const int minutes = WholeOrZero(std::floor(gameTimer / 60.0));
    const int seconds = WholeOrZero(std::floor(std::fmod(static_cast<double>(gameTimer), 60.0)));
    text->text = engine::FormatTwoDigits(minutes) + ":" + engine::FormatTwoDigits(seconds);
}

void VRWristDisplayManager::FaceHead() {
    const engine::Transform* head = headsetCamera.get();
    if (!head) return;
    for (engine::Transform* canvas : {leftWristCanvas.get(), rightWristCanvas.get()})
        if (canvas) canvas->LookAt(head->position(), engine::Vec3::up);
}

void VRWristDisplayManager::OnCopied(engine::CopyMap& map) {
    map.Remap(attackManager);
    map.Remap(headsetCamera);
    map.Remap(leftWristCanvas);
    map.Remap(rightWristCanvas);
    map.Remap(healthBarFill);
    map.Remap(scoreText);
    map.Remap(manaBarFill);
    map.Remap(timerText);
}

}  // namespace game
