/*
 * Runs a predator spawner in a stepped world and checks its timetable, portals, placement, naming,
 * attack permissions and pacing. MakeSpawner builds the component with one enemy template and a
 * test's overrides; RunUntil and CountIn then advance game time and read the active enemies. The
 * spawner starts on the first step, so tests with exact times step once and measure from there. By
 * default attempts come 3 s apart after a 2 s delay, with up to five enemies on screen and three
 * attacking; tests that need a spawn at once set the delay to zero.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "EnemyFixtures.h"
#include "combat/VRPredatorSpawner.h"
#include "engine/render/Camera.h"
#include "support/CaseNames.h"

using namespace enemytest;
using game::PacingMode;
using game::VRPredatorSpawner;

namespace {

constexpr float kFrame = 0.25f;  // exact in binary: game times stay exact

struct PredatorSpawnerTest : CombatWorld {
    GameObject& enemyTemplate = MakeEnemyTemplate("Predator", {}, EnemyParts{.agent = false});

    VRPredatorSpawner& MakeSpawner(const std::function<void(VRPredatorSpawner&)>& configure = {}) {
        VRPredatorSpawner* spawner = nullptr;
        world.Build([&] {
            GameObject& go = world.CreateGameObject("Spawner");
            spawner = &go.AddComponent<VRPredatorSpawner>();
            spawner->enemyPrefabs = {&enemyTemplate};
            // Runs after the default template is set, so a test can replace or clear enemyPrefabs.
            if (configure) configure(*spawner);
        });
        return *spawner;
    }

    // Steps until the game time reaches `t`.
    void RunUntil(float t) {
        // The slack keeps rounding in the added-up time from costing an extra step. A time already
        // passed returns at once, so successive targets must rise.
        while (world.time() < t - 1e-4f)
            world.Step(kFrame);
    }

    static int CountIn(const VRPredatorSpawner& spawner, EnemyState state) {
        int n = 0;
        for (const auto& enemy : spawner.activeEnemies())
            if (enemy && enemy->currentState == state) ++n;
        return n;
    }
};

TEST_F(PredatorSpawnerTest, SpawnInsComeEveryThreeSecondsUntilTheScreenIsFull) {
    VRPredatorSpawner& spawner = MakeSpawner();
    world.Step(kFrame);  // starts here
    const float start = world.time();
    std::vector<float> spawnTimes;
    int seen = 0;
    while (world.time() < start + 20.0f) {
        world.Step(kFrame);
        if (spawner.spawnedCount() > seen) spawnTimes.push_back(world.time() - start);
        seen = spawner.spawnedCount();
    }
    // The attempts at 17 s and 20 s find the screen full and are not counted, but the rhythm runs
    // on, which is why the next one falls at 20 + 3 = 23 s.
    EXPECT_EQ(spawnTimes, (std::vector<float>{2.0f, 5.0f, 8.0f, 11.0f, 14.0f}));
    EXPECT_EQ(spawner.activeEnemies().size(), 5u);
    EXPECT_EQ(CountIn(spawner, EnemyState::Chasing), 3);
    EXPECT_EQ(CountIn(spawner, EnemyState::Idle), 2);

    // A death frees a place at the next attempt (start + 23 s).
    spawner.activeEnemies()[0]->Die();
    RunUntil(start + 22.75f);
    EXPECT_EQ(spawner.spawnedCount(), 5);
    RunUntil(start + 23.0f);
    EXPECT_EQ(spawner.spawnedCount(), 6);
}

// With no template an attempt produces nothing, yet it still uses up the total: the attempts at 0
// s and 3 s make two, and the remaining time adds none.
TEST_F(PredatorSpawnerTest, TheLevelTotalCountsAttemptsEvenWithoutTemplates) {
    VRPredatorSpawner& spawner = MakeSpawner([](VRPredatorSpawner& s) {
        s.enemyPrefabs.clear();
        s.totalEnemiesThisLevel = 2;
        s.waveStartDelay = 0.0f;
    });
    RunUntil(20.0f);
    EXPECT_EQ(spawner.spawnedCount(), 2);
    EXPECT_TRUE(spawner.activeEnemies().empty());
}

TEST_F(PredatorSpawnerTest, ATemplateWithoutTheBehaviourIsNotListed) {
    GameObject& prop = MakeTemplate("Crate");
    VRPredatorSpawner& spawner = MakeSpawner([&](VRPredatorSpawner& s) {
        s.enemyPrefabs = {&prop};
        s.waveStartDelay = 0.0f;
    });
    RunUntil(7.0f);
    EXPECT_EQ(spawner.spawnedCount(), 3);
    EXPECT_TRUE(spawner.activeEnemies().empty());
}

TEST_F(PredatorSpawnerTest, EnemiesGrowOutOfAPortalThatFacesTheHead) {
    GameObject& head = world.CreateGameObject("Head");
    head.SetTag("MainCamera");
    head.AddComponent<Camera>();
    head.transform().SetPosition(Vector3(0.0f, 1.7f, 0.0f));
    GameObject& portalTemplate = MakeTemplate("Portal");
    VRPredatorSpawner& spawner = MakeSpawner([&](VRPredatorSpawner& s) {
        s.portalPrefab = &portalTemplate;
        s.waveStartDelay = 0.0f;
    });
    world.Step(kFrame);
    ASSERT_EQ(spawner.activeEnemies().size(), 1u);
    const float t0 = world.time();
    Ref<VREnemyAI> enemy = spawner.activeEnemies()[0];
    GameObject* portal = world.Find("Portal(Clone)");
    ASSERT_NE(portal, nullptr);
    // The portal is destroyed later in this test; the Ref turns false then, where the raw pointer
    // would dangle.
    Ref<GameObject> portalRef(portal);
    const Vector3 toHead = Normalized(head.transform().position() - portal->transform().position());
    EXPECT_GT(glm::dot(portal->transform().forward(), toHead), 0.9999f);

    struct Sample {
        float after;
        float scale;
    };
    // The scale stays zero for 0.5 s and then rises evenly over 2 s: at 2.25 s it is (2.25 - 0.5)
    // / 2 = 0.875, and at 2.5 s it is full. The samples must be in rising order because RunUntil
    // cannot go back. The portal closes 1 s after full size, at 3.5 s.
    for (const Sample& s : {Sample{0.25f, 0.0f}, Sample{0.5f, 0.0f}, Sample{1.5f, 0.5f},
                            Sample{2.25f, 0.875f}, Sample{2.5f, 1.0f}}) {
        RunUntil(t0 + s.after);
        EXPECT_FLOAT_EQ(enemy->transform().localScale().x, s.scale) << "after " << s.after;
        EXPECT_FLOAT_EQ(enemy->transform().localScale().z, s.scale) << "after " << s.after;
    }
    RunUntil(t0 + 3.25f);
    EXPECT_TRUE(portalRef);
    RunUntil(t0 + 3.5f);
    EXPECT_FALSE(portalRef);
}

// The portal is removed one second after the spawn-in's growth ends; an empty template entry grows
// nothing, so its portal goes one second after it opened. An enemy destroyed while growing ends the
// spawn-in there and leaves its portal.
struct PortalCase {
    const char* name;
    bool emptyEntry;
    bool destroyWhileGrowing;
    float portalGoneAfter;  // 0: never

    friend void PrintTo(const PortalCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from gtest's Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct PredatorPortalTest : PredatorSpawnerTest, ::testing::WithParamInterface<PortalCase> {};

TEST_P(PredatorPortalTest, APortalGoesAfterItsSpawnInUnlessItsEnemyDiedGrowing) {
    const PortalCase& c = GetParam();
    GameObject& portalTemplate = MakeTemplate("Portal");
    VRPredatorSpawner& spawner = MakeSpawner([&](VRPredatorSpawner& s) {
        if (c.emptyEntry) s.enemyPrefabs = {Ref<GameObject>()};
        s.portalPrefab = &portalTemplate;
        s.waveStartDelay = 0.0f;
        s.totalEnemiesThisLevel = 1;
    });
    world.Step(kFrame);
    const float opened = world.time();
    const Ref<GameObject> portal(world.Find("Portal(Clone)"));
    ASSERT_TRUE(portal);
    ASSERT_EQ(spawner.activeEnemies().size(), c.emptyEntry ? 0u : 1u);
    if (c.destroyWhileGrowing) {
        RunUntil(opened + 1.5f);
        world.Destroy(&spawner.activeEnemies()[0]->gameObject());
    }

    // Stops on the very step that removes the portal, so the elapsed time is the removal time, and
    // a tolerance of half a step accepts that one step alone. A portal that stays is watched for
    // 10 s.
    while (world.time() < opened + 10.0f && portal)
        world.Step(kFrame);
    if (c.portalGoneAfter > 0.0f) {
        EXPECT_FALSE(portal);
        EXPECT_NEAR(world.time() - opened, c.portalGoneAfter, kFrame / 2.0f);
    } else {
        EXPECT_TRUE(portal);
    }
    EXPECT_EQ(spawner.spawnedCount(), 1);
}

// The 3.5 s is 0.5 s of waiting, 2 s of growth and 1 s more; an empty entry skips the first two
// and leaves 1 s.
INSTANTIATE_TEST_SUITE_P(SpawnIns, PredatorPortalTest,
                         ::testing::Values(PortalCase{"EnemyGrown", false, false, 3.5f},
                                           PortalCase{"EmptyTemplateEntry", true, false, 1.0f},
                                           PortalCase{"EnemyDestroyedWhileGrowing", false, true, 0.0f}),
                         testsupport::CaseName());

TEST_F(PredatorSpawnerTest, APortalWithoutAHeadStaysUnturned) {
    GameObject& portalTemplate = MakeTemplate("Portal");
    MakeSpawner([&](VRPredatorSpawner& s) {
        s.portalPrefab = &portalTemplate;
        s.waveStartDelay = 0.0f;
    });
    world.Step(kFrame);
    GameObject* portal = world.Find("Portal(Clone)");
    ASSERT_NE(portal, nullptr);
    EXPECT_TRUE(IsApproximatelyIdentity(portal->transform().rotation()));
}

TEST_F(PredatorSpawnerTest, SpawnPositionsLieOnTheRingAtTheSpawnersHeight) {
    VRPredatorSpawner& spawner = MakeSpawner([](VRPredatorSpawner& s) { s.waveStartDelay = 1000.0f; });
    spawner.transform().SetPosition(Vector3(3.0f, 2.0f, -4.0f));
    float nearest = 100.0f, farthest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const Vector3 p = spawner.PickSpawnPosition() - spawner.transform().position();
        ASSERT_EQ(p.y, 0.0f);
        const float d = glm::length(Vector2(p.x, p.z));
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    // The ring runs from 5 m to 15 m. These two checks bound all 500 draws, with slack for float
    // rounding; the next two ask for a draw within 0.5 m of each edge, which a spawner using only
    // the middle of the ring would fail.
    EXPECT_GE(nearest, 5.0f - 1e-4f);
    EXPECT_LE(farthest, 15.0f + 1e-4f);
    EXPECT_LT(nearest, 5.5f);
    EXPECT_GT(farthest, 14.5f);
}

TEST_F(PredatorSpawnerTest, SpawnedEnemiesAreNamedFromTheirTemplateOrACallSign) {
    struct Case {
        const char* templateName;
        std::vector<std::string> callSigns;
        std::string expected;
    };
    // The template's own name wins over the call signs, then a call sign is drawn, and Unknown is
    // the last resort. A single call sign makes the random draw certain.
    const Case cases[] = {
        {"Rex", {"Alpha"}, "Rex"},
        {"", {"Viper"}, "Viper"},
        {"", {}, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GameObject& named = MakeEnemyTemplate("Named", {}, EnemyParts{.agent = false});
        named.GetComponent<VREnemyIdentity>()->enemyName = c.templateName;
        VRPredatorSpawner& spawner = MakeSpawner([&](VRPredatorSpawner& s) {
            s.enemyPrefabs = {&named};
            s.randomNames = c.callSigns;
            s.waveStartDelay = 0.0f;
        });
        world.Step(kFrame);
        ASSERT_EQ(spawner.activeEnemies().size(), 1u);
        const GameObject& enemy = spawner.activeEnemies()[0]->gameObject();
        EXPECT_EQ(enemy.GetComponent<VREnemyIdentity>()->enemyName, c.expected);
        EXPECT_EQ(enemy.name(), c.expected + "_" + std::to_string(enemy.GetInstanceID()));
        spawner.StopSpawning();
    }
}

// ---------------------------------------------------------------- permissions

TEST_F(PredatorSpawnerTest, ADeathHandsThePermissionOnToOneWaitingEnemyAfterItsDelay) {
    VRPredatorSpawner& spawner = MakeSpawner([](VRPredatorSpawner& s) {
        s.maxSimultaneousAttackers = 2;
        s.totalEnemiesThisLevel = 5;  // no newcomer takes the freed place
    });
    RunUntil(15.0f);
    ASSERT_EQ(CountIn(spawner, EnemyState::Chasing), 2);
    ASSERT_EQ(CountIn(spawner, EnemyState::Idle), 3);

    VREnemyAI* attacker = nullptr;
    for (const auto& e : spawner.activeEnemies())
        if (e->currentState == EnemyState::Chasing) attacker = e.get();
    attacker->Die();
    EXPECT_EQ(spawner.activeEnemies().size(), 4u);
    // The dead enemy has left the list at once, but its permission passes on only 2 to 6 s later.
    // The loop notices the change on a step, hence the extra kFrame in the upper bound, and its 10
    // s limit ends it if nobody is chosen.
    const float death = world.time();
    while (CountIn(spawner, EnemyState::Chasing) < 2 && world.time() < death + 10.0f)
        world.Step(kFrame);
    const float handedOnAfter = world.time() - death;
    EXPECT_GE(handedOnAfter, 2.0f);
    EXPECT_LE(handedOnAfter, 6.0f + kFrame);
    EXPECT_EQ(CountIn(spawner, EnemyState::Chasing), 2);
    EXPECT_EQ(CountIn(spawner, EnemyState::Idle), 2);
}

// A screen limit of one leaves the retreating enemy as the sole candidate, so the hand-on after 1
// to 4 s has to pick it again. The test plays the enemy's part in two moves: it sets the state to
// Idle, then tells the spawner.
TEST_F(PredatorSpawnerTest, ARetreatHandsOnAfterItsDelayAndMayPickTheSameEnemy) {
    VRPredatorSpawner& spawner = MakeSpawner([](VRPredatorSpawner& s) {
        s.maxEnemiesOnScreen = 1;
        s.waveStartDelay = 0.0f;
    });
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_EQ(spawner.activeEnemies().size(), 1u);
    VREnemyAI& only = *spawner.activeEnemies()[0];
    ASSERT_EQ(only.currentState, EnemyState::Chasing);
    only.SetState(EnemyState::Idle);  // as a surviving hit's retreat does
    spawner.OnEnemyRetreat(only);
    const float retreat = world.time();
    while (only.currentState == EnemyState::Idle && world.time() < retreat + 10.0f)
        world.Step(kFrame);
    EXPECT_EQ(only.currentState, EnemyState::Chasing);
    EXPECT_GE(world.time() - retreat, 1.0f);
    EXPECT_LE(world.time() - retreat, 4.0f + kFrame);
}

// The boss is not made by the spawner, so it is not in activeEnemies and CountIn does not see it.
// If it took a place on screen, the limit of two would block the second spawn, due 3 s after the
// first, and the list would hold one enemy instead of two.
TEST_F(PredatorSpawnerTest, ABossFromElsewhereAlwaysGetsPermissionAndCountsForNoLimit) {
    VRPredatorSpawner& spawner = MakeSpawner([](VRPredatorSpawner& s) {
        s.maxSimultaneousAttackers = 1;
        s.maxEnemiesOnScreen = 2;
        s.waveStartDelay = 0.0f;
    });
    world.Step(kFrame);
    VREnemyAI& boss = MakeEnemy(Vector3(0.0f), [](VREnemyAI& ai) { ai.isBoss = true; });
    world.Step(kFrame);
    EXPECT_EQ(boss.currentState, EnemyState::Chasing);
    RunUntil(4.0f);
    ASSERT_EQ(spawner.activeEnemies().size(), 2u);
    EXPECT_EQ(CountIn(spawner, EnemyState::Chasing), 1);
    EXPECT_EQ(CountIn(spawner, EnemyState::Idle), 1);
}

TEST_F(PredatorSpawnerTest, StoppingFreezesASpawnInAndRefusesPermissions) {
    GameObject& portalTemplate = MakeTemplate("Portal");
    VRPredatorSpawner& spawner = MakeSpawner([&](VRPredatorSpawner& s) {
        s.portalPrefab = &portalTemplate;
        s.waveStartDelay = 0.0f;
    });
    world.Step(kFrame);
    Ref<VREnemyAI> growing = spawner.activeEnemies()[0];
    RunUntil(world.time() + 1.5f);  // half grown
    spawner.StopSpawning();
    const float partial = growing->transform().localScale().x;
    EXPECT_FLOAT_EQ(partial, 0.5f);
    RunUntil(world.time() + 10.0f);
    // Exact equality is meant: after the stop nothing may touch the scale, which stands at (1.5 -
    // 0.5) / 2 = 0.5. The portal stays open, and the attempt due at 3 s never comes, so the count
    // stays 1.
    EXPECT_EQ(growing->transform().localScale().x, partial);
    EXPECT_NE(world.Find("Portal(Clone)"), nullptr);
    EXPECT_EQ(spawner.spawnedCount(), 1);

    VREnemyAI& late = MakeEnemy(Vector3(0.0f));
    world.Step(kFrame);
    EXPECT_EQ(late.currentState, EnemyState::Spawning);
    growing->Die();  // still removed from the list; its hand-on ends without effect
    EXPECT_TRUE(spawner.activeEnemies().empty());
}

// ---------------------------------------------------------------- pacing

TEST_F(PredatorSpawnerTest, HybridPacingRedrawsAtFixedIntervalsWithoutAGameManager) {
    VRPredatorSpawner& spawner = MakeSpawner([](VRPredatorSpawner& s) {
        s.pacingMode = PacingMode::Hybrid;
        // Equal ends leave one possible draw, and 7 and 1 differ from the starting 5 and 3, so
        // each redraw shows. This range feeds maxEnemiesOnScreen, as the last check of the test
        // confirms.
        s.rangeTotalEnemies = {7, 7};
        s.rangeSimultaneousAttackers = {1, 1};
    });
    world.Step(kFrame);
    const float start = world.time();
    // The attacker limit is first redrawn at 15 s and the screen limit at 30 s; each is read one
    // step before that and again on the step itself.
    RunUntil(start + 14.75f);
    EXPECT_EQ(spawner.maxSimultaneousAttackers, 3);
    ASSERT_EQ(CountIn(spawner, EnemyState::Chasing), 3);
    RunUntil(start + 15.0f);
    EXPECT_EQ(spawner.maxSimultaneousAttackers, 1);
    EXPECT_EQ(CountIn(spawner, EnemyState::Chasing), 3);  // a lower limit demotes no one
    RunUntil(start + 29.75f);
    EXPECT_EQ(spawner.maxEnemiesOnScreen, 5);
    RunUntil(start + 30.0f);
    EXPECT_EQ(spawner.maxEnemiesOnScreen, 7);
}

TEST_F(PredatorSpawnerTest, FullRandomPacingRedrawsWithinTheIntervalRanges) {
    VRPredatorSpawner& spawner = MakeSpawner([](VRPredatorSpawner& s) {
        s.pacingMode = PacingMode::FullRandom;
        s.rangeTotalEnemies = {2, 8};
        // Fixed at 9, which differs from the starting 3, so the loop below can take the first
        // change as the redraw and time it against the 10 to 25 s interval.
        s.rangeSimultaneousAttackers = {9, 9};
        s.fullRandomIntervalAttackers = {10.0f, 25.0f};
    });
    world.Step(kFrame);
    const float start = world.time();
    while (spawner.maxSimultaneousAttackers == 3 && world.time() < start + 30.0f)
        world.Step(kFrame);
    EXPECT_EQ(spawner.maxSimultaneousAttackers, 9);
    EXPECT_GE(world.time() - start, 10.0f);
    EXPECT_LE(world.time() - start, 25.0f + kFrame);

    std::set<int> limits;
    // The long wait gives the starting limit time to be replaced before sampling. Each of the 40
    // samples reads the limit in force at that moment, so a draw replaced between two samples goes
    // unseen.
    RunUntil(start + 1000.0f);
    for (int i = 0; i < 40; ++i) {
        RunUntil(world.time() + 40.0f);
        limits.insert(spawner.maxEnemiesOnScreen);
    }
    // The set is sorted, so its first and last entries are the lowest and highest limits seen; a
    // sampled limit outside 2 to 8 would fail here too.
    EXPECT_EQ(*limits.begin(), 2);  // both ends of the range are drawn
    EXPECT_EQ(*limits.rbegin(), 8);
}

}  // namespace
