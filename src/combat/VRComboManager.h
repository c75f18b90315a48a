/*
 * Declares the strike moves, the recipes built from them and the manager that matches one against
 * the other. RegisterHit feeds both the count and the move history, and damageMultiplier follows
 * the count. Instance refers to the manager whose Awake ran last.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Text;
}  // namespace engine

namespace game {

enum class ComboMove { LeftPunch, RightPunch, Kick };

struct ComboRecipe {
    std::string name;
    std::vector<ComboMove> sequence;  // oldest first
    float damageBonus = 0.0f;         // the finisher deals 60 x this
    int scoreReward = 0;
    engine::Ref<engine::GameObject> visualEffect;
    std::shared_ptr<engine::AudioClip> audioEffect;
};

// Counts consecutive strikes into a damage multiplier and turns recognised strike sequences into
// finishers.
class VRComboManager : public engine::Behaviour {
public:
    static engine::StaticValue<engine::Ref<VRComboManager>> Instance;

    float comboExpiryTime = 1.5f;
    int currentComboCount = 0;
    float damageMultiplier = 1.0f;
    std::vector<ComboRecipe> recipes;  // in priority order
    engine::Ref<engine::Text> comboText;
    float finisherVibrationStrength = 1.0f;
    float finisherVibrationDuration = 0.3f;

    // Called before the strike's damage is dealt.
    void RegisterHit(ComboMove move);
    // Also clears the move history, so a half-finished sequence cannot carry over.
    void ResetCombo();

    const std::vector<ComboMove>& moveHistory() const { return history; }
    float lastHitTime() const { return lastHit; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr float finisherDamagePerBonus = 60.0f;
    static constexpr float finisherRayLength = 6.0f;
    static constexpr float finisherEffectLifetime = 3.0f;
    static constexpr float finisherPulseSeconds = 1.0f;

    void CheckRecipes();
    // True when the end of the history equals the whole sequence. An empty sequence would fit at
    // once, so a recipe needs at least one move.
    bool Matches(const ComboRecipe& recipe) const;
    void ExecuteFinisher(const ComboRecipe& recipe);
    void StrikeEnemyInView(const ComboRecipe& recipe);
    void PulseBothHands() const;
    void RefreshText();

    // Grows by one per hit and is emptied by a reset or a finisher; Update takes a non-empty
    // history as the sign that a combo is running.
    std::vector<ComboMove> history;
    float lastHit = 0.0f;
};

}  // namespace game
