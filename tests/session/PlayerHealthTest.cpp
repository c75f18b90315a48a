/*
 * Steps a small world in quarter-second frames to check damage, healing, invulnerability and
 * death, and then hits on single body parts. A hit enters through a part's trigger, passes with
 * the part's multiplier to the player's health, and from there shows on the wrist display and, at
 * zero, ends the game through the game manager. Ordinary hits and the special aura share one
 * invulnerability flag, so the tests use Frames to decide whether a window is still open when the
 * next call comes. The body part tests build on the player fixture, so their hits act on a live
 * player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "session/VRBodyPart.h"
#include "session/VRGameManager.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"

namespace game {
namespace {
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::LogType;
using engine::Vector3;

// A quarter second is exact in binary floating point, so sums of frames land on 0.5, 1 and 2
// seconds without rounding error.
constexpr float kFrame = 0.25f;
// The tests count this line to show that death is reported once, or not at all when there is no
// manager.
constexpr const char* kDeathLine = "[GAME MANAGER] Player HP 0 -> GAME OVER";

class PlayerHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            wrist = &world.CreateGameObject("Wrist").AddComponent<VRWristDisplayManager>();
            aura = &world.CreateGameObject("Aura");
            loop = &world.CreateGameObject("AuraLoop").AddComponent<AudioSource>();
            loop->clip = AudioClip::Create("hum", 4.0f);
            loop->loop = true;
            auto& player = world.CreateGameObject("Player");
            // Away from the origin, so a sound placed at the player can be told from one left at a
            // default position.
            player.transform().SetPosition(Vector3(0.0f, 1.0f, 3.0f));
            health = &player.AddComponent<VRPlayerHealth>();
            health->uiManager = wrist;
            health->invincibilityAura = aura;
            health->auraLoopSource = loop;
            health->auraActivationSound = activation;
            health->currentHealth = 12.0f;  // start puts it back to the maximum
            manager = &world.CreateGameObject("GameManager").AddComponent<VRGameManager>();
        });
        // The first frame lets the components start, so each test begins at 100 health with the
        // aura hidden.
        world.Step(kFrame);
    }

    // Moves time on by count quarter seconds: Frames(4) is one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }

    engine::World world;
    // Created with the fixture object, before SetUp runs, so it is ready when SetUp hands it to
    // the health component.
    std::shared_ptr<AudioClip> activation = AudioClip::Create("aura", 1.0f);
    VRWristDisplayManager* wrist = nullptr;
    GameObject* aura = nullptr;
    AudioSource* loop = nullptr;
    VRPlayerHealth* health = nullptr;
    VRGameManager* manager = nullptr;
};

TEST_F(PlayerHealthTest, StartRestoresFullHealthAndHidesTheAura) {
    EXPECT_EQ(VRPlayerHealth::Instance->get(), health);
    EXPECT_EQ(health->currentHealth, 100.0f);
    EXPECT_FALSE(aura->activeSelf());
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(health->isInvulnerable);
}

TEST_F(PlayerHealthTest, HitTakesAmountTimesMultiplierAndShowsOnTheWrist) {
    health->TakeDamage(10.0f, 1.5f);
    // 10 times 1.5 takes 15 from 100.
    EXPECT_EQ(health->currentHealth, 85.0f);
    EXPECT_EQ(wrist->currentHealth, 85.0f);
    EXPECT_TRUE(health->isInvulnerable);
}

TEST_F(PlayerHealthTest, HitsWithinTheInvulnerabilityWindowAreIgnored) {
    health->TakeDamage(10.0f, 1.0f);
    Frames(1);  // 0.25 s later
    health->TakeDamage(10.0f, 1.0f);
    // Only the first hit counts, giving 90; the one at 0.25 s falls inside the window.
    EXPECT_EQ(health->currentHealth, 90.0f);
    Frames(1);  // 0.5 s: the window is over
    EXPECT_FALSE(health->isInvulnerable);
    health->TakeDamage(10.0f, 1.0f);
    EXPECT_EQ(health->currentHealth, 80.0f);
}

TEST_F(PlayerHealthTest, DamageEqualToTheRemainingHealthKillsOnce) {
    health->TakeDamage(60.0f, 1.0f);
    // Waits out the window of the first hit, which would otherwise swallow the killing one.
    Frames(2);
    // 20 times 2 is 40, exactly what is left after the first 60, so reaching zero must count as
    // death without going below it.
    health->TakeDamage(20.0f, 2.0f);
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_EQ(wrist->currentHealth, 0.0f);
    EXPECT_FALSE(health->isInvulnerable);  // death starts no window
    EXPECT_TRUE(manager->IsGameOver());

    // The flag is false here, so no window protects the player; this hit has to be refused because
    // the player is already dead, or the death line would appear twice.
    health->TakeDamage(5.0f, 1.0f);
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_EQ(world.log().Count(kDeathLine), 1);
}

TEST_F(PlayerHealthTest, LethalHazardKillsFromFullHealthUnlessInvulnerable) {
    health->StartSpecialInvulnerability(1.0f);
    health->TakeDamage(9999.0f, 1.0f);
    EXPECT_EQ(health->currentHealth, 100.0f);
    // Four frames use up the one second of invulnerability, so the same hazard now kills. Health
    // stops at 0 instead of falling to -9899.
    Frames(4);
    health->TakeDamage(9999.0f, 1.0f);
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_EQ(world.log().Count(kDeathLine), 1);
}

TEST_F(PlayerHealthTest, WithoutAGameManagerDeathOnlyStopsDamage) {
    world.Destroy(&manager->gameObject());
    // One frame passes so the manager is gone before the lethal hit arrives.
    Frames(1);
    health->TakeDamage(150.0f, 1.0f);
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_FALSE(world.log().Contains(kDeathLine));
}

TEST_F(PlayerHealthTest, HealStopsAtTheMaximumAndDoesNotTestForDeath) {
    health->TakeDamage(30.0f, 1.0f);
    health->Heal(10.0f);
    // 100 less 30 plus 10. Healing works during the window that the hit opened. The next 50 would
    // make 130 and is capped at 100.
    EXPECT_EQ(health->currentHealth, 80.0f);
    EXPECT_EQ(wrist->currentHealth, 80.0f);
    health->Heal(50.0f);
    EXPECT_EQ(health->currentHealth, 100.0f);

    // Written directly instead of through TakeDamage, so no death has been handled; Heal simply
    // adds 5 to the 0.
    health->currentHealth = 0.0f;
    health->Heal(5.0f);
    EXPECT_EQ(health->currentHealth, 5.0f);
}

TEST_F(PlayerHealthTest, SpecialInvulnerabilityShowsTheAuraForItsDuration) {
    health->StartSpecialInvulnerability(1.0f);
    EXPECT_TRUE(health->isInvulnerable);
    EXPECT_TRUE(aura->activeSelf());
    EXPECT_TRUE(loop->isPlaying());
    // The activation sound is a positional one-shot at the player.
    GameObject* shot = world.Find("One shot audio");
    // Ends the test here when the sound object is missing, since the next line dereferences it.
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->transform().position(), Vector3(0.0f, 1.0f, 3.0f));

    // Three frames make 0.75 s, still inside the one second; the fourth reaches its end, where
    // aura, loop and flag all go off together.
    Frames(3);
    EXPECT_TRUE(aura->activeSelf());
    Frames(1);
    EXPECT_FALSE(aura->activeSelf());
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(health->isInvulnerable);
}

TEST_F(PlayerHealthTest, ASecondSpecialInvulnerabilityRestartsTheTimer) {
    health->StartSpecialInvulnerability(1.0f);
    Frames(3);
    // Restarting at 0.75 s moves the end from 1.0 s to 1.75 s. After three more frames the clock
    // is at 1.5 s, so the aura must still show, and one further frame ends it.
    health->StartSpecialInvulnerability(1.0f);
    Frames(3);  // past the first one's end, which must not run
    EXPECT_TRUE(aura->activeSelf());
    EXPECT_TRUE(health->isInvulnerable);
    Frames(1);
    EXPECT_FALSE(aura->activeSelf());
    EXPECT_FALSE(health->isInvulnerable);
}

TEST_F(PlayerHealthTest, HitWindowEndingDuringTheAuraClearsTheSharedFlag) {
    health->TakeDamage(10.0f, 1.0f);
    health->StartSpecialInvulnerability(2.0f);
    // Half a second ends the hit window but leaves 1.5 s of the aura, so a visible aura does not
    // by itself mean that the flag is set.
    Frames(2);
    EXPECT_TRUE(aura->activeSelf());
    EXPECT_FALSE(health->isInvulnerable);
}

class BodyPartTest : public PlayerHealthTest {
protected:
    // Builds a part without a collider, so tests that call OnTriggerEnter themselves get no extra
    // hits from physics. The object's name, Head, is what the hit message reports.
    VRBodyPart& MakePart(float multiplier, bool parry = false) {
        auto& object = world.CreateGameObject("Head");
        object.transform().SetPosition(Vector3(0.0f, 1.7f, 0.0f));
        auto& part = object.AddComponent<VRBodyPart>();
        part.damageMultiplier = multiplier;
        part.isParryZone = parry;
        part.audioSource = &object.AddComponent<AudioSource>();
        part.impactSound = impact;
        part.hitEffectPrefab = &effect;
        return part;
    }
    // The tag decides whether a part treats the collider as an attack. The world owns the object,
    // and the reference is only borrowed.
    engine::Collider& Attack(const std::string& tag) {
        auto& object = world.CreateGameObject("Claw");
        object.SetTag(tag);
        return object.AddComponent<engine::BoxCollider>();
    }

    std::shared_ptr<AudioClip> impact = AudioClip::Create("impact", 0.5f);
    // Uses the world of the base fixture, which is already built because base classes are
    // constructed first. The original stays in the world as Spark, so searches for Spark(Clone)
    // find only spawned copies.
    GameObject& effect = world.CreateGameObject("Spark");
};

TEST_F(BodyPartTest, EnemyAttackHurtsWithThePartsMultiplierAndPlaysFeedback) {
    VRBodyPart& part = MakePart(3.0f);
    part.OnTriggerEnter(Attack("EnemyAttack"));
    // The attack deals 1 point before the multiplier, so 3 leaves 97. The same rule gives 99 and
    // 98 in the tests below.
    EXPECT_EQ(health->currentHealth, 97.0f);
    EXPECT_TRUE(world.log().Contains(LogType::Log,
                                     "<color=red>[PLAYER HIT]</color> Hit on: Head | Damage received!"));
    ASSERT_EQ(part.audioSource->playedOneShots().size(), 1u);
    EXPECT_EQ(part.audioSource->playedOneShots()[0].clip, impact);
    GameObject* spark = world.Find("Spark(Clone)");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->transform().position(), Vector3(0.0f, 1.7f, 0.0f));
    EXPECT_FALSE(world.log().Contains("Attack Parried!"));

    // The effect is still there at 1.75 s and gone by 2.25 s, so its lifetime ends between the two
    // checks.
    Frames(7);  // 1.75 s
    EXPECT_NE(world.Find("Spark(Clone)"), nullptr);
    Frames(2);
    EXPECT_EQ(world.Find("Spark(Clone)"), nullptr);
}

TEST_F(BodyPartTest, OtherTagsDoNothing) {
    VRBodyPart& part = MakePart(1.0f);
    // This tag is only the beginning of EnemyAttack, so a match on part of the name would fail
    // here.
    part.OnTriggerEnter(Attack("Enemy"));
    EXPECT_EQ(health->currentHealth, 100.0f);
    EXPECT_TRUE(part.audioSource->playedOneShots().empty());
    EXPECT_EQ(world.Find("Spark(Clone)"), nullptr);
}

TEST_F(BodyPartTest, FeedbackAndParryAlsoWhileInvulnerable) {
    VRBodyPart& part = MakePart(1.0f, true);
    engine::Collider& claw = Attack("EnemyAttack");
    part.OnTriggerEnter(claw);
    // No frame passes between the two calls, so the second hit falls inside the window and costs
    // no health. Its sound, hit message and parry message still come, which is why those counts
    // are 2 while health drops by 1.
    part.OnTriggerEnter(claw);
    EXPECT_EQ(health->currentHealth, 99.0f);
    EXPECT_EQ(part.audioSource->playedOneShots().size(), 2u);
    EXPECT_EQ(world.log().Count("Attack Parried!"), 2);
    EXPECT_EQ(world.log().Count("[PLAYER HIT]"), 2);
}

TEST_F(BodyPartTest, WithoutPlayerHealthOnlyTheFeedbackPlays) {
    VRBodyPart& part = MakePart(1.0f);
    world.Destroy(&health->gameObject());
    Frames(1);
    part.OnTriggerEnter(Attack("EnemyAttack"));
    // The hit message depends on a living player health component; the impact sound does not.
    EXPECT_FALSE(world.log().Contains("[PLAYER HIT]"));
    EXPECT_EQ(part.audioSource->playedOneShots().size(), 1u);
}

TEST_F(BodyPartTest, AnAttackVolumeMovingIntoThePartHitsThroughPhysics) {
    VRBodyPart& part = MakePart(2.0f);
    auto& volume = part.gameObject().AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(Vector3(0.3f));
    engine::Collider& claw = Attack("EnemyAttack");
    claw.transform().SetPosition(Vector3(0.0f, 1.7f, 2.0f));
    auto& body = claw.gameObject().AddComponent<engine::Rigidbody>();
    // Kinematic, so the claw stays where the test puts it and moves only when its transform is
    // set.
    body.SetIsKinematic(true);
    // With the claw 2 units away this frame must do no damage, which shows that the later loss
    // comes from the overlap and not from the setup.
    Frames(1);
    EXPECT_EQ(health->currentHealth, 100.0f);
    claw.transform().SetPosition(Vector3(0.0f, 1.7f, 0.0f));
    Frames(1);
    EXPECT_EQ(health->currentHealth, 98.0f);
}

}  // namespace
}  // namespace game
