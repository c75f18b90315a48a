/*
 * Keeps a running strike count, the multiplier derived from it and a history of moves, and fires a
 * finisher when the latest moves fit a recipe. RegisterHit updates the count, checks the recipes
 * and redraws the text, while Update drops the combo once hits stop coming. A finisher adds score,
 * strikes what the camera faces, vibrates both controllers and then resets the combo.
 */
#include "combat/VRComboManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "combat/VREnemyAI.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "input/InputBridge.h"
#include "session/VRGameManager.h"

namespace game {

engine::StaticValue<engine::Ref<VRComboManager>> VRComboManager::Instance;

void VRComboManager::Awake() {
    Instance = engine::Ref<VRComboManager>(this);
}

void VRComboManager::Start() {
    RefreshText();
}

void VRComboManager::Update() {
    // Each hit restarts the clock. The empty check keeps this from resetting again every frame
    // while no combo is running.
    if (!history.empty() && engine::Time::time() - lastHit > comboExpiryTime) ResetCombo();
}

void VRComboManager::RegisterHit(ComboMove move) {
    lastHit = engine::Time::time();
    currentComboCount += 1;
    // Rebuilt from the count rather than added to, so three hits give 1.3.
    damageMultiplier = 1.0f + 0.1f * static_cast<float>(currentComboCount);
    history.push_back(move);
    CheckRecipes();
    RefreshText();
}

void VRComboManager::ResetCombo() {
    currentComboCount = 0;
    damageMultiplier = 1.0f;
    history.clear();
    RefreshText();
}

// Stops at the first match, so one hit sets off at most one finisher and an earlier recipe beats a
// later one that also fits.
void VRComboManager::CheckRecipes() {
    for (const ComboRecipe& recipe : recipes) {
        if (!Matches(recipe)) continue;
        ExecuteFinisher(recipe);
        history.clear();
        return;
    }
}

bool VRComboManager::Matches(const ComboRecipe& recipe) const {
    const auto& sequence = recipe.sequence;
    if (history.size() < sequence.size()) return false;
    // Compares the sequence with the newest moves: after LeftPunch, Kick, RightPunch, a recipe of
    // Kick, RightPunch fits. The size check above keeps the start iterator inside history.
    return std::equal(sequence.begin(), sequence.end(), history.end() - static_cast<long>(sequence.size()));
}

void VRComboManager::ExecuteFinisher(const ComboRecipe& recipe) {
    engine::Debug::Log(fmt::format("<color=gold>[COMBO EXECUTED]</color> {} | Bonus Score: {}", recipe.name,
                                   recipe.scoreReward));
    if (VRGameManager* manager = VRGameManager::Instance->get()) manager->AddScore(recipe.scoreReward);
    StrikeEnemyInView(recipe);
    PulseBothHands();
    if (recipe.audioEffect) engine::AudioSource::PlayClipAtPoint(recipe.audioEffect, transform().position());
    ResetCombo();
}

void VRComboManager::StrikeEnemyInView(const ComboRecipe& recipe) {
    const engine::Transform* eye = &transform();
    if (engine::Camera* camera = engine::Camera::main()) eye = &camera->transform();
    engine::RaycastHit hit;
    // An object in front shields an enemy behind it, as only the ray's reported hit is examined. A
    // miss skips just the damage and effect; score, vibration and sound do not depend on it.
    if (!engine::Physics::Raycast(eye->position(), eye->forward(), hit, finisherRayLength)) return;
    engine::Collider* collider = hit.collider.get();
    if (!collider || !collider->CompareTag("Enemy")) return;
    engine::Ref<VREnemyAI> enemy(collider->GetComponent<VREnemyAI>());
    if (!enemy) return;
    enemy->TakeDamage(recipe.damageBonus * finisherDamagePerBonus);
    if (engine::GameObject* effect = recipe.visualEffect.get()) {
        auto& copy = engine::Instantiate(*effect, hit.point, engine::LookRotation(hit.normal));
        engine::Destroy(&copy, finisherEffectLifetime);
    }
}

void VRComboManager::PulseBothHands() const {
    Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    if (!bridge) return;
    bridge->VibrateController(finisherVibrationDuration, finisherVibrationStrength, finisherPulseSeconds,
                              Torvik::ControllerHand::Left);
    bridge->VibrateController(finisherVibrationDuration, finisherVibrationStrength, finisherPulseSeconds,
                              Torvik::ControllerHand::Right);
}

void VRComboManager::RefreshText() {
    engine::Text* text = comboText.get();
    if (!text) return;
    text->text = currentComboCount > 0 ? "x" + std::to_string(currentComboCount) : std::string();
    const float t = std::min(static_cast<float>(currentComboCount) / 10.0f, 1.0f);
    // Fades from white to red over ten hits: 5 gives t = 0.5 and colour (1, 0.5, 0.5), and from 10
    // on it stays red.
    text->color = engine::Color(1.0f, 1.0f - t, 1.0f - t, 1.0f);
}

}  // namespace game
