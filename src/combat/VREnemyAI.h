/*
 * Holds an enemy's tuning values, its live state and the references its behaviour needs. The
 * public fields are read when they are used, so changes take effect during play, while the full
 * health is captured once in Start. Every voice list is paired with a switch that silences it, and
 * the trigger lists offer alternatives from which one is drawn at random.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/EnemyState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "session/EndGameReason.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class VREnemyIdentity;

// One enemy's behaviour: waits for attack permission, chases the player over the nav mesh,
// attacks in range, takes damage and knock-back, dies for score and reacts to the session's end.
class VREnemyAI : public engine::Behaviour {
public:
    using TriggerList = std::vector<std::string>;
    using VoiceList = std::vector<std::shared_ptr<engine::AudioClip>>;

    EnemyState currentState = EnemyState::Spawning;
    float health = 100.0f;
    bool isBoss = false;
    // Multiplies incoming damage: 0.5 halves it and 1 leaves it unchanged.
    float damageResistanceMultiplier = 1.0f;
    int scoreValue = 100;

    TriggerList idleTriggers{"Idle"};
    TriggerList chaseTriggers{"Run"};
    TriggerList hitTriggers{"Hit"};
    TriggerList deathTriggers{"Die"};
    TriggerList celebrateTriggers{"Celebrate"};
    TriggerList slaughterTriggers{"Slaughter"};
    TriggerList perplexityTriggers{"Perplexity"};
    // Empty by default, so an attack sets no animation trigger until names are added. The attack
    // voice and timer work regardless.
    TriggerList attackAnimationTriggers;

    float globalSpeechProbability = 100.0f;  // percent
    bool useSpawnAudio = true;
    VoiceList spawnVoices;
    bool useIdleAudio = false;
    VoiceList idleVoices;
    bool useChaseAudio = true;
    VoiceList chaseVoices;
    bool useAttackAudio = true;
    VoiceList attackVoices;
    bool useHitAudio = true;
    VoiceList hitVoices;
    bool useRetreatAudio = true;
    VoiceList retreatVoices;
    bool useDeathAudio = true;
    VoiceList deathVoices;
    bool useCelebrateAudio = true;
    VoiceList celebrateVoices;
    bool useSlaughterAudio = true;
    VoiceList slaughterVoices;
    bool usePerplexityAudio = true;
    VoiceList perplexityVoices;

    // Skips the request to the spawner and starts the chase at once.
    bool attacksAlways = false;
    // Read only when attacksAlways is set, and only in Start, so changing it later has no effect.
    bool takeBreaks = false;
    float attackDuration = 5.0f;
    float breakDuration = 3.0f;
    float attackInterval = 2.0f;
    float stopDistance = 1.8f;
    // Must stay below stopDistance. The band between the two is where the enemy attacks, and it
    // vanishes if they meet.
    float backOffDistance = 1.2f;

    void SetState(EnemyState state);
    void TakeDamage(float amount);
    void ApplyKnockback(const engine::Vector3& sourcePosition, float force);
    void Die();
    void TriggerEndGameBehavior(EndGameReason reason);

    // Returns 100 until Start has copied the configured health.
    float maxHealth() const { return startHealth; }
    bool isOnBreak() const { return onBreak; }
    float lastAttackTime() const { return lastAttack; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The goal is set again from the current position on every frame spent too close, so the enemy
    // keeps retreating until it leaves backOffDistance, not for just one step.
    static constexpr float backOffStep = 1.5f;
    static constexpr float knockbackResumeDelay = 0.5f;
    // Seconds the body remains after death, which bounds how long a death animation or voice can
    // last.
    static constexpr float corpseLifetime = 3.0f;
    static constexpr int scorePerHit = 10;
    static constexpr float retreatChance = 0.5f;

    void ChooseOpeningState();
    void MoveTowardsPlayer();
    void BackOff();
    void StandAndAttack();
    void Chase();
    void FacePlayer();
    void StopAgentOnMesh();
    bool AgentOnMesh() const;
    void ReportHitToDisplay() const;
    std::string DisplayName() const;
    void EndOfSessionReaction(EnemyState state, const TriggerList& triggers, bool useVoice,
                              const VoiceList& voices);
    void FireRandomTrigger(const TriggerList& triggers);
    void PlayRandomVoice(bool useVoice, const VoiceList& voices);
    engine::Routine ResumeAfterKnockback();
    engine::Routine AttackAndBreakCycle();

    float startHealth = 100.0f;
    engine::Ref<engine::NavMeshAgent> navAgent;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> animator;
    engine::Ref<VREnemyIdentity> identity;
    // Owned by AttackAndBreakCycle. While it is set, Update and TakeDamage return early.
    bool onBreak = false;
    float lastAttack = 0.0f;
};

}  // namespace game
