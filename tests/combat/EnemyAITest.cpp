/*
 * Follows an enemy through its whole life: waiting, chasing, attacking, taking damage, being
 * pushed, resting, dying and reacting to the end of the session. Nearly every test builds an enemy
 * with MakeEnemy, steps the world once so that its components start, then acts on it directly and
 * reads its state, agent, animator history or health. The attacksAlways flag recurs because
 * without a spawner an ordinary enemy stays in its spawning state, where hits do nothing. The last
 * tests cover the companions: the handler for spell hits, the enemy missile and the identity that
 * names an object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixtures.h"
#include "combat/EnemyHealthHandler.h"
#include "combat/VRComboManager.h"
#include "combat/VREnemyProjectile.h"
#include "combat/VRPredatorSpawner.h"
#include "engine/ui/Text.h"
#include "session/EndGameReason.h"
#include "session/VRGameManager.h"
#include "session/VRTargetHUD.h"
#include "support/CaseNames.h"

using namespace enemytest;
using game::EndGameReason;

namespace {

// Short steps suit checks of a single frame. Tests that compare times use 0.25 s instead, which is
// exact in binary while 0.05 is not.
constexpr float kFrame = 0.05f;

// ---------------------------------------------------------------- distances

struct DistanceCase {
    float distance;
    EnemyState expected;
    bool stopped;
    // Backing off has no state of its own: the enemy remains in Chasing and only its destination
    // tells the two apart.
    bool backsOff;

    // GoogleTest finds this function by the argument's type and prints the distance instead of the
    // raw bytes of the struct when a case fails.
    friend void PrintTo(const DistanceCase& c, std::ostream* os) {
        *os << "player at " << c.distance << " m";
    }
};

struct EnemyDistanceTest : CombatWorld, ::testing::WithParamInterface<DistanceCase> {};

// Uses two enemies. The first starts before the player exists and shows that the player is not
// looked up again later; the second starts afterwards and has the distance rules checked on it.
TEST_P(EnemyDistanceTest, ChasesAttacksOrBacksOffByStrictThresholds) {
    const DistanceCase c = GetParam();
    BakeFloor();
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f));
    world.Step(kFrame);  // starts; without a spawner it waits in Spawning
    ASSERT_EQ(enemy.currentState, EnemyState::Spawning);
    auto* agent = enemy.GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vector3 at = enemy.transform().position();
    // The cases differ by as little as 1 cm, so even a small shift when the enemy is put on the
    // mesh would spoil them.
    ASSERT_EQ(at.x, 0.0f);
    ASSERT_EQ(at.z, 0.0f);

    // The player gets the enemy's own height, so the distance between them is exactly the
    // horizontal one under test.
    MakePlayer(Vector3(c.distance, at.y, 0.0f));
    enemy.SetState(EnemyState::Chasing);
    world.Step(kFrame);  // the player is found at start only: this enemy found none
    EXPECT_EQ(enemy.currentState, EnemyState::Chasing);

    VREnemyAI& seeing = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) { ai.attacksAlways = true; });
    // The first enemy stands on the same spot and must not take part in the step that is measured.
    enemy.gameObject().SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(seeing.currentState, c.expected);
    auto* seeingAgent = seeing.GetComponent<NavMeshAgent>();
    EXPECT_EQ(seeingAgent->isStopped, c.stopped);
    if (c.backsOff) {
        // The player is on the positive side, so a destination at -1.5 leads straight away from
        // it.
        EXPECT_NEAR(seeingAgent->destination().x, -1.5f, 0.1f);
    }
    if (c.expected == EnemyState::Attacking) {
        // While attacking, the enemy is turned towards the player on the x axis.
        EXPECT_NEAR(seeing.transform().forward().x, 1.0f, 1e-4f);
    }
}

// Each limit is tried on both sides. At exactly 1.8 m the enemy still chases and at 1.79 m it
// attacks; at exactly 1.2 m it still attacks and at 1.19 m it backs off.
INSTANTIATE_TEST_SUITE_P(Thresholds, EnemyDistanceTest,
                         ::testing::Values(DistanceCase{2.5f, EnemyState::Chasing, false, false},
                                           DistanceCase{1.8f, EnemyState::Chasing, false, false},
                                           DistanceCase{1.79f, EnemyState::Attacking, true, false},
                                           DistanceCase{1.2f, EnemyState::Attacking, true, false},
                                           DistanceCase{1.19f, EnemyState::Chasing, false, true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // decimal point has to be converted.
                             return "At" + testsupport::NumberName(info.param.distance) + "m";
                         });

// ---------------------------------------------------------------- the enemy's life

struct EnemyAITest : CombatWorld {};

TEST_F(EnemyAITest, AttacksOnlyOnceTheIntervalHasStrictlyPassed) {
    BakeFloor();
    // At 1.5 m the enemy is inside the attack range but not too close, so it attacks without
    // having to move.
    MakePlayer(Vector3(1.5f, 0.0f, 0.0f));
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) {
        ai.attacksAlways = true;
        // With a single trigger in the list every attack is recorded under the same name and can
        // be counted.
        ai.attackAnimationTriggers = {"Punch"};
    });
    auto* animator = enemy.GetComponent<Animator>();
    std::vector<float> attacks;
    int seen = 0;
    // The 28 frames cover 7 s, enough for three attacks.
    for (int frame = 0; frame < 28; ++frame) {  // 0.25 s frames keep the game time exact
        world.Step(0.25f);
        const int now = CountOf(animator->triggerHistory(), "Punch");
        // A rise in the count since the previous frame marks an attack, and the time is taken in
        // that same frame.
        if (now > seen) attacks.push_back(world.time());
        seen = now;
    }
    EXPECT_EQ(enemy.currentState, EnemyState::Attacking);
    // The attacks are nine frames apart. Eight frames, or 2 s, after the last one is not yet
    // enough because the comparison is strict.
    EXPECT_EQ(attacks, (std::vector<float>{2.25f, 4.5f, 6.75f}));
}

struct DamageCase {
    float amount;
    float comboMultiplier;  // 0: no combo manager
    // A factor on the damage, so smaller values protect more: 0.5 halves each hit.
    float resistance;
    float expectedHealth;
};

// Both factors are multiplied into the hit: 25 * 1.5 * 0.5 = 18.75 in the second case and 10 * 2 *
// 1 = 20 in the third.
TEST_F(EnemyAITest, DamageTakesTheComboMultiplierAndTheResistance) {
    const DamageCase cases[] = {
        {25.0f, 0.0f, 1.0f, 75.0f},
        {25.0f, 1.5f, 0.5f, 100.0f - 18.75f},
        {10.0f, 2.0f, 1.0f, 80.0f},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.amount * c.comboMultiplier);
        // Zero is never used as a multiplier; it selects the branch that clears the instance, and
        // the hit then counts in full.
        if (c.comboMultiplier > 0.0f) {
            auto& combo = world.CreateGameObject("Combo").AddComponent<game::VRComboManager>();
            combo.damageMultiplier = c.comboMultiplier;
        } else {
            *game::VRComboManager::Instance = nullptr;
        }
        VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [&](VREnemyAI& ai) {
            ai.attacksAlways = true;
            ai.damageResistanceMultiplier = c.resistance;
        });
        world.Step(kFrame);
        enemy.TakeDamage(c.amount);
        EXPECT_FLOAT_EQ(enemy.health, c.expectedHealth);
        // The maximum stays put while the health falls, since the display needs it to work out the
        // fill.
        EXPECT_EQ(enemy.maxHealth(), 100.0f);
        EXPECT_EQ(CountOf(enemy.GetComponent<Animator>()->triggerHistory(), "Hit"), 1);
    }
}

TEST_F(EnemyAITest, HitsInInactiveStatesOrOnABreakChangeNothing) {
    struct Case {
        const char* name;
        // Brings the started enemy into the state under test. Most cases write the field directly,
        // which avoids the triggers that SetState would fire on entry. The first needs nothing,
        // because an enemy without a spawner already waits in Spawning.
        std::function<void(VREnemyAI&)> put;
    };
    const Case cases[] = {
        {"Spawning", [](VREnemyAI&) {}},
        {"Celebrating", [](VREnemyAI& e) { e.currentState = EnemyState::Celebrating; }},
        {"Slaughter", [](VREnemyAI& e) { e.currentState = EnemyState::Slaughter; }},
        {"Perplexity", [](VREnemyAI& e) { e.currentState = EnemyState::Perplexity; }},
        {"Dead", [](VREnemyAI& e) { e.Die(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VREnemyAI& enemy = MakeEnemy(Vector3(0.0f));
        world.Step(kFrame);
        c.put(enemy);
        // Counted before the blow, so only a "Hit" caused by this blow can make the comparison
        // fail.
        const int hits = CountOf(enemy.GetComponent<Animator>()->triggerHistory(), "Hit");
        enemy.TakeDamage(30.0f);
        EXPECT_EQ(enemy.health, 100.0f);
        EXPECT_EQ(CountOf(enemy.GetComponent<Animator>()->triggerHistory(), "Hit"), hits);
    }

    VREnemyAI& resting = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) {
        ai.attacksAlways = true;
        ai.takeBreaks = true;
    });
    // The first attack phase lasts about 5 s, so after 5.5 s the enemy is on its break.
    RunFor(5.5f, 0.25f);
    ASSERT_TRUE(resting.isOnBreak());
    resting.TakeDamage(30.0f);
    EXPECT_EQ(resting.health, 100.0f);
}

TEST_F(EnemyAITest, ASurvivingHitMaySendTheEnemyBackToWaitButNeverABoss) {
    auto& spawner = world.CreateGameObject("Spawner").AddComponent<game::VRPredatorSpawner>();
    // No wave starts during the test, so only SetState below brings the enemy back from waiting.
    spawner.waveStartDelay = 1000.0f;
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) { ai.attacksAlways = true; });
    VREnemyAI& boss = MakeEnemy(Vector3(3.0f, 0.0f, 0.0f), [](VREnemyAI& ai) {
        ai.attacksAlways = true;
        ai.isBoss = true;
    });
    world.Step(kFrame);
    int retreats = 0;
    for (int hit = 0; hit < 20; ++hit) {
        // Returns a retreated enemy to the chase, so that every one of the 20 hits is a new chance
        // to retreat.
        enemy.SetState(EnemyState::Chasing);
        enemy.TakeDamage(1.0f);
        if (enemy.currentState == EnemyState::Idle) ++retreats;
        boss.TakeDamage(1.0f);
        EXPECT_EQ(boss.currentState, EnemyState::Chasing);
    }
    // About half of the hits (seeded): both outcomes occur.
    EXPECT_GT(retreats, 3);
    EXPECT_LT(retreats, 17);
    // All 20 hits of one point count, including those that caused a retreat.
    EXPECT_EQ(enemy.health, 80.0f);
    EXPECT_EQ(boss.health, 80.0f);
}

TEST_F(EnemyAITest, HitsAndTheKillScoreAndShowOnTheTargetDisplay) {
    auto& manager = world.CreateGameObject("GameManager").AddComponent<game::VRGameManager>();
    auto& hud = world.CreateGameObject("TargetHUD").AddComponent<game::VRTargetHUD>();
    auto& label = world.CreateGameObject("Label").AddComponent<Text>();
    hud.enemyNameText = &label;
    VREnemyAI& named = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) {
        // A boss does not retreat, so the second blow surely finds it in a state where it can be
        // hurt.
        ai.attacksAlways = true;
        ai.isBoss = true;
        ai.scoreValue = 250;
        ai.GetComponent<VREnemyIdentity>()->enemyName = "Viper";
    });
    VREnemyAI& plain = MakeEnemy(
        Vector3(2.0f, 0.0f, 0.0f), [](VREnemyAI& ai) { ai.attacksAlways = true; },
        EnemyParts{.identity = false});
    world.Step(kFrame);
    ASSERT_EQ(manager.currentScore(), 0);

    named.TakeDamage(30.0f);
    EXPECT_EQ(manager.currentScore(), 10);
    EXPECT_EQ(label.text, "Viper");
    // 30 of 100 points are gone, which leaves a fill of 0.7.
    EXPECT_FLOAT_EQ(hud.targetFill(), 0.7f);
    // Takes the health from 70 to below zero, while the display must show exactly 0.
    named.TakeDamage(80.0f);  // the killing hit scores too
    EXPECT_EQ(manager.currentScore(), 10 + 10 + 250);
    EXPECT_EQ(hud.targetFill(), 0.0f);
    // Neither a blow nor a direct call to Die may pay out again once the enemy is dead, so the
    // score stays at 270.
    named.TakeDamage(80.0f);
    named.Die();
    EXPECT_EQ(manager.currentScore(), 270);

    plain.TakeDamage(5.0f);
    // Without an identity component there is no name to show and the display falls back to a
    // general word.
    EXPECT_EQ(label.text, "Enemy");
    EXPECT_EQ(manager.currentScore(), 280);
}

TEST_F(EnemyAITest, DeathSwitchesOffTheColliderAndRemovesTheBodyThreeSecondsLater) {
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) { ai.attacksAlways = true; });
    world.Step(0.25f);
    // Lets the test ask whether the object still exists; the plain reference must not be used once
    // the body has been removed.
    Ref<GameObject> body(enemy.gameObject());
    enemy.TakeDamage(150.0f);
    EXPECT_EQ(enemy.currentState, EnemyState::Dead);
    EXPECT_FALSE(enemy.GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(CountOf(enemy.GetComponent<Animator>()->triggerHistory(), "Die"), 1);
    // A second call must leave no trace, otherwise the death animation would start again.
    enemy.Die();
    EXPECT_EQ(CountOf(enemy.GetComponent<Animator>()->triggerHistory(), "Die"), 1);
    // Dead is final: SetState refuses to leave it.
    enemy.SetState(EnemyState::Chasing);
    EXPECT_EQ(enemy.currentState, EnemyState::Dead);
    // The body is still present 2.75 s after death and gone by 3.25 s.
    RunFor(2.75f, 0.25f);
    EXPECT_TRUE(body);
    RunFor(0.5f, 0.25f);
    EXPECT_FALSE(body);
}

// The collider is optional, so Die has to check for it before switching it off.
TEST_F(EnemyAITest, AnEnemyWithoutAColliderDiesWithoutOne) {
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), {}, EnemyParts{.collider = false});
    world.Step(kFrame);
    enemy.Die();
    EXPECT_EQ(enemy.currentState, EnemyState::Dead);
}

TEST_F(EnemyAITest, SetStateFiresOnlyOnAChange) {
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f));
    world.Step(kFrame);
    auto* animator = enemy.GetComponent<Animator>();
    // Taken after the first frame, so that triggers fired while starting do not count towards the
    // result.
    const int runs = CountOf(animator->triggerHistory(), "Run");
    enemy.SetState(EnemyState::Chasing);
    enemy.SetState(EnemyState::Chasing);
    EXPECT_EQ(CountOf(animator->triggerHistory(), "Run"), runs + 1);
    enemy.SetState(EnemyState::Idle);
    EXPECT_EQ(CountOf(animator->triggerHistory(), "Idle"), 2);  // one at start, one on entering
}

// All three voice lists hold the same clip, so only the number of sounds played shows which state
// has spoken. Start and chase add one each, and a disabled source adds none.
TEST_F(EnemyAITest, VoicesFollowTheirFlagsAndTheSourceState) {
    auto clip = AudioClip::Create("Growl", 1.0f);
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [&](VREnemyAI& ai) {
        ai.spawnVoices = {clip};
        ai.chaseVoices = {clip};
        ai.idleVoices = {clip};  // the idle voice is off by default
    });
    world.Step(kFrame);
    auto* source = enemy.GetComponent<AudioSource>();
    EXPECT_EQ(source->playedOneShots().size(), 1u);
    enemy.SetState(EnemyState::Idle);
    EXPECT_EQ(source->playedOneShots().size(), 1u);
    enemy.SetState(EnemyState::Chasing);
    EXPECT_EQ(source->playedOneShots().size(), 2u);
    source->SetEnabled(false);
    enemy.SetState(EnemyState::Idle);
    enemy.SetState(EnemyState::Chasing);
    EXPECT_EQ(source->playedOneShots().size(), 2u);
}

// The roll is compared inclusively with the probability, so a value of zero lowers the chance to
// about one in a hundred instead of silencing the enemy.
TEST_F(EnemyAITest, AZeroSpeechProbabilityStillSpeaksWhenTheRollIsZero) {
    auto clip = AudioClip::Create("Growl", 1.0f);
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [&](VREnemyAI& ai) {
        ai.globalSpeechProbability = 0.0f;
        // Leaves the chase voice as the only one that can sound, so the count belongs to it alone.
        ai.useSpawnAudio = false;
        ai.chaseVoices = {clip};
    });
    world.Step(kFrame);
    auto* source = enemy.GetComponent<AudioSource>();
    for (int entry = 0; entry < 1000; ++entry) {
        // Chasing has to be left before it can be entered again, because setting the current state
        // a second time does nothing.
        enemy.SetState(EnemyState::Idle);
        enemy.SetState(EnemyState::Chasing);
    }
    // One roll in a hundred is 0 (seeded).
    EXPECT_GT(source->playedOneShots().size(), 0u);
    // About 10 sounds are expected from 1000 entries; the limits leave room for chance.
    EXPECT_LT(source->playedOneShots().size(), 30u);
}

// ---------------------------------------------------------------- knock-back

TEST_F(EnemyAITest, AKnockBackCarriesAStoppedAgentAndTheNextChaseStepResumesIt) {
    // The push carries the enemy almost 14 m, so the floor has to be larger than in the other
    // tests.
    BakeFloor(60.0f);
    // This enemy waits in Spawning and never chases, so nothing but the end of the knock-back
    // itself can resume its agent.
    VREnemyAI& waiting = MakeEnemy(Vector3(0.0f));
    world.Step(kFrame);
    auto* agent = waiting.GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vector3 start = waiting.transform().position();
    // The blow comes from the negative side, so the push points along positive x and stays level.
    waiting.ApplyKnockback(start + Vector3(-1.0f, 0.0f, 0.0f), 15.0f);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_NEAR(agent->velocity().x, 15.0f, 1e-4f);
    EXPECT_EQ(agent->velocity().y, 0.0f);
    // Runs until the enemy has come to rest, with 200 frames, or 10 s, as the limit. The first two
    // frames run whatever the velocity is.
    for (int frame = 0; frame < 200 && (frame < 2 || Magnitude(agent->velocity()) > 1e-3f); ++frame)
        world.Step(kFrame);
    const Vector3 travelled = waiting.transform().position() - start;
    // 15 m/s braked at the agent's acceleration of 8 m/s^2, both while it is held stopped for 0.5 s
    // and afterwards (it has no path to steer along). The crowd slows the velocity before each move,
    // so with 0.05 s steps the push carries v^2 / 2a - v * dt / 2 = 14.0625 - 0.375 = 13.69 m.
    EXPECT_NEAR(travelled.x, 13.69f, 0.02f);
    EXPECT_NEAR(travelled.z, 0.0f, 0.01f);
    EXPECT_FALSE(agent->isStopped);  // resumed after 0.5 s

    MakePlayer(Vector3(-10.0f, 0.0f, 0.0f));
    VREnemyAI& chaser = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) { ai.attacksAlways = true; });
    world.Step(kFrame);
    auto* chaserAgent = chaser.GetComponent<NavMeshAgent>();
    chaser.ApplyKnockback(Vector3(-10.0f, 0.0f, 0.0f), 15.0f);
    EXPECT_TRUE(chaserAgent->isStopped);
    world.Step(kFrame);
    // Just one frame after the push, long before the 0.5 s are over, the chase has released the
    // agent and sent it back to the player.
    EXPECT_FALSE(chaserAgent->isStopped);
    EXPECT_NEAR(chaserAgent->destination().x, -10.0f, 0.1f);
}

// Neither enemy has a destination, so any velocity at all would have to come from the push.
TEST_F(EnemyAITest, BossesAndTheDeadAreNotKnockedBack) {
    BakeFloor();
    VREnemyAI& boss = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) { ai.isBoss = true; });
    VREnemyAI& dead = MakeEnemy(Vector3(4.0f, 0.0f, 0.0f));
    world.Step(kFrame);
    dead.Die();
    for (VREnemyAI* enemy : {&boss, &dead}) {
        enemy->ApplyKnockback(enemy->transform().position() - Vector3(1.0f, 0.0f, 0.0f), 15.0f);
        EXPECT_EQ(Magnitude(enemy->GetComponent<NavMeshAgent>()->velocity()), 0.0f);
    }
}

// ---------------------------------------------------------------- end of session

TEST_F(EnemyAITest, TheEndOfTheSessionSendsEachReasonToItsState) {
    struct Case {
        EndGameReason reason;
        EnemyState state;
        const char* trigger;
    };
    const Case cases[] = {
        {EndGameReason::PlayerDied, EnemyState::Celebrating, "Celebrate"},
        {EndGameReason::TimeOutLoss, EnemyState::Celebrating, "Celebrate"},
        {EndGameReason::SurvivalWin, EnemyState::Slaughter, "Slaughter"},
        {EndGameReason::LevelCompleted, EnemyState::Perplexity, "Perplexity"},
    };
    BakeFloor();
    // At 8 m the enemy is still on its way, so a stopped agent is the work of the session's end
    // and not of an attack.
    MakePlayer(Vector3(8.0f, 0.0f, 0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) { ai.attacksAlways = true; });
        VREnemyAI& dead = MakeEnemy(Vector3(0.0f, 0.0f, 3.0f));
        world.Step(kFrame);
        dead.Die();
        enemy.TriggerEndGameBehavior(c.reason);
        dead.TriggerEndGameBehavior(c.reason);
        EXPECT_EQ(enemy.currentState, c.state);
        EXPECT_EQ(dead.currentState, EnemyState::Dead);
        EXPECT_TRUE(enemy.GetComponent<NavMeshAgent>()->isStopped);
        EXPECT_EQ(CountOf(enemy.GetComponent<Animator>()->triggerHistory(), c.trigger), 1);
        // A dead enemy keeps its state but still receives the animation trigger.
        EXPECT_EQ(CountOf(dead.GetComponent<Animator>()->triggerHistory(), c.trigger), 1);
        enemy.TriggerEndGameBehavior(c.reason);  // already there: plays again, stays
        EXPECT_EQ(CountOf(enemy.GetComponent<Animator>()->triggerHistory(), c.trigger), 2);
        // One more frame shows that the enemy's own update does not set the agent moving again.
        world.Step(kFrame);
        EXPECT_TRUE(enemy.GetComponent<NavMeshAgent>()->isStopped);
        // Takes both enemies out of the scene, since the next case puts new ones on the same
        // spots.
        enemy.gameObject().SetActive(false);
        dead.gameObject().SetActive(false);
    }
}

TEST_F(EnemyAITest, WithoutAnAnimatorTheEndOfTheSessionOnlyStopsTheAgent) {
    BakeFloor();
    VREnemyAI& enemy = MakeEnemy(
        Vector3(0.0f), [](VREnemyAI& ai) { ai.attacksAlways = true; }, EnemyParts{.animator = false});
    world.Step(kFrame);
    enemy.TriggerEndGameBehavior(EndGameReason::PlayerDied);
    // The change of state depends on the animator as well, so the enemy stays in Chasing even
    // though its agent has been halted.
    EXPECT_EQ(enemy.currentState, EnemyState::Chasing);
    EXPECT_TRUE(enemy.GetComponent<NavMeshAgent>()->isStopped);
}

// ---------------------------------------------------------------- attack and break

TEST_F(EnemyAITest, TheAttackAndBreakCycleAlternatesAndEndsWithTheSession) {
    BakeFloor(80.0f);
    // The player is far enough away that the enemy is still chasing in every attack phase and
    // never gets within striking range.
    MakePlayer(Vector3(35.0f, 0.0f, 0.0f));
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) {
        ai.attacksAlways = true;
        ai.takeBreaks = true;
    });
    auto expectAt = [&](float until, EnemyState state, bool onBreak) {
        // Steps to an absolute time. The small margin keeps a rounding error from adding one frame
        // too many.
        while (world.time() < until - 1e-4f)
            world.Step(0.25f);
        EXPECT_EQ(enemy.currentState, state) << "at " << world.time();
        EXPECT_EQ(enemy.isOnBreak(), onBreak) << "at " << world.time();
    };
    expectAt(4.75f, EnemyState::Chasing, false);
    // The enemy attacks for about 5 s and rests for about 3 s. The checks keep half a second or
    // less from each change, so they do not depend on the exact frame in which it happens.
    expectAt(5.5f, EnemyState::Idle, true);
    EXPECT_TRUE(enemy.GetComponent<NavMeshAgent>()->isStopped);
    expectAt(8.0f, EnemyState::Idle, true);
    expectAt(8.5f, EnemyState::Chasing, false);

    enemy.TriggerEndGameBehavior(EndGameReason::PlayerDied);
    const int idles = CountOf(enemy.GetComponent<Animator>()->triggerHistory(), "Idle");
    // More than two further cycles would fit before 30 s. No new "Idle" trigger shows that the
    // cycle has ended and is not merely hidden by the state.
    expectAt(30.0f, EnemyState::Celebrating, false);
    EXPECT_EQ(CountOf(enemy.GetComponent<Animator>()->triggerHistory(), "Idle"), idles);
}

// ---------------------------------------------------------------- companions

TEST_F(EnemyAITest, SpellProjectilesHurtByTheirTag) {
    struct Case {
        const char* tag;
        float damage;
    };
    const Case cases[] = {
        {"Fireball", 50.0f}, {"IceShard", 30.0f}, {"LightBlast", 75.0f}, {"Untagged", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        VREnemyAI& enemy = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) {
            ai.attacksAlways = true;
            ai.isBoss = true;  // no retreat
            // Even the strongest spell takes only 75 points, so the enemy survives every case.
            ai.health = 200.0f;
        });
        auto& handler = enemy.gameObject().AddComponent<game::EnemyHealthHandler>();
        world.Step(kFrame);
        GameObject& spell = world.CreateGameObject("Spell");
        spell.SetTag(c.tag);
        auto& collider = spell.AddComponent<BoxCollider>();
        // The handler is called directly, so the spell needs neither a position nor a physics
        // step.
        handler.OnTriggerEnter(collider);
        EXPECT_EQ(enemy.health, 200.0f - c.damage);
        // The log is not cleared between cases; the tag at the end of the text keeps their
        // messages apart. An unknown tag leaves no message at all.
        EXPECT_EQ(world.log().Contains(std::string("<color=cyan>[BRIDGE]</color> Predator hit by ") + c.tag),
                  c.damage > 0.0f);
    }
    EXPECT_TRUE(
        world.log().Contains("<color=cyan>[BRIDGE]</color> Predator hit by Fireball. Damage applied: 50"));
}

TEST_F(EnemyAITest, ADeadEnemyIgnoresSpells) {
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f));
    auto& handler = enemy.gameObject().AddComponent<game::EnemyHealthHandler>();
    world.Step(kFrame);
    enemy.Die();
    GameObject& spell = world.CreateGameObject("Spell");
    spell.SetTag("Fireball");
    handler.OnTriggerEnter(spell.AddComponent<BoxCollider>());
    // The dead enemy is recognised before anything is logged, so the message is missing as well as
    // the damage.
    EXPECT_FALSE(world.log().Contains("[BRIDGE]"));
}

TEST_F(EnemyAITest, AnEnemyMissileFliesStraightAndEndsOnThePlayerTheDefaultLayerOrItsLifetime) {
    struct Case {
        const char* tag;
        int layer;
        bool ends;
    };
    // Each case isolates one cause: the tag away from the default layer, the default layer without
    // the tag, and neither, where only the lifetime can end the flight.
    const Case cases[] = {{"Player", 2, true}, {"Untagged", 0, true}, {"Untagged", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on layer " + std::to_string(c.layer));
        GameObject& go = world.CreateGameObject("Missile");
        // A quarter turn about the vertical axis points the missile along positive x. It covers
        // 2.5 m in the first 0.25 s, which is 10 m/s.
        go.transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
        auto& missile = go.AddComponent<game::VREnemyProjectile>();
        Ref<GameObject> ref(go);
        world.Step(0.25f);
        EXPECT_NEAR(go.transform().position().x, 2.5f, 1e-4f);
        GameObject& other = world.CreateGameObject("Other");
        other.SetTag(c.tag);
        other.SetLayer(c.layer);
        missile.OnTriggerEnter(other.AddComponent<BoxCollider>());
        // The removal is checked after a further frame and not directly after the contact.
        world.Step(0.25f);
        EXPECT_EQ(!ref, c.ends);
        // By now 5.5 s have passed since the launch, so the missile that hit nothing is gone too.
        world.Run(5.0f, 0.25f);
        EXPECT_FALSE(ref);
    }
}

// Only the object's name receives the number, which keeps equal names apart. The enemyName stays
// plain.
TEST_F(EnemyAITest, AssignNameRenamesTheObjectWithItsInstanceNumber) {
    GameObject& go = world.CreateGameObject("Enemy");
    auto& identity = go.AddComponent<VREnemyIdentity>();
    identity.AssignName("Viper");
    EXPECT_EQ(identity.enemyName, "Viper");
    EXPECT_EQ(go.name(), "Viper_" + std::to_string(go.GetInstanceID()));
}

}  // namespace
