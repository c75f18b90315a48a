/*
 * Update steers and attacks only in the Chasing and Attacking states, so the rest of the code
 * controls the enemy by changing currentState. Start picks the way in: a timed attack and break
 * routine, an immediate chase, or a request to the spawner. Each moving frame then compares the
 * distance to the player with two limits and backs off, attacks or chases. Damage flows from
 * TakeDamage to the display, the score and the voices, and may end in a retreat or in Die.
 * SetState refuses to leave Dead, which keeps late routines from reviving a corpse.
 */
#include "combat/VREnemyAI.h"

#include <glm/geometric.hpp>

#include "combat/VRComboManager.h"
#include "combat/VREnemyIdentity.h"
#include "combat/VRPredatorSpawner.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "session/EndGameReason.h"
#include "session/VRGameManager.h"
#include "session/VRTargetHUD.h"

namespace game {

namespace {

constexpr float directionEpsilon = 0.00001f;

// Dividing a zero vector by its length would give NaN, so two points at almost the same place
// yield no direction at all. BackOff then aims at the enemy's own position.
engine::Vector3 DirectionOrZero(const engine::Vector3& v) {
    const float length = glm::length(v);
    return length <= directionEpsilon ? engine::Vector3(0.0f) : v / length;
}

void AddScoreToSession(int points) {
    if (VRGameManager* manager = VRGameManager::Instance->get()) manager->AddScore(points);
}

}  // namespace

void VREnemyAI::Awake() {
    navAgent = GetComponent<engine::NavMeshAgent>();
    audioSource = GetComponent<engine::AudioSource>();
    animator = GetComponent<engine::Animator>();
    identity = GetComponent<VREnemyIdentity>();
    currentState = EnemyState::Spawning;
}

// Whatever health holds when Start runs becomes the full value shown on the display, so a custom
// health must be set before that.
void VREnemyAI::Start() {
    startHealth = health;
    if (engine::GameObject* player = engine::World::Current().FindWithTag("Player"))
        playerTransform = &player->transform();
    PlayRandomVoice(useSpawnAudio, spawnVoices);
    FireRandomTrigger(idleTriggers);
    ChooseOpeningState();
}

// takeBreaks matters only together with attacksAlways. An enemy with neither asks the spawner and
// stays in Spawning, where Update does nothing, until its state is changed.
void VREnemyAI::ChooseOpeningState() {
    if (attacksAlways && takeBreaks) {
        StartCoroutine(AttackAndBreakCycle());
    } else if (attacksAlways) {
        SetState(EnemyState::Chasing);
    } else if (VRPredatorSpawner* spawner = VRPredatorSpawner::Instance->get()) {
        spawner->RequestAttackPermission(*this);
    }
}

void VREnemyAI::SetState(EnemyState state) {
    // Repeating the current state is ignored, so Chase can call this every frame without
    // restarting the run animation or the voice.
    if (state == currentState || currentState == EnemyState::Dead) return;
    currentState = state;
    if (state == EnemyState::Idle) {
        FireRandomTrigger(idleTriggers);
        PlayRandomVoice(useIdleAudio, idleVoices);
    } else if (state == EnemyState::Chasing) {
        FireRandomTrigger(chaseTriggers);
        PlayRandomVoice(useChaseAudio, chaseVoices);
    }
}

void VREnemyAI::Update() {
    if (IsInactive(currentState) || onBreak || !playerTransform) return;
    if (currentState != EnemyState::Chasing && currentState != EnemyState::Attacking) return;
    if (AgentOnMesh()) MoveTowardsPlayer();
}

// With the default limits, 1.0 backs off, 1.5 stands and attacks, and 2.0 chases. Both tests are
// strict, so exactly 1.2 attacks and exactly 1.8 chases.
void VREnemyAI::MoveTowardsPlayer() {
    const float distance = glm::length(playerTransform->position() - transform().position());
    if (distance < backOffDistance)
        BackOff();
    else if (distance < stopDistance)
        StandAndAttack();
    else
        Chase();
}

void VREnemyAI::BackOff() {
    const engine::Vector3 away = DirectionOrZero(transform().position() - playerTransform->position());
    navAgent->SetDestination(transform().position() + away * backOffStep);
    // StandAndAttack may have stopped the agent on an earlier frame, and a new destination alone
    // does not clear that flag.
    navAgent->isStopped = false;
    SetState(EnemyState::Chasing);
}

void VREnemyAI::StandAndAttack() {
    navAgent->isStopped = true;
    FacePlayer();
    if (currentState != EnemyState::Attacking) currentState = EnemyState::Attacking;
    const float now = engine::Time::time();
    // The timer is not reset when the player leaves range, so stepping out and back in cannot buy
    // an earlier blow. At an interval of 2, an attack at 10.0 allows the next one just after 12.0.
    if (now - lastAttack > attackInterval) {
        FireRandomTrigger(attackAnimationTriggers);
        PlayRandomVoice(useAttackAudio, attackVoices);
        lastAttack = now;
    }
}

void VREnemyAI::Chase() {
    navAgent->SetDestination(playerTransform->position());
    navAgent->isStopped = false;
    SetState(EnemyState::Chasing);
}

void VREnemyAI::FacePlayer() {
    engine::Vector3 target = playerTransform->position();
    // Looking at a point at the enemy's own height turns it about the vertical axis only, so it
    // does not tilt towards a higher or lower player.
    target.y = transform().position().y;
    transform().LookAt(target);
}

bool VREnemyAI::AgentOnMesh() const {
    return navAgent && navAgent->isOnNavMesh();
}

void VREnemyAI::StopAgentOnMesh() {
    if (AgentOnMesh()) navAgent->isStopped = true;
}

// Hits are ignored during a break. The combo multiplier is read here, so a combo registered before
// this call already counts: 25 damage at a multiplier of 2 and a resistance of 0.5 takes off 25. A
// resistance factor below 1 makes the enemy tougher.
void VREnemyAI::TakeDamage(float amount) {
    if (IsInactive(currentState) || onBreak) return;
    VRComboManager* combo = VRComboManager::Instance->get();
    const float comboMultiplier = combo ? combo->damageMultiplier : 1.0f;
    health -= comboMultiplier * amount * damageResistanceMultiplier;
    ReportHitToDisplay();
    AddScoreToSession(scorePerHit);
    FireRandomTrigger(hitTriggers);
    PlayRandomVoice(useHitAudio, hitVoices);
    // A killing blow never counts as a retreat, and bosses do not retreat. The state turns Idle
    // before the spawner hears of it, so the spawner meets an enemy that has already stopped
    // pursuing.
    if (health > 0.0f && !isBoss && engine::Random::value() > retreatChance) {
        PlayRandomVoice(useRetreatAudio, retreatVoices);
        SetState(EnemyState::Idle);
        if (VRPredatorSpawner* spawner = VRPredatorSpawner::Instance->get()) spawner->OnEnemyRetreat(*this);
    }
    if (health <= 0.0f) Die();
}

void VREnemyAI::ReportHitToDisplay() const {
    if (VRTargetHUD* hud = VRTargetHUD::Instance->get()) hud->RegisterHit(DisplayName(), health, startHealth);
}

std::string VREnemyAI::DisplayName() const {
    if (identity && !identity->enemyName.empty()) return identity->enemyName;
    return "Enemy";
}

// The direction is normalised in three dimensions before its height is dropped, so a push from
// above or below moves the enemy less along the ground. An offset of (3, 4, 0) with force 15 gives
// a velocity of (9, 0, 0).
void VREnemyAI::ApplyKnockback(const engine::Vector3& sourcePosition, float force) {
    if (currentState == EnemyState::Dead || isBoss) return;
    const engine::Vector3 direction = DirectionOrZero(transform().position() - sourcePosition);
    if (!navAgent || !navAgent->enabled()) return;
    // The old path goes first, so the agent does not steer back along it against the push.
    navAgent->ResetPath();
    navAgent->SetVelocity(engine::Vector3(direction.x * force, 0.0f, direction.z * force));
    navAgent->isStopped = true;
    StartCoroutine(ResumeAfterKnockback());
}

engine::Routine VREnemyAI::ResumeAfterKnockback() {
    co_await engine::WaitForSeconds(knockbackResumeDelay);
    // The enemy may have died or lost its agent during the wait, and a corpse must not start
    // moving again.
    if (navAgent && navAgent->enabled() && currentState != EnemyState::Dead) navAgent->isStopped = false;
}

void VREnemyAI::Die() {
    if (currentState == EnemyState::Dead) return;
    // Marking the state before calling out makes a second Die, even one made from within the
    // spawner's callback, return at once, so the score is paid once. The final hit is worth 110
    // with the defaults: 10 for the hit and 100 for the kill.
    currentState = EnemyState::Dead;
    AddScoreToSession(scoreValue);
    if (VRPredatorSpawner* spawner = VRPredatorSpawner::Instance->get()) spawner->OnEnemyDeath(*this);
    StopAgentOnMesh();
    // The body stays for the death animation and voice, but without its collider it no longer
    // registers as a target.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    FireRandomTrigger(deathTriggers);
    PlayRandomVoice(useDeathAudio, deathVoices);
    engine::Destroy(&gameObject(), corpseLifetime);
}

void VREnemyAI::TriggerEndGameBehavior(EndGameReason reason) {
    StopAgentOnMesh();
    if (!animator) return;
    switch (reason) {
        case EndGameReason::PlayerDied:
        case EndGameReason::TimeOutLoss:
            EndOfSessionReaction(EnemyState::Celebrating, celebrateTriggers, useCelebrateAudio,
                                 celebrateVoices);
            break;
        case EndGameReason::SurvivalWin:
            EndOfSessionReaction(EnemyState::Slaughter, slaughterTriggers, useSlaughterAudio,
                                 slaughterVoices);
            break;
        case EndGameReason::LevelCompleted:
            EndOfSessionReaction(EnemyState::Perplexity, perplexityTriggers, usePerplexityAudio,
                                 perplexityVoices);
            break;
    }
}

void VREnemyAI::EndOfSessionReaction(EnemyState state, const TriggerList& triggers, bool useVoice,
                                     const VoiceList& voices) {
    SetState(state);
    FireRandomTrigger(triggers);
    PlayRandomVoice(useVoice, voices);
}

void VREnemyAI::FireRandomTrigger(const TriggerList& triggers) {
    if (!animator || triggers.empty()) return;
    const std::string& trigger =
        triggers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(triggers.size())))];
    if (!trigger.empty()) animator->SetTrigger(trigger);
}

void VREnemyAI::PlayRandomVoice(bool useVoice, const VoiceList& voices) {
    if (!useVoice) return;
    // The roll runs from 0 to 99, so a probability of 100 lets every voice through.
    const int roll = engine::Random::Range(0, 100);
    if (voices.empty() || globalSpeechProbability < static_cast<float>(roll)) return;
    if (!audioSource || !audioSource->isActiveAndEnabled()) return;
    const auto& clip = voices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(voices.size())))];
    if (clip) audioSource->PlayOneShot(clip);
}

// Alternates attackDuration seconds of chasing with breakDuration seconds of rest. During the rest
// onBreak makes Update and TakeDamage return early, so the enemy neither moves by its own decision
// nor loses health.
engine::Routine VREnemyAI::AttackAndBreakCycle() {
    // Checked after every wait too: the session may have ended meanwhile, and its states are final.
    const auto cycleOver = [this] {
        return currentState == EnemyState::Dead || IsEndOfSession(currentState);
    };
    while (!cycleOver()) {
        onBreak = false;
        SetState(EnemyState::Chasing);
        co_await engine::WaitForSeconds(attackDuration);
        if (cycleOver()) co_return;
        onBreak = true;
        SetState(EnemyState::Idle);
        // Update gives no orders during a break, so without this the agent would walk on to its
        // last destination.
        StopAgentOnMesh();
        co_await engine::WaitForSeconds(breakDuration);
    }
}

}  // namespace game
