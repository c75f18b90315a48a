/*
 * Drives the boss spawner, the walkable point search and the random object spawner inside a
 * simulated world and checks what they create, where and when. The tests set a spawner's public
 * fields, call TriggerSpawn or let it start by itself, then advance the clock with Step or Run,
 * because delays, intervals and effect lifetimes pass only while the world is stepped. SpawnerTest
 * holds the searches that both spawner fixtures use to count and locate the results. There is no
 * walkable mesh until a test calls BakeFloor, and several tests leave that call out to reach the
 * fallback position.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "EnemyFixtures.h"
#include "combat/VRBossSpawner.h"
#include "combat/VRPredatorSpawner.h"
#include "combat/VRRandomObjectSpawner.h"
#include "combat/WalkablePoint.h"
#include "engine/RandomSource.h"

using namespace enemytest;
using game::VRBossSpawner;
using game::VRRandomObjectSpawner;

namespace {

// A quarter of a second is exact in binary, so sums such as 1.75 or 2.25 carry no rounding error
// and a delay ends in a predictable frame.
constexpr float kFrame = 0.25f;

struct SpawnerTest : CombatWorld {
    // Matches by substring, so "(Clone)" alone finds the copies of every template, while
    // "Crate(Clone)" leaves out the template "Crate". Objects with a parent are skipped, so a copy
    // with child parts counts once.
    std::vector<GameObject*> CopiesOf(const std::string& name) {
        std::vector<GameObject*> found;
        world.ForEachObject(
            [&](GameObject& go) {
                if (go.name().find(name) != std::string::npos && go.transform().parent() == nullptr)
                    found.push_back(&go);
            },
            false);
        return found;
    }

    // Looks at the flag on the component and not at the name. The list is built anew on each call,
    // so a count taken earlier does not follow later spawns.
    std::vector<VREnemyAI*> Bosses() {
        std::vector<VREnemyAI*> bosses;
        for (VREnemyAI* ai : world.FindObjectsOfType<VREnemyAI>())
            if (ai->isBoss) bosses.push_back(ai);
        return bosses;
    }

    // Accepts a point when the mesh lies within 5 cm of it, which leaves room for small height
    // differences but not for a point beside the floor.
    bool OnMesh(const Vector3& p) {
        NavMeshHit hit;
        return world.Service<NavMesh>().SamplePosition(p, hit, 0.05f, NavMesh::AllAreas);
    }
};

// The members are built before SetUp runs and draw on the world of the base class, which exists by
// then. The spawner does nothing until a test triggers it.
struct BossSpawnerTest : SpawnerTest {
    GameObject& bossTemplate = MakeEnemyTemplate("Brute");
    GameObject& pivot = world.CreateGameObject("Pivot");
    VRBossSpawner& spawner = world.CreateGameObject("BossSpawner").AddComponent<VRBossSpawner>();

    void SetUp() override {
        // The pivot lies about 5.66 m from the origin. A boss left at the origin would therefore
        // fail the 5 m limit checked in the first test.
        pivot.transform().SetPosition(Vector3(4.0f, 0.0f, 4.0f));
        spawner.bossPrefabs = {&bossTemplate};
        spawner.spawnPivots = {&pivot.transform()};
    }
};

TEST_F(BossSpawnerTest, ABossIsNamedMarkedAndPlacedOnTheMeshNearItsPivot) {
    BakeFloor();
    // A full ordinary attack roster does not hold a boss back.
    auto& predators = world.CreateGameObject("Predators").AddComponent<game::VRPredatorSpawner>();
    predators.maxSimultaneousAttackers = 0;
    // Pushes the first ordinary wave far past the end of the test, so the predator spawner
    // contributes only its limit of zero attackers.
    predators.waveStartDelay = 1000.0f;
    world.Step(kFrame);

    spawner.TriggerSpawn();
    const auto bosses = Bosses();
    ASSERT_EQ(bosses.size(), 1u);
    VREnemyAI& boss = *bosses[0];
    const std::string name = boss.GetComponent<VREnemyIdentity>()->enemyName;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    ASSERT_EQ(name.rfind("BOSS ", 0), 0u) << name;
    // Skips the five characters of "BOSS ". If no number followed, stoi would throw and the test
    // would fail.
    const int number = std::stoi(name.substr(5));
    EXPECT_GE(number, 100);
    EXPECT_LE(number, 998);
    EXPECT_EQ(boss.gameObject().name(), name + "_" + std::to_string(boss.gameObject().GetInstanceID()));

    const Vector3 at = boss.transform().position();
    EXPECT_TRUE(OnMesh(at));
    EXPECT_LE(glm::length(at - pivot.transform().position()), 3.0f + 2.0f);
    // The turn about the vertical axis is left open; the other two angles must be zero so that the
    // boss stands upright.
    const Vector3 euler = EulerAngles(boss.transform().rotation());
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);

    world.Step(kFrame);
    EXPECT_EQ(boss.currentState, EnemyState::Chasing);
}

// No floor is baked here, so the search for a point finds nothing. The fallback is the pivot
// itself, which is why the positions are compared exactly.
TEST_F(BossSpawnerTest, WithoutAWalkablePointTheBossStandsOnThePivot) {
    spawner.TriggerSpawn();
    ASSERT_EQ(Bosses().size(), 1u);
    EXPECT_EQ(Bosses()[0]->transform().position(), pivot.transform().position());
}

TEST_F(BossSpawnerTest, ItFiresOnceOnlyWhileActiveAndAfterItsDelay) {
    spawner.isSpawnerActive = false;
    spawner.TriggerSpawn();
    // A call on an inactive spawner must not use up its single run, otherwise the later trigger
    // would have no effect.
    EXPECT_FALSE(spawner.hasTriggered());
    EXPECT_TRUE(Bosses().empty());

    spawner.isSpawnerActive = true;
    spawner.spawnDelay = 2.0f;
    spawner.TriggerSpawn();
    spawner.SetEnabled(false);  // the game manager's end switch does not cancel the waiting sequence
    spawner.TriggerSpawn();
    // The run ends at 1.75 s, before the 2 s delay is over; the next half second carries it to
    // 2.25 s. One boss, not two, shows that the second call during the wait was dropped.
    world.Run(1.75f, kFrame);
    EXPECT_TRUE(Bosses().empty());
    world.Run(0.5f, kFrame);
    EXPECT_EQ(Bosses().size(), 1u);
    spawner.TriggerSpawn();
    world.Run(3.0f, kFrame);
    EXPECT_EQ(Bosses().size(), 1u);
}

TEST_F(BossSpawnerTest, TheCountIsDrawnFromTheRangeWithBothEnds) {
    std::set<size_t> counts;
    for (int run = 0; run < 20; ++run) {
        // A spawner fires only once, so each run needs a new one.
        auto& each = world.CreateGameObject("Each").AddComponent<VRBossSpawner>();
        each.bossPrefabs = spawner.bossPrefabs;
        each.spawnPivots = spawner.spawnPivots;
        each.bossCountRange = {2, 3};
        const size_t before = Bosses().size();
        each.TriggerSpawn();
        // Bosses of earlier runs stay in the world, hence the difference. The set drops repeats,
        // so the comparison below demands that 2 and 3 both occur and that nothing else does.
        counts.insert(Bosses().size() - before);
    }
    EXPECT_EQ(counts, (std::set<size_t>{2, 3}));
}

TEST_F(BossSpawnerTest, TheEffectAppearsAtEachBossAndGoesAfterTwoSeconds) {
    GameObject& flash = MakeTemplate("Flash");
    spawner.spawnVFX = &flash;
    spawner.bossPrefabs.clear();  // nothing to spawn, so no effect either
    spawner.TriggerSpawn();
    EXPECT_TRUE(CopiesOf("Flash(Clone)").empty());

    auto& second = world.CreateGameObject("Second").AddComponent<VRBossSpawner>();
    second.bossPrefabs = {&bossTemplate};
    second.spawnPivots = spawner.spawnPivots;
    second.spawnVFX = &flash;
    second.TriggerSpawn();
    const auto effects = CopiesOf("Flash(Clone)");
    ASSERT_EQ(effects.size(), 1u);
    // The reference turns false once the object is destroyed, whereas the raw pointer would dangle
    // after the effect is removed.
    Ref<GameObject> effect(effects[0]);
    EXPECT_EQ(effect->transform().position(), Bosses()[0]->transform().position());
    world.Run(1.75f, kFrame);
    EXPECT_TRUE(effect);
    world.Run(0.5f, kFrame);
    EXPECT_FALSE(effect);
}

// The number of random draws is part of the behaviour: leaving the loop early would shift every
// later value of the shared generator. A second generator with the same seed makes the same number
// of draws, and the next value of both must agree.
TEST_F(SpawnerTest, EveryWalkableAttemptDrawsItsPointEvenWithoutAMesh) {
    for (int attempts : {10, 30}) {
        SCOPED_TRACE(attempts);
        world.random().Seed(7);
        EXPECT_EQ(game::RandomWalkablePoint(Vector3(1.0f, 0.0f, 2.0f), 3.0f, attempts),
                  Vector3(1.0f, 0.0f, 2.0f));
        RandomSource replay(7);
        for (int i = 0; i < attempts; ++i)
            replay.InsideUnitSphere();
        EXPECT_EQ(world.random().NextU32(), replay.NextU32());
    }
}

// ---------------------------------------------------------------- random objects

struct RandomObjectSpawnerTest : SpawnerTest {
    GameObject& crate = MakeTemplate("Crate");
    GameObject& barrel = MakeTemplate("Barrel");

    // The fields are filled in the same Build call that adds the component, so they are in place
    // when the first Step starts the spawner. Build must run the function before it returns, since
    // the pointer is dereferenced right after.
    VRRandomObjectSpawner& MakeScatter(const std::function<void(VRRandomObjectSpawner&)>& configure) {
        VRRandomObjectSpawner* spawner = nullptr;
        world.Build([&] {
            spawner = &world.CreateGameObject("Scatter").AddComponent<VRRandomObjectSpawner>();
            configure(*spawner);
        });
        return *spawner;
    }
};

TEST_F(RandomObjectSpawnerTest, WithoutAnIntervalARunCreatesEverythingInOneFrameOnTheMesh) {
    BakeFloor();
    VRRandomObjectSpawner& spawner = MakeScatter([&](VRRandomObjectSpawner& s) {
        s.spawnRadius = 8.0f;
        // The entry with a count of zero sits between two others to show that it yields nothing
        // and does not end the run: 3 crates and 2 barrels are expected.
        s.itemsToSpawn = {{"crates", &crate, 3}, {"none", &barrel, 0}, {"barrels", &barrel, 2}};
    });
    world.Step(kFrame);
    EXPECT_FALSE(spawner.isSpawning());
    EXPECT_EQ(CopiesOf("Crate(Clone)").size(), 3u);
    EXPECT_EQ(CopiesOf("Barrel(Clone)").size(), 2u);
    for (GameObject* go : CopiesOf("(Clone)")) {
        EXPECT_TRUE(OnMesh(go->transform().position()));
        EXPECT_LE(glm::length(go->transform().position()), 8.0f + 2.0f);
    }
}

TEST_F(RandomObjectSpawnerTest, NothingWalkableStacksTheObjectsOnTheCentre) {
    GameObject& centre = world.CreateGameObject("Centre");
    centre.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    MakeScatter([&](VRRandomObjectSpawner& s) {
        // The spawner stays at the origin, so the expected position can come only from this
        // centre.
        s.centerPoint = &centre.transform();
        s.itemsToSpawn = {{"crates", &crate, 2}};
    });
    world.Step(kFrame);
    for (GameObject* go : CopiesOf("Crate(Clone)"))
        EXPECT_EQ(go->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(RandomObjectSpawnerTest, TheIntervalIsTakenPerUnitEvenWithoutATemplate) {
    VRRandomObjectSpawner& spawner = MakeScatter([&](VRRandomObjectSpawner& s) {
        // With the automatic start off, the run begins at the call to TriggerSpawn and its start
        // time is known.
        s.spawnOnStart = false;
        s.startDelay = 1.0f;
        s.spawnInterval = 1.0f;
        s.itemsToSpawn = {{"ghosts", nullptr, 2}, {"crates", &crate, 2}};
    });
    world.Step(kFrame);
    EXPECT_FALSE(spawner.isSpawning());
    spawner.TriggerSpawn();
    const float start = world.time();
    spawner.TriggerSpawn();  // ignored during a run
    EXPECT_TRUE(spawner.isSpawning());
    // Delay 1 s, two empty units of 1 s each, then the crates at 3 s and 4 s.
    world.Run(2.75f, kFrame);
    EXPECT_TRUE(CopiesOf("Crate(Clone)").empty());
    world.Run(0.25f, kFrame);
    EXPECT_EQ(CopiesOf("Crate(Clone)").size(), 1u);
    world.Run(1.0f, kFrame);
    EXPECT_EQ(CopiesOf("Crate(Clone)").size(), 2u);
    world.Run(1.0f, kFrame);
    EXPECT_FALSE(spawner.isSpawning());
    // The wait also follows the last unit: 1 s delay plus four units of 1 s gives 5 s, although
    // the last crate appears at 4 s.
    EXPECT_NEAR(world.time() - start, 5.0f, 1e-4f);

    spawner.TriggerSpawn();  // a finished run can be triggered again
    // In the second run the first crate comes 3 s after the trigger and makes three in all. The
    // stop at 3.5 s comes before the one due at 4 s, which must never appear.
    world.Run(3.5f, kFrame);
    EXPECT_EQ(CopiesOf("Crate(Clone)").size(), 3u);
    spawner.StopSpawning();
    EXPECT_FALSE(spawner.isSpawning());
    world.Run(5.0f, kFrame);
    EXPECT_EQ(CopiesOf("Crate(Clone)").size(), 3u);
}

}  // namespace
